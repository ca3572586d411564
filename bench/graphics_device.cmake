# Frame costs of the graphics device on the software device: an empty frame,
# a full-screen fade, and the cached state calls that must cost nothing.
engine_bench(graphics_device ${CMAKE_CURRENT_LIST_DIR}/GraphicsDeviceBench.cpp LIBS graphics)
