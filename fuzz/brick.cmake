engine_fuzz_target(brick ${CMAKE_CURRENT_LIST_DIR}/BrickFuzz.cpp LIBS game_sources)
