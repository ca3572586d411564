engine_fuzz_target(particles ${CMAKE_CURRENT_LIST_DIR}/ParticlesFuzz.cpp LIBS graphics)
