engine_test_program(resource_exit_program ${CMAKE_CURRENT_LIST_DIR}/ResourceExitProgram.cpp
  LIBS resource_man testsupport PASS "^acquired 1, bytes 5\nlate handle released, alive 0\n$")
engine_test_program(resource_teardown_program ${CMAKE_CURRENT_LIST_DIR}/ResourceExitProgram.cpp
  LIBS resource_man testsupport ARGS early
  PASS "^acquired 1, bytes 5\nafter teardown: bytes 0\nlate handle released, alive 0\n$")
