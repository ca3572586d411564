engine_fuzz_target(save_slot ${CMAKE_CURRENT_LIST_DIR}/SaveSlotFuzz.cpp LIBS game_sources)
