# A location-sized frame through the scene tree: update, render list and
# present on the software device. Its resources are written by the test
# fixture writers, so it comes with the tests.
if(TARGET testsupport)
  engine_bench(location_frame ${CMAKE_CURRENT_LIST_DIR}/LocationFrameBench.cpp LIBS game_scene testsupport)
endif()
