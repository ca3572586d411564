engine_fuzz_target(xml_reader ${CMAKE_CURRENT_LIST_DIR}/XmlReaderFuzz.cpp LIBS basic)
