engine_fuzz_target(cursor ${CMAKE_CURRENT_LIST_DIR}/CursorFuzz.cpp LIBS platform)
