# Run by ctest (through the file engine_discover_suites generates) when a
# test program is newer than its list: asks the program for its tests and
# writes one ctest case per GoogleTest suite, or one per test for the suites
# that match one of the ALONE patterns.
#
# engine_write_suite_tests(PROGRAM exe OUTPUT file WORKING_DIRECTORY dir
#                          ALONE regex... COST regex seconds...
#                          ENVIRONMENT var=value...)
# engine_suite_test_cost(OUT case regex seconds...): OUT is " COST n" for
# the first pattern that matches the case's name, else empty.
function(engine_suite_test_cost out case)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs pattern seconds)
    if(case MATCHES "${pattern}")
      set(${out} " COST ${seconds}" PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(engine_write_suite_tests)
  cmake_parse_arguments(ES "" "PROGRAM;OUTPUT;WORKING_DIRECTORY" "ALONE;COST;ENVIRONMENT" ${ARGN})
  execute_process(COMMAND "${ES_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${ES_WORKING_DIRECTORY}"
                  TIMEOUT 120
                  OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${ES_PROGRAM} failed (${result}):\n${output}${errors}")
  endif()
  # Only the comments after '#' (a parameter's printed value) can hold these;
  # they would split or join CMake list items.
  string(REPLACE ";" "," output "${output}")
  string(REPLACE "[" "(" output "${output}")
  string(REPLACE "]" ")" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")

  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^  ")
      string(STRIP "${line}" test)
      if(suite AND NOT test MATCHES "^DISABLED_")
        list(APPEND "tests_${suite}" "${test}")
      endif()
    elseif(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      if(suite MATCHES "^DISABLED_")
        set(suite "")
      else()
        list(APPEND suites "${suite}")
      endif()
    endif()
  endforeach()

  set(common WORKING_DIRECTORY "[==[${ES_WORKING_DIRECTORY}]==]")
  if(ES_ENVIRONMENT)
    list(JOIN ES_ENVIRONMENT ";" environment)
    list(APPEND common ENVIRONMENT "[==[${environment}]==]")
  endif()
  list(JOIN common " " common)

  set(script "")
  foreach(suite IN LISTS suites)
    set(tests ${tests_${suite}})
    list(LENGTH tests count)
    if(count EQUAL 0)
      continue()
    endif()
    set(alone FALSE)
    foreach(pattern IN LISTS ES_ALONE)
      if(suite MATCHES "${pattern}")
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      foreach(test IN LISTS tests)
        set(name "[==[${suite}.${test}]==]")
        engine_suite_test_cost(cost "${suite}.${test}" ${ES_COST})
        string(APPEND script
          "add_test(${name} \"${ES_PROGRAM}\" [==[--gtest_filter=${suite}.${test}]==])\n"
          "set_tests_properties(${name} PROPERTIES ${common}${cost} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
      endforeach()
    else()
      # The case counts as skipped only when every test of the suite was.
      if(count EQUAL 1)
        set(skipped "1 test,")
      else()
        set(skipped "${count} tests,")
      endif()
      set(name "[==[${suite}.*]==]")
      engine_suite_test_cost(cost "${suite}.*" ${ES_COST})
      string(APPEND script
        "add_test(${name} \"${ES_PROGRAM}\" [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties(${name} PROPERTIES ${common}${cost} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\] ${skipped} listed below]==])\n")
    endif()
  endforeach()
  file(WRITE "${ES_OUTPUT}" "${script}")
endfunction()
