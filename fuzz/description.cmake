engine_fuzz_target(description ${CMAKE_CURRENT_LIST_DIR}/DescriptionFuzz.cpp LIBS game_scene)
