engine_fuzz_target(guide_xml ${CMAKE_CURRENT_LIST_DIR}/GuideXmlFuzz.cpp LIBS game_sources)
