# Process start to the first frame of the demo's hall, to the main menu of
# a returning player, and to the hall of a continued game ("-load"): the
# benchmark starts the probe (the program's entry with a watch on its
# frames) once per iteration, on the demo's folders and on its packs.
add_executable(location_start_probe ${CMAKE_CURRENT_LIST_DIR}/LocationStartProbe.cpp)
target_compile_options(location_start_probe PRIVATE ${ENGINE_WARNINGS})
target_link_libraries(location_start_probe PRIVATE game_entry crash_startup)
# Beside the program, not among the benchmarks that scripts/bench.sh runs.
set_target_properties(location_start_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
engine_bench(location_start ${CMAKE_CURRENT_LIST_DIR}/LocationStartBench.cpp LIBS platform)
add_dependencies(location_start location_start_probe)
target_compile_definitions(location_start PRIVATE DEMO_FOLDER="${CMAKE_SOURCE_DIR}/demo"
                           LOCATION_START_PROBE="$<TARGET_FILE:location_start_probe>")
