engine_fuzz_target(special_address ${CMAKE_CURRENT_LIST_DIR}/SpecialAddressFuzz.cpp LIBS game_sources)
