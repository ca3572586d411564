# A whole frame of the brick-breaker window on the demo's pictures.
engine_bench(brick_frame ${CMAKE_CURRENT_LIST_DIR}/BrickFrameBench.cpp LIBS game_sources)
target_compile_definitions(brick_frame PRIVATE BRICK_DEMO_FOLDER="${CMAKE_SOURCE_DIR}/demo")
