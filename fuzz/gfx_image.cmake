engine_fuzz_target(gfx_image ${CMAKE_CURRENT_LIST_DIR}/GfxImageFuzz.cpp LIBS platform)
