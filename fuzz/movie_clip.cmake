engine_fuzz_target(movie_clip ${CMAKE_CURRENT_LIST_DIR}/MovieClipFuzz.cpp LIBS video)
