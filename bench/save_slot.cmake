engine_bench(save_slot ${CMAKE_CURRENT_LIST_DIR}/SaveSlotBench.cpp LIBS game_sources)
