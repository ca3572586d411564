engine_fuzz_target(resource_pack ${CMAKE_CURRENT_LIST_DIR}/ResourcePackFuzz.cpp LIBS resource_man)
