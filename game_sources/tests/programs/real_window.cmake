# The real program in a real X window against the headless frames of the
# same steps (RealWindowMenuProgram.cpp), windowed and full screen.
if(ENGINE_TESTS AND TARGET game_sources_tests)
  pkg_check_modules(X11 IMPORTED_TARGET x11)
  if(X11_FOUND)
    add_executable(real_window_menu ${CMAKE_CURRENT_LIST_DIR}/RealWindowMenuProgram.cpp)
    target_compile_options(real_window_menu PRIVATE ${ENGINE_WARNINGS})
    target_include_directories(real_window_menu PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests/programs)
    target_link_libraries(real_window_menu PRIVATE game_testkit PkgConfig::X11 ${CMAKE_DL_LIBS})
    target_compile_definitions(real_window_menu PRIVATE CORVELLE_PROGRAM="$<TARGET_FILE:corvelle>")
    add_dependencies(real_window_menu corvelle)
    foreach(mode windowed fullscreen)
      add_test(NAME real_window_menu_${mode} COMMAND real_window_menu ${mode})
      set_tests_properties(real_window_menu_${mode} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE
        ENVIRONMENT "ENGINE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/platform/tests/programs/lsan.supp:print_suppressions=0")
    endforeach()
  endif()
endif()

# The real program losing its display during play (DisplayLossProgram.cpp):
# the X server ended, or the connection cut by another client.
if(ENGINE_TESTS AND TARGET game_sources_tests AND X11_FOUND)
  add_executable(display_loss ${CMAKE_CURRENT_LIST_DIR}/DisplayLossProgram.cpp)
  target_compile_options(display_loss PRIVATE ${ENGINE_WARNINGS})
  target_include_directories(display_loss PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests/programs)
  target_link_libraries(display_loss PRIVATE game_testkit PkgConfig::X11)
  target_compile_definitions(display_loss PRIVATE CORVELLE_PROGRAM="$<TARGET_FILE:corvelle>")
  add_dependencies(display_loss corvelle)
  foreach(way server cut)
    add_test(NAME display_loss_${way} COMMAND display_loss ${way})
    set_tests_properties(display_loss_${way} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE
      ENVIRONMENT "ENGINE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/platform/tests/programs/lsan.supp:print_suppressions=0")
  endforeach()
endif()
