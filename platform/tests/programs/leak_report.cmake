# The leak check of a sanitizer build's program, with the list of system
# libraries' leaks built in and nothing else (LSAN_OPTIONS names no file):
# the project's leak is reported, the session bus library's is left out.
if(ENGINE_TESTS AND TARGET engine_leak_suppressions)
  add_executable(leak_report_program ${CMAKE_CURRENT_LIST_DIR}/LeakReportProgram.cpp)
  target_compile_options(leak_report_program PRIVATE ${ENGINE_WARNINGS} -O0)
  target_link_libraries(leak_report_program PRIVATE ${CMAKE_DL_LIBS})
  engine_leak_suppressions(leak_report_program)
  add_test(NAME leak_report_project COMMAND leak_report_program project)
  set_tests_properties(leak_report_project PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23;LSAN_OPTIONS=print_suppressions=1"
    PASS_REGULAR_EXPRESSION "Direct leak of 64 byte\\(s\\) in 1 object\\(s\\) allocated from:.*PlantLeakInTheProject")
  add_test(NAME leak_report_system COMMAND leak_report_program system)
  set_tests_properties(leak_report_system PROPERTIES SKIP_RETURN_CODE 77
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23;LSAN_OPTIONS=print_suppressions=1"
    PASS_REGULAR_EXPRESSION "session bus: none\n.*Suppressions used:\n[^\n]*\n +1 +[0-9]+ libdbus-1.so"
    FAIL_REGULAR_EXPRESSION "LeakSanitizer: detected")
endif()
