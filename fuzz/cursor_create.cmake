engine_fuzz_target(cursor_create ${CMAKE_CURRENT_LIST_DIR}/CursorCreateFuzz.cpp LIBS basic)
