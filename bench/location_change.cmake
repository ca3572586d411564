# A location change in the running game (hall -> study -> hall through the
# game's own game_location_run), the program's session in the process.
engine_bench(location_change ${CMAKE_CURRENT_LIST_DIR}/LocationChangeBench.cpp LIBS game_entry)
target_compile_definitions(location_change PRIVATE DEMO_FOLDER="${CMAKE_SOURCE_DIR}/demo")
