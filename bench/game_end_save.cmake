# Saving a finished demo game through the profile's own save, with the file
# it writes.
engine_bench(game_end_save ${CMAKE_CURRENT_LIST_DIR}/GameEndSaveBench.cpp LIBS game_sources)
target_compile_definitions(game_end_save PRIVATE DEMO_GAME_PACK="${CMAKE_SOURCE_DIR}/demo/game_pack")
