engine_fuzz_target(font ${CMAKE_CURRENT_LIST_DIR}/FontFuzz.cpp LIBS graphics)
