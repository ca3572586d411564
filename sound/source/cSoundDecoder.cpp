/*
 * Rewinds a voice's cursor; cWavDecoder::Read calls it when a looping read wraps.
 */
#include "cSoundDecoder.h"

void cSoundDecoder::Reset(cSoundCursor& cursor)
{
    cursor.position = 0;
    cursor.time = 0.0f;
    cursor.playedBytes = 0;
    cursor.ended = false;
}
