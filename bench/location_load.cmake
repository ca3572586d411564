# Building the demo's first location from its resources, and one frame of
# it (update, render list, present) on the software device.
engine_bench(location_load ${CMAKE_CURRENT_LIST_DIR}/LocationLoadBench.cpp LIBS game_sources)
target_compile_definitions(location_load PRIVATE DEMO_GAME_PACK="${CMAKE_SOURCE_DIR}/demo/game_pack")
