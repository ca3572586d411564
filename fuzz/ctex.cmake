engine_fuzz_target(ctex ${CMAKE_CURRENT_LIST_DIR}/CtexFuzz.cpp LIBS graphics)
