engine_test_program(first_name_program ${CMAKE_CURRENT_LIST_DIR}/FirstNameProgram.cpp
  LIBS basic PASS "^ids 1 2 1 3 4\n$")
engine_test_program(singleton_order_program ${CMAKE_CURRENT_LIST_DIR}/SingletonOrderProgram.cpp
  LIBS basic
  PASS "^create cA\ncreate cScene\ncreate cB\ncreate cProfiles\ncreate cC\ncreate cGone\ndestroy cGone\ngone alive 0\ncreate cLate\ncreate cLoose\nexit\ndestroy cB\ndestroy cLoose\ndestroy cLate\ndestroy cC\ndestroy cProfiles\ndestroy cScene\ndestroy cA\n$")
engine_test_program(exit_order_program ${CMAKE_CURRENT_LIST_DIR}/ExitOrderProgram.cpp
  LIBS basic
  PASS "^exit\ndestroy run-time static\ndestroy cLate, early alive 1\ndestroy cEarly, name 'still readable'\n$")
