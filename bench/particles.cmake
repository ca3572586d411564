# Particle update (emission, curves, quads) and a whole frame with the draw
# on the software device, at 1000 and 10000 live particles.
engine_bench(particles ${CMAKE_CURRENT_LIST_DIR}/ParticlesBench.cpp LIBS graphics testsupport)
