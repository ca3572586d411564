engine_fuzz_target(text_table ${CMAKE_CURRENT_LIST_DIR}/TextTableFuzz.cpp LIBS resource_man)
