engine_fuzz_target(anim_pack ${CMAKE_CURRENT_LIST_DIR}/AnimPackFuzz.cpp LIBS graphics)
