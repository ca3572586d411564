# The program the crash tests make fault, one way per run.
add_executable(crash_program ${CMAKE_CURRENT_LIST_DIR}/CrashProgram.cpp)
target_link_libraries(crash_program PRIVATE crash_startup basic)
# Its faults are the point: no sanitizer may catch them first.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/CrashProgram.cpp PROPERTIES
  COMPILE_OPTIONS "-fno-sanitize=all;-O0;-g")
target_compile_options(crash_program PRIVATE ${ENGINE_WARNINGS})
if(TARGET crash_tests)
  # Source lines are checked: debug information in every build type.
  target_compile_options(crash_tests PRIVATE -g)
  add_dependencies(crash_tests crash_program)
  target_compile_definitions(crash_tests PRIVATE CRASH_PROGRAM="$<TARGET_FILE:crash_program>")
endif()

engine_test_program(crash_order_program ${CMAKE_CURRENT_LIST_DIR}/CrashOrderProgram.cpp
  LIBS crash_startup basic
  PASS "^static: active 1\nentry: active 1\nsingleton gone: active 1\nstatic gone: active 1\n$")

# Started with standard descriptors closed: the reporter's pipe must not
# take their numbers.
engine_test_program(crash_streams_program ${CMAKE_CURRENT_LIST_DIR}/CrashStreamsProgram.cpp
  LIBS crash_startup basic
  PASS "^closed 0 1 2: /dev/null /dev/null /dev/null\nclosed 0 2: /dev/null kept /dev/null\n$")
