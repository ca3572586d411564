#pragma once
#include <cstdint>

// The colour-conversion tables (ITU-R BT.601 integer coefficients) and the
// registration of the "ogv" resource type and the "movie_player" object
// type with the scene root's factory.
void VideoStartup();

struct cYuvTables
{
    int32_t y[256];
    int32_t crToR[256];
    int32_t cbToG[256];
    int32_t crToG[256];
    int32_t cbToB[256];
    // Indexed by a signed 16-bit value taken as unsigned: 0..255 clamped.
    uint8_t saturate[65536];
};

// Built on first use (VideoStartup builds them at start-up).
const cYuvTables& YuvTables();
