engine_test_program(scene_teardown_program ${CMAKE_CURRENT_LIST_DIR}/SceneTeardownProgram.cpp
  LIBS game_scene
  PASS "^queued\nattached pending under root\nlate object deleted at once, accepting over\nroot child gone\nexit\n$")
