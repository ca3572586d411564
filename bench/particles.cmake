# Particle update (emission, curves, quads) and a whole frame with the draw
# on the software device, at 1000 and 10000 live particles. Its files are
# made by the test fixture writers, so it comes with the tests.
if(TARGET testsupport)
  engine_bench(particles ${CMAKE_CURRENT_LIST_DIR}/ParticlesBench.cpp LIBS graphics testsupport)
endif()
