engine_fuzz_target(pvr ${CMAKE_CURRENT_LIST_DIR}/PvrFuzz.cpp LIBS graphics)
