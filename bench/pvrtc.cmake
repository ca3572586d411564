# PVRTC decompression and animation pack parsing.
engine_bench(pvrtc ${CMAKE_CURRENT_LIST_DIR}/PvrtcBench.cpp LIBS graphics)
