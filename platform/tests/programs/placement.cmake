if(ENGINE_TESTS)
  pkg_check_modules(X11 IMPORTED_TARGET x11)
  if(X11_FOUND)
    engine_test_program(xvfb_placement_program ${CMAKE_CURRENT_LIST_DIR}/XvfbPlacementProgram.cpp
      LIBS platform PkgConfig::SDL2 PkgConfig::X11 ${CMAKE_DL_LIBS}
      PASS "(^|\n)full screen 1280x1024 at 0,0\nresized 800x500\npointer 512,384 0,0 1023,767\nswitch 472,372 there there there there\naway out, then in\nhidden: 0 display changes, shown: 1\n$")
    # The X display drivers SDL loads and unloads leave blocks the leak
    # check can only place in "<unknown module>": it checks placement, not leaks.
    set_tests_properties(xvfb_placement_program PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
    engine_test_program(xvfb_error_program ${CMAKE_CURRENT_LIST_DIR}/XvfbErrorProgram.cpp
      LIBS platform PkgConfig::SDL2 PkgConfig::X11 ${CMAKE_DL_LIBS}
      PASS "(^|\n)let pass: 2 lines, bad window, bad pixmap, window kept\ndestroyed: closed, The game's window went away\n$")
    set_tests_properties(xvfb_error_program PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
    add_executable(xvfb_loss_program ${CMAKE_CURRENT_LIST_DIR}/XvfbLossProgram.cpp)
    target_compile_options(xvfb_loss_program PRIVATE ${ENGINE_WARNINGS})
    target_link_libraries(xvfb_loss_program PRIVATE platform PkgConfig::SDL2 PkgConfig::X11 ${CMAKE_DL_LIBS})
    foreach(way pump start end)
      add_test(NAME xvfb_loss_${way} COMMAND xvfb_loss_program ${way})
    endforeach()
    set_tests_properties(xvfb_loss_pump PROPERTIES PASS_REGULAR_EXPRESSION "(^|\n)pump: lost, The display went away\n$")
    set_tests_properties(xvfb_loss_start PROPERTIES
      PASS_REGULAR_EXPRESSION "(^|\n)start: not made, The display went away while the window was being opened\n$")
    set_tests_properties(xvfb_loss_end PROPERTIES
      PASS_REGULAR_EXPRESSION "(^|\n)end: other connections ended: [1-9][0-9]*\nend: status 3\n$")
    set_tests_properties(xvfb_loss_pump xvfb_loss_start xvfb_loss_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
    # The device full screen at the depths an X server offers (15 and 30
    # bits the ones SDL alone does not draw in; 8 bits with Xvfb's default
    # PseudoColor visual, and with a TrueColor one, -cc 4, where the server
    # also offers 32-bit visuals, which is drawn in unless the 8-bit visual
    # is named for the windows): the formats listed and the colour shown, or
    # no window and why.
    add_executable(xvfb_depth_program ${CMAKE_CURRENT_LIST_DIR}/XvfbDepthProgram.cpp)
    target_compile_options(xvfb_depth_program PRIVATE ${ENGINE_WARNINGS})
    target_link_libraries(xvfb_depth_program PRIVATE platform PkgConfig::SDL2 PkgConfig::X11)
    set(shown "listed X8R8G8B8, full screen 1280x1024, the colour shown")
    set(unseen "no window: the X display ':[0-9]+' cannot show the game:")
    foreach(row IN ITEMS "15|||listed R5G6B5, full screen 1280x1024, the colour shown"
                         "16|||listed R5G6B5, full screen 1280x1024, the colour shown" "24|||${shown}" "30|||${shown}"
                         "8|||${unseen} its screen has 8-bit colour \\(PseudoColor\\) and no visual of true colour"
                         "8|4||${shown}"
                         "8|4|named|${unseen} the visual 0x[0-9a-f]+ named in SDL_VIDEO_X11_WINDOW_VISUALID \\(8-bit TrueColor\\) cannot be drawn in")
      string(REPLACE "|" ";" row "${row}")
      list(GET row 0 depth)
      list(GET row 1 class)
      list(GET row 2 named)
      list(GET row 3 seen)
      set(name xvfb_depth_${depth})
      if(class)
        set(name ${name}_class_${class})
      endif()
      if(named)
        set(name ${name}_named)
      endif()
      add_test(NAME ${name} COMMAND xvfb_depth_program ${depth} "${class}" ${named})
      set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
        PASS_REGULAR_EXPRESSION "(^|\n)depth ${depth}: ${seen}"
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
    endforeach()
    # The error box ended by a close request.
    engine_test_program(xvfb_message_box_program ${CMAKE_CURRENT_LIST_DIR}/XvfbMessageBoxProgram.cpp
      LIBS platform PkgConfig::SDL2 PkgConfig::X11 Threads::Threads
      PASS "(^|\n)asked before: not shown, request left\nasked while shown: box seen, ended, gone\n$")
    set_tests_properties(xvfb_message_box_program PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
    # A window manager that takes the window and never shows it: a stand-in
    # in the program's own X connection.
    engine_test_program(xvfb_withheld_window_program ${CMAKE_CURRENT_LIST_DIR}/XvfbWithheldWindowProgram.cpp
      LIBS platform PkgConfig::SDL2 PkgConfig::X11
      PASS "(^|\n)placed: not shown; The window manager has not shown the window after 3 s; the game goes on and asks it again\nmanager gone: shown 1024x768 at 128,96\nnoted\nclose: not shown, request left, nothing noted\n$")
    set_tests_properties(xvfb_withheld_window_program PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
    # One program, one test a window manager: twm (no full-screen windows)
    # and openbox (full screen on request).
    add_executable(xvfb_window_manager_program ${CMAKE_CURRENT_LIST_DIR}/XvfbWindowManagerProgram.cpp)
    target_compile_options(xvfb_window_manager_program PRIVATE ${ENGINE_WARNINGS})
    target_link_libraries(xvfb_window_manager_program PRIVATE platform PkgConfig::SDL2 PkgConfig::X11 ${CMAKE_DL_LIBS})
    foreach(wm IN ITEMS twm openbox)
      add_test(NAME xvfb_${wm}_program COMMAND xvfb_window_manager_program ${wm})
      set_tests_properties(xvfb_${wm}_program PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RUN_SERIAL TRUE
        PASS_REGULAR_EXPRESSION "(^|\n)full screen 1440x900 at 0,0: key\nwindow 1024x768 framed, title bar on the screen: key\nfull screen 1440x900 at 0,0: key\nwindow 1024x768 framed, title bar on the screen: key\n$"
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LSAN_OPTIONS=suppressions=${ENGINE_LSAN_SUPPRESSIONS}:print_suppressions=0")
    endforeach()
  endif()
endif()
