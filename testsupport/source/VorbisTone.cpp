/*
 * Runs libvorbis's analysis loop: fill a buffer with the tone, mark it written, then drain every
 * ready block into packets that go to the callback in order.
 */
#include "VorbisTone.h"

#include <algorithm>
#include <cmath>

void EncodeVorbisTone(vorbis_dsp_state& dsp, vorbis_block& block, int channels, long rate, uint32_t frames,
                      const std::function<void(ogg_packet&)>& packet)
{
    const uint32_t chunk = 1024;
    uint32_t done = 0;
    bool finished = false;
    while (!finished) {
        uint32_t n = std::min(chunk, frames - done);
        // Once all frames are in, writing zero frames marks the end of the stream, so this last
        // drain releases the final blocks and the end-of-stream packet.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
            finished = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (uint32_t i = 0; i < n; ++i) {
                float s = 0.5f * std::sin(2.0f * float(M_PI) * 440.0f * float(done + i) / float(rate));
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = s;
            }
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet p;
            while (vorbis_bitrate_flushpacket(&dsp, &p))
                packet(p);
        }
    }
}
