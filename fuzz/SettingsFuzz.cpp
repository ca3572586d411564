// A "config.xml" from arbitrary bytes through the start-up path: the
// settings read it, the graphics device is created headless from the mode
// they ask for, a sound plays at their volumes, and the file written back
// must hold values every owner takes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "GfxDevice.h"
#include "GfxFactory.h"
#include "GraphicsState.h"
#include "PlatAudio.h"
#include "PlatHeadlessWindow.h"
#include "PlatPath.h"
#include "cDirectGraphics.h"
#include "cResourcesContainer.h"
#include "cSettings.h"
#include "cSnd.h"
#include "cSndResource.h"
#include "cWin32Data.h"
#include "cXmlDocument.h"
#include "win32.h"

namespace {

// Files here are written every run: memory-backed when the system has such
// a folder, so the settings' flushes to disk do not set the pace.
std::filesystem::path ScratchRoot()
{
    // The error_code overload makes a missing or unreadable /dev/shm give false instead of
    // throwing, so the system temp folder is used instead.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Writes the value as four bytes, low byte first. For example, 22050 (0x5622) becomes 0x22, 0x56,
// 0x00, 0x00.
std::string U32(uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// A pack with one sound "click": 64 frames of 8-bit mono silence.
std::string SoundPack()
{
    // 0x80 is the midpoint of unsigned 8-bit PCM, so every frame is silent.
    std::string pcm(64, char(0x80));
    // The RIFF size is 36 plus the data: 4 bytes for "WAVE", 24 for the fmt chunk and 8 for the
    // data header. The fmt fields are PCM, mono, 22050 Hz, 22050 bytes per second, 1-byte blocks
    // and 8 bits.
    std::string wav = "RIFF" + U32(uint32_t(36 + pcm.size())) + "WAVEfmt " + U32(16) +
                      std::string("\x01\x00\x01\x00", 4) + U32(22050) + U32(22050) + std::string("\x01\x00\x08\x00", 4) +
                      "data" + U32(uint32_t(pcm.size())) + pcm;
    // A name table of two length-prefixed names, "click" and "sound", then a count of one record.
    std::string head = "rpfe" + U32(2) + U32(5) + "click" + U32(5) + "sound" + U32(1);
    // The single record takes 16 bytes, so the WAV data starts at the header size plus 16.
    return head + U32(uint32_t(head.size() + 16)) + U32(uint32_t(wav.size())) + U32(1) + U32(0) + wav;
}

struct Setup
{
    std::filesystem::path config;
    Setup()
    {
        // The process id in the folder name keeps parallel fuzzing processes from overwriting each
        // other's config.
        std::filesystem::path user = ScratchRoot() /
                                     ("corvelle-settings-fuzz-" + std::to_string(::getpid()));
        // These two folder names are the ones later passed to cSettings.
        std::filesystem::create_directories(user / "velkorine" / "Ostrid_Morvance");
        config = user / "velkorine" / "Ostrid_Morvance" / "config.xml";
        SetUserDataFolder(plat::ToEnginePath(user.string()));
        auto window = std::make_unique<plat::HeadlessWindow>();
        window->SetScreen({0, 0, 1280, 720}, {0, 0, 1280, 680});
        cWin32Data::Instance()->SetWindowBackend(std::move(window));
        if (!cWin32Data::Instance()->Create(cStartupInfo{}, "SettingsFuzz", false))
            std::abort();
    }
};

// An abort is what the fuzzer records as a failing input.
void Check(bool sane)
{
    if (!sane)
        std::abort();
}

// The saved file: every value within what its owner takes.
void CheckSaved(const std::filesystem::path& path)
{
    // If the file cannot be read, this gives empty bytes, which must still pass the Load check.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cMemoryStream stream(bytes);
    cXmlDocument doc;
    Check(doc.Load(stream));
    // Only the root's direct children are checked; any other key is accepted as is, and duplicated
    // keys are each checked.
    for (const cXmlNode* n = doc.GetRoot().GetFirstChild(); n; n = n->GetNext()) {
        std::string key = n->GetName().GetString();
        std::string value = GetXmlAttribute(*n, "value", std::string());
        if (key == "video.width" || key == "video.height") {
            long v = std::strtol(value.c_str(), nullptr, 10);
            // strtol reads only the leading digits: "abc" gives 0 and fails, while "640px" gives
            // 640 and passes.
            Check(v >= 1 && v <= cSettings::kMaxSide);
        } else if (key == "video.bpp") {
            Check(value == "16" || value == "24" || value == "32");
        } else if (key == "sound.volume" || key == "music.volume") {
            // A "nan" value fails both comparisons and so aborts.
            double v = std::strtod(value.c_str(), nullptr);
            Check(v >= 0.0 && v <= 1.0);
        } else if (key == "lang") {
            Check(cSettings::IsLanguageCode(value));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    // Static, so the window and folders are made once per process rather than once per input.
    static Setup setup;
    {
        // The scope closes the stream, so the bytes are on disk before cSettings reads them.
        std::ofstream out(setup.config, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    {
        cSettings settings("velkorine", "Ostrid_Morvance", false);
        // A small adapter keeps the device (and the run) small.
        plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
        factory->SetDisplayModes({{160, 120, 60, plat::GFXFMT_R5G6B5}, {320, 180, 60, plat::GFXFMT_X8R8G8B8}},
                                 {320, 180, 60, plat::GFXFMT_X8R8G8B8});
        {
            auto graphics = std::make_unique<cDirectGraphics>();
            graphics->SetDesktopAspect(16.0f / 9.0f);
            // Each hand-out adds a reference, which keeps this function's own reference intact for
            // the Release further down.
            graphics->SetFactorySource([factory](uint32_t) {
                factory->AddRef();
                return factory;
            });
            cDirectGraphics* g = graphics.get();
            auto toSettings = [](const cDisplayMode& m) {
                return cSettings::VideoMode{m.width, m.height, m.bits, m.fullScreen, m.wide};
            };
            // The lambdas hold the raw pointer g, so they are unhooked below before graphics is
            // destroyed.
            settings.HookVideoModes([g, toSettings] { return toSettings(g->GetBaseMode()); },
                                    [g, toSettings] { return toSettings(g->GetCurrentMode()); });
            bool created = g->Init(cDirectGraphics::ModeFromSettings(settings.GetRequestedMode()), 0, 0, 320, 180, 0, 0);
            // Init must succeed exactly when a global device exists.
            Check(created == (GetGraphicsDevice() != nullptr));
            if (created) {
                g->BeginFrame();
                g->Present();
            }
            {
                auto output = std::make_unique<plat::HeadlessAudioDevice>(false);
                // The raw pointer is kept before the move so the output clock can still be
                // advanced.
                plat::HeadlessAudioDevice* device = output.get();
                cSnd snd(std::move(output));
                cResourcesContainer sounds;
                Check(sounds.OpenPack(new cMemoryStream(SoundPack()), "sounds"));
                {
                    cSndResourcePtr click;
                    SetSoundByName(click, cName("click"));
                    Check(bool(click));
                    snd.GetSoundGroup().Play(click, false);
                    snd.GetMusicGroup().Play(click, true);
                    // Moves the output 0.2 s forward, then lets the sound system update and
                    // refill, so both groups play a real stretch.
                    device->Advance(0.2);
                    snd.Update(0.2f);
                    snd.RefillPass();
                }
                // Both groups are cleared before the pack and the click resource go out of scope.
                snd.GetSoundGroup().Clear();
                snd.GetMusicGroup().Clear();
                Check(settings.Save());
            }
            settings.HookVideoModes(nullptr, nullptr);
        }
        factory->Release();
        // With graphics destroyed and the last factory reference released, no device may remain.
        Check(GetGraphicsDevice() == nullptr);
    }
    // This runs after cSettings is destroyed, so anything written on destruction is checked too.
    CheckSaved(setup.config);
    return 0;
}
