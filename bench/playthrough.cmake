# The whole scripted playthrough of the demo (its five stage processes, on
# the folders), timed and with the peak memory of the program: needs the
# playthrough test program, built with ENGINE_TESTS (scripts/bench.sh does).
if(TARGET playthrough_tests)
  engine_bench(playthrough ${CMAKE_CURRENT_LIST_DIR}/PlaythroughBench.cpp)
  add_dependencies(playthrough playthrough_tests)
  target_compile_definitions(playthrough PRIVATE PLAYTHROUGH_PROGRAM="$<TARGET_FILE:playthrough_tests>"
                             SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
