engine_fuzz_target(texture ${CMAKE_CURRENT_LIST_DIR}/TextureFuzz.cpp LIBS graphics)
