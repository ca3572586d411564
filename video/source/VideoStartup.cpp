/*
 * Builds the fixed-point YUV-to-RGB lookup tables once and registers the movie resource type, its
 * extension and the movie player object type. VideoStartup touches YuvTables first, so the tables
 * are built at start-up rather than during playback.
 */
#include "VideoStartup.h"

#include "ObjectTypeNames.h"
#include "cGameScene.h"
#include "cMoviePlayer.h"
#include "cMovieResource.h"
#include "cResourceManager.h"

namespace {

cYuvTables* BuildTables()
{
    auto* t = new cYuvTables;
    for (int32_t i = 0; i < 256; ++i) {
        // Luma 16 maps to 0, and 235 maps to (298 × 219) >> 8 = 254.
        t->y[i] = (298 * (i - 16)) >> 8;
        t->crToR[i] = (409 * (i - 128)) >> 8;
        t->cbToG[i] = (100 * (i - 128)) >> 8;
        t->crToG[i] = (208 * (i - 128)) >> 8;
        t->cbToB[i] = (516 * (i - 128)) >> 8;
    }
    for (int32_t i = 0; i < 65536; ++i) {
        int32_t v = int16_t(uint16_t(i));
        t->saturate[i] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return t;
}

} // namespace

const cYuvTables& YuvTables()
{
    static const cYuvTables* tables = BuildTables();
    return *tables;
}

void VideoStartup()
{
    YuvTables();
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterCreator(cName("ogv"), &cMovieResource::Create);
    manager->RegisterExtension("ogv", cName("ogv"));
    cGameScene::Instance()->GetCreators()[TypeNameMoviePlayer()] = &cMoviePlayer::Create;
}
