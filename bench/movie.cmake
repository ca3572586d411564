# Movie frames: 640x480 Theora decoded into the frame texture (fps), with a
# direct libtheora peer.
engine_bench(movie_bench ${CMAKE_CURRENT_LIST_DIR}/MovieBench.cpp LIBS video testsupport)
