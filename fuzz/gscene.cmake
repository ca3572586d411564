engine_fuzz_target(gscene ${CMAKE_CURRENT_LIST_DIR}/GSceneFuzz.cpp LIBS graphics)
