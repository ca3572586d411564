engine_fuzz_target(ogg_seek ${CMAKE_CURRENT_LIST_DIR}/OggSeekFuzz.cpp LIBS sound)
