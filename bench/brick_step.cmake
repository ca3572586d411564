# The brick-breaker's rules alone: a frame of five balls over a full field.
engine_bench(brick_step ${CMAKE_CURRENT_LIST_DIR}/BrickStepBench.cpp LIBS game_sources)
