engine_fuzz_target(scene_desc ${CMAKE_CURRENT_LIST_DIR}/SceneDescFuzz.cpp LIBS game_scene)
