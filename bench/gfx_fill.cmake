# Fill rate of the software device against pixman on the same sprite frame
# (pixman is a benchmark-only dependency).
pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
if(PIXMAN_FOUND)
  engine_bench(gfx_fill ${CMAKE_CURRENT_LIST_DIR}/GfxFillBench.cpp LIBS platform PkgConfig::PIXMAN)
else()
  message(STATUS "pixman-1 not found: the gfx_fill benchmark is not built")
endif()
