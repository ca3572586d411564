engine_fuzz_target(geffect ${CMAKE_CURRENT_LIST_DIR}/GeffectFuzz.cpp LIBS graphics)
