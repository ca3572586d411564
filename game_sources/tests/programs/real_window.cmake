# Programs that start the real program in a real X window (Xvfb), one test
# a way of running them: RealWindowMenuProgram.cpp against the headless
# frames of the same steps, windowed and full screen; DisplayLossProgram.cpp
# losing its display during play, the X server ended or the connection cut
# by another client, or its window destroyed by another client, and asked to
# end while its X server does not answer;
# NamedScreenProgram.cpp on the second screen of a server of two, full
# screen on one monitor of a screen split into two, and full screen or a
# window following a monitor removed under it or the screen shrunk, a
# window shrunk so moved back to the monitor once it is there again, full
# screen on an output run below its largest mode, the changes made while the
# window is out of view, and full screen on a monitor the server keeps larger
# than its screen;
# WithheldWindowProgram.cpp under a window manager that never shows its
# window, windowed, full screen and closed meanwhile; ShallowScreenProgram.cpp
# on a 15-bit screen, full screen and switched there from a window, on a
# 30-bit and on portrait screens, and on 8-bit ones, where it ends;
# EndAtAnyMomentProgram.cpp ended as a desktop ends it at many moments of its
# start and of a switch of mode; WindowFitProgram.cpp in a window on screens
# too low for it, one with a panel, one with a panel started once the window
# is placed, or while it is iconified; StalledSoundServerProgram.cpp ended
# each way while its PulseAudio server does not answer, started while its
# PulseAudio or PipeWire server does not answer, with its PulseAudio server
# restarted during play, and on a PipeWire server whose output comes late;
# LocksFailProgram.cpp (headless) two copies on one user folder whose file
# locks fail; FailedSaveProgram.cpp in a window on a user folder
# whose disk fills during play: the failed save told in its box, the next
# one made once there is room, Leave and the window's close asking before
# leaving without the save; and full at a logout that ends the X server.
if(ENGINE_TESTS AND TARGET game_sources_tests)
  pkg_check_modules(X11 IMPORTED_TARGET x11)
  if(X11_FOUND)
    function(real_window_program name source)
      add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${source})
      target_compile_options(${name} PRIVATE ${ENGINE_WARNINGS})
      target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests/programs)
      target_link_libraries(${name} PRIVATE game_testkit PkgConfig::X11 ${CMAKE_DL_LIBS})
      target_compile_definitions(${name} PRIVATE CORVELLE_PROGRAM="$<TARGET_FILE:corvelle>")
      add_dependencies(${name} corvelle)
      foreach(way IN LISTS ARGN)
        add_test(NAME ${name}_${way} COMMAND ${name} ${way})
        set_tests_properties(${name}_${way} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE
          ENVIRONMENT "ENGINE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
      endforeach()
    endfunction()
    real_window_program(real_window_menu RealWindowMenuProgram.cpp windowed fullscreen)
    real_window_program(display_loss DisplayLossProgram.cpp server cut destroyed frozen frozen_fullscreen)
    real_window_program(named_screen NamedScreenProgram.cpp fullscreen xrandr monitor_left monitor_right
                        monitor_left_openbox monitor_right_openbox changed_removed changed_removed_shrunk
                        changed_removed_openbox changed_removed_shrunk_openbox changed_removed_twm changed_shrunk
                        changed_window_removed changed_window_back_openbox changed_below_largest
                        changed_below_largest_openbox changed_window_shrunk_iconified_openbox
                        changed_window_shrunk_unmapped changed_window_removed_shrunk_iconified_openbox
                        changed_removed_shrunk_iconified_openbox changed_lowered changed_lowered_openbox
                        changed_lowered_more_openbox changed_lowered_before_start
                        changed_lowered_more_before_start_openbox larger_monitor_openbox
                        larger_monitor_switch_openbox larger_monitor_offset_openbox)
    real_window_program(withheld_window WithheldWindowProgram.cpp windowed fullscreen close)
    real_window_program(shallow_screen ShallowScreenProgram.cpp fullscreen switch deep portrait portrait_small eight
      eight_truecolor)
    real_window_program(end_at_any_moment EndAtAnyMomentProgram.cpp start switch frozen_start frozen_switch)
    real_window_program(window_fit WindowFitProgram.cpp 1366x768 1280x720 1024x768-panel 1366x768-late-panel
      1366x768-late-panel-iconified)
    real_window_program(stalled_sound_server StalledSoundServerProgram.cpp signal close server start
      start_pipewire_pulse start_pipewire restart late_output)
    real_window_program(locks_fail LocksFailProgram.cpp headless)
    real_window_program(failed_save FailedSaveProgram.cpp during_play at_logout)
    # No X server, and its files are its own: it runs beside other tests.
    set_tests_properties(locks_fail_headless PROPERTIES RUN_SERIAL FALSE)
    # Its own X server and sound servers, no picture compared; half a minute
    # of it is the sound library's own wait.
    set_tests_properties(stalled_sound_server_late_output PROPERTIES RUN_SERIAL FALSE)
    # Each try has an X server of its own and compares no picture: they run
    # beside other tests (their bound, 5 s to end, is five times what a try
    # takes on a loaded machine). A loaded machine starts slower, and the
    # start's table then has more moments to try.
    # Minutes each: started first (COST) so that they do not end the run alone.
    set_tests_properties(end_at_any_moment_start end_at_any_moment_switch end_at_any_moment_frozen_start
      end_at_any_moment_frozen_switch PROPERTIES RUN_SERIAL FALSE TIMEOUT 1200 COST 600)
  endif()
endif()
