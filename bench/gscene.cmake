# Builds its scene with the test fixture writer, so it needs the test support library.
if(TARGET testsupport)
  engine_bench(gscene ${CMAKE_CURRENT_LIST_DIR}/GSceneBench.cpp LIBS graphics testsupport)
else()
  message(STATUS "tests are off: the gscene benchmark is not built")
endif()
