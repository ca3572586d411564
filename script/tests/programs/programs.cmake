engine_test_program(script_exit_program ${CMAKE_CURRENT_LIST_DIR}/ScriptExitProgram.cpp
  LIBS script PASS "^names ok, result 7, users 2\n$")
