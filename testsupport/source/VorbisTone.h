#pragma once
// The test tone both the sound and the movie fixtures encode: a 440 Hz sine
// at half scale, the same on every channel, fed in blocks of 1024 frames.
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <functional>

// Feeds `frames` frames of the tone to an initialised encoder, then its end,
// and hands every packet it makes to `packet` in order.
void EncodeVorbisTone(vorbis_dsp_state& dsp, vorbis_block& block, int channels, long rate, uint32_t frames,
                      const std::function<void(ogg_packet&)>& packet);
