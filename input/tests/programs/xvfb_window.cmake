if(ENGINE_TESTS)
  pkg_check_modules(X11 IMPORTED_TARGET x11)
  if(X11_FOUND)
    engine_test_program(xvfb_window_program ${CMAKE_CURRENT_LIST_DIR}/XvfbWindowProgram.cpp
      LIBS input testsupport PkgConfig::SDL2 PkgConfig::X11 ${CMAKE_DL_LIBS}
      PASS "(^|\n)backend sdl visible 0 title Loading\\.\\.\\.\nshown 1 drawable 640x480\nfocused\nA 1 shift 1 text A primary 1 at 100,50\nreleased A 0 primary 0\nclosed 1 code 0 visible 0\n$")
    set_tests_properties(xvfb_window_program PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
  endif()
endif()
