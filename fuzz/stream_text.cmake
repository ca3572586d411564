engine_fuzz_target(stream_text ${CMAKE_CURRENT_LIST_DIR}/StreamTextFuzz.cpp LIBS basic)
