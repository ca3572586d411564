engine_fuzz_target(subtitles ${CMAKE_CURRENT_LIST_DIR}/SubtitleFuzz.cpp LIBS video)
