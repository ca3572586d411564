engine_fuzz_target(ogg_decoder ${CMAKE_CURRENT_LIST_DIR}/OggDecoderFuzz.cpp LIBS sound)
