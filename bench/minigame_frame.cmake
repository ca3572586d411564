# Fading frames against the same frames shown on the demo's hall: the hall
# leaving, the chest close-up and every puzzle (a fading window is drawn
# through one extra render target).
engine_bench(minigame_frame ${CMAKE_CURRENT_LIST_DIR}/MinigameFrameBench.cpp LIBS game_sources)
target_compile_definitions(minigame_frame PRIVATE DEMO_FOLDER="${CMAKE_SOURCE_DIR}/demo")
