engine_fuzz_target(wav_decoder ${CMAKE_CURRENT_LIST_DIR}/WavDecoderFuzz.cpp LIBS sound)
