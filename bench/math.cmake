engine_bench(math ${CMAKE_CURRENT_LIST_DIR}/MathBench.cpp LIBS basic)
