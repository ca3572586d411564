engine_bench(xml_bench ${CMAKE_CURRENT_LIST_DIR}/XmlBench.cpp LIBS basic)
