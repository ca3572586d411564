engine_bench(scene ${CMAKE_CURRENT_LIST_DIR}/SceneBench.cpp LIBS game_scene)
