engine_bench(sound_bench ${CMAKE_CURRENT_LIST_DIR}/SoundBench.cpp LIBS sound testsupport)
