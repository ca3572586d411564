# A shown minigame's frame and its fade frame (one extra render target), on
# the demo's door puzzle.
engine_bench(minigame_frame ${CMAKE_CURRENT_LIST_DIR}/MinigameFrameBench.cpp LIBS game_sources)
target_compile_definitions(minigame_frame PRIVATE DEMO_FOLDER="${CMAKE_SOURCE_DIR}/demo")
