# Text layout of paragraphs up to the 30000-glyph bound of one mesh, and a
# frame drawing a page of text on the software device.
engine_bench(text_layout ${CMAKE_CURRENT_LIST_DIR}/TextLayoutBench.cpp LIBS graphics testsupport)
