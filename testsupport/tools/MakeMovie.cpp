// Writes a small .ogv movie with the fixture writer, for demo content and
// saved fuzz inputs:
//   make_movie OUT.ogv [--size WxH] [--frames N] [--fps N]
//              [--audio none|mono22050|stereo48000] [--seconds S]
//              [--extra] [--no-video] [--detail | --letter]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "MovieFixtures.h"

int main(int argc, char** argv)
{
    // OUT.ogv is required. Exit code 2 means bad arguments and 1 means a failed write.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_movie OUT.ogv [--size WxH] [--frames N] [--fps N] "
                             "[--audio none|mono22050|stereo48000] [--seconds S] [--extra] [--no-video] [--detail | --letter]\n");
        return 2;
    }
    MovieFixtureOptions o;
    // Options start after the output path. Each option that takes a value consumes the next
    // argument, and one given without its value falls through to the unknown-option error.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--size" && next) {
            unsigned w = 0, h = 0;
            // Both numbers must parse, as in "320x240", and each must be between 1 and 4096.
            if (std::sscanf(next, "%ux%u", &w, &h) != 2 || w == 0 || h == 0 || w > 4096 || h > 4096) {
                std::fprintf(stderr, "bad size %s\n", next);
                return 2;
            }
            o.width = w;
            o.height = h;
            ++i;
        } else if (a == "--frames" && next) {
            // Strtoul gives 0 for text that is not a number, and that 0 is stored as it is.
            o.frames = uint32_t(std::strtoul(next, nullptr, 10));
            ++i;
        } else if (a == "--fps" && next) {
            // The value is clamped to at least 1, so "0" or text that is not a number gives 1.
            o.fpsNumerator = uint32_t(std::max(1ul, std::strtoul(next, nullptr, 10)));
            ++i;
        } else if (a == "--audio" && next) {
            std::string v = next;
            // Any unrecognised audio name selects no audio instead of failing.
            o.audio = v == "mono22050"     ? MovieFixtureOptions::Audio::Mono22050
                      : v == "stereo48000" ? MovieFixtureOptions::Audio::Stereo48000
                                           : MovieFixtureOptions::Audio::None;
            ++i;
        } else if (a == "--seconds" && next) {
            o.audioSeconds = std::atof(next);
            ++i;
        } else if (a == "--extra") {
            o.extraStream = true;
        } else if (a == "--no-video") {
            o.noVideo = true;
        } else if (a == "--detail") {
            o.detail = true;
        } else if (a == "--letter") {
            o.letter = true;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::string bytes = WriteMovieFixture(o);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // This one check catches both a failed open and a failed write.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu bytes\n", argv[1], bytes.size());
    return 0;
}
