# A cold first visit of the demo's hall, from its pack and from its folder,
# through the game's own script functions.
engine_bench(location_pack_load ${CMAKE_CURRENT_LIST_DIR}/LocationPackLoadBench.cpp LIBS game_sources)
target_compile_definitions(location_pack_load PRIVATE DEMO_GAME_PACK="${CMAKE_SOURCE_DIR}/demo/game_pack")
