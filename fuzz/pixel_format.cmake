engine_fuzz_target(pixel_format ${CMAKE_CURRENT_LIST_DIR}/PixelFormatFuzz.cpp LIBS platform)
