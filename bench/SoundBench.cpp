// The streaming thread's work: decoding 200 ms of audio, and one refill pass
// over several looping voices (it must stay far below its 200 ms period).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PlatAudio.h"
#include "SoundFixtures.h"
#include "TempFolder.h"
#include "PlatPath.h"
#include "cMemoryStream.h"
#include "cOggDecoder.h"
#include "cResourceManager.h"
#include "cSnd.h"
#include "cSoundStreamWindow.h"

namespace {

const std::string& OggTenSeconds()
{
    // The fixture is built once on the first call and reused by both benchmarks.
    static const std::string bytes = WriteOggFixture(2, 44100, 441000);
    return bytes;
}

void BM_OggDecodeOnePeriod(benchmark::State& state)
{
    cMemoryStream stream(OggTenSeconds());
    cSoundStreamWindow window(&stream, nullptr, 0, int32_t(OggTenSeconds().size()));
    std::unique_ptr<cSoundDecoder> decoder(cOggDecoder::Probe(window));
    cSoundCursor cursor;
    // Looping lets reads continue past the end of the stream, since 50 periods of 200 ms already
    // span the ten seconds.
    cursor.loop = true;
    // 44100 * 4 / 5 is 35280 bytes, that is 8820 frames of 4 bytes each.
    std::vector<uint8_t> buffer(44100 * 4 / 5); // 200 ms of stereo 16-bit
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder->Read(cursor, buffer.data(), int32_t(buffer.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}
BENCHMARK(BM_OggDecodeOnePeriod);

void BM_RefillPass(benchmark::State& state)
{
    TempFolder dir;
    dir.Write("bench_sounds/music.ogg", OggTenSeconds());
    auto output = std::make_unique<plat::HeadlessAudioDevice>(false);
    // Raw pointer kept before ownership moves into cSnd; it stays usable only while snd lives.
    plat::HeadlessAudioDevice* out = output.get();
    {
        cSnd snd(std::move(output));
        std::string path = plat::ToEnginePath(dir.File("bench_sounds"));
        cResourceManager::Instance()->AddContainer(path);
        {
            // The inner scope clears the voices and releases the music resource before its
            // container is removed, and cSnd is destroyed before the temporary folder.
            cSndResourcePtr music;
            SetSoundByName(music, cName("music"));
            // Arg is the number of looping voices, all playing the same music.
            for (int64_t i = 0; i < state.range(0); ++i) {
                cSndVoice* v = snd.GetSoundGroup().CreateVoice(music);
                v->GetCursor().loop = true;
                v->Play();
            }
            for (auto _ : state) {
                // Advancing the device by 200 ms happens with timing paused, so only RefillPass is
                // measured.
                state.PauseTiming();
                out->Advance(0.2);
                state.ResumeTiming();
                snd.RefillPass();
            }
            snd.GetSoundGroup().Clear();
        }
        cResourceManager::Instance()->RemoveContainer(path);
    }
}
BENCHMARK(BM_RefillPass)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
