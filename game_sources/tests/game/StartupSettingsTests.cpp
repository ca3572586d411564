// The start-up path over damaged "config.xml" files: settings, then the
// graphics device (headless), then the sound system playing a sound. Each
// file must start, name every correction in the log, and be written back
// with values the owners take.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PlatAudio.h"
#include "PlatHeadlessWindow.h"
#include "PlatPath.h"
#include "SoundFixtures.h"
#include "TempFolder.h"
#include "cDSVoice.h"
#include "cDirectGraphics.h"
#include "cResourceManager.h"
#include "cSettings.h"
#include "cSnd.h"
#include "cSndResource.h"
#include "cWin32Data.h"
#include "GfxDevice.h"
#include "GraphicsState.h"
#include "GfxFactory.h"
#include "win32.h"

namespace StartupSettingsTests {

namespace {

// Builds the headless window only on the first call, through the function-local static; later
// calls only check the stored result of Create. ASSERT_TRUE here returns from this helper, not
// from the test.
void EnsureWindow()
{
    static bool made = [] {
        auto w = std::make_unique<plat::HeadlessWindow>();
        // The screen is 1920 x 1080 and the second rectangle is a smaller area of 1920 x 1040
        // inside it.
        w->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data* data = cWin32Data::Instance();
        data->SetWindowBackend(std::move(w));
        return data->Create(cStartupInfo{}, "StartupTests", false);
    }();
    ASSERT_TRUE(made);
}

// One damaged file and what must come of it: the correction lines the log must hold, the base mode
// the device ends in, and the volume and language text the saved file must hold.
struct DamagedConfig
{
    const char* name;
    std::string values;             // children of <config>
    // Each entry is a substring that must occur exactly once in the captured log, so a prefix such
    // as "Setting video.width: 2000000000 cannot be used" matches a longer line.
    std::vector<std::string> logged; // one report per correction
    int32_t width, height, bits;    // the device's base mode
    const char* soundVolume;
    // When null, the saved file must have no "<lang" element at all.
    const char* lang;               // saved text; null when not saved
    // When nonzero, the test puts a lang element of that many 'e' bytes before the values; 10 <<
    // 20 gives the 10485760 bytes named in the HugeLanguage log line.
    size_t hugeLang = 0;            // a "lang" value of this many bytes, made by the test
};

// Only the name: the values may be megabytes, and the test program prints
// every parameter when it starts.
void PrintTo(const DamagedConfig& c, std::ostream* out)
{
    *out << c.name;
}

// Builds one element in the exact form the saved file is searched for, e.g. Value("video.width",
// "800") gives <video.width value="800"/>; v is not escaped.
std::string Value(const char* key, const std::string& v)
{
    return std::string("<") + key + " value=\"" + v + "\"/>";
}

class StartupSettings : public ::testing::TestWithParam<DamagedConfig>
{
};

TEST_P(StartupSettings, StartsLogsAndSavesSaneValues)
{
    const DamagedConfig& c = GetParam();
    EnsureWindow();
    LogCapture log;
    TempFolder user;
    // The previous user folder is kept so the last line can restore it for the next case.
    std::string previous = GetUserDataFolder();
    SetUserDataFolder(plat::ToEnginePath(user.Path()));
    const std::string lang = c.hugeLang ? Value("lang", std::string(c.hugeLang, 'e')) : std::string();
    // The file is written before cSettings is made, since the test expects the damaged values to
    // be corrected and logged.
    user.Write("velkorine/Ostrid_Morvance/config.xml", "<config>" + lang + c.values + "</config>");
    user.Write("sounds/click.wav", WriteWavFixture(1, 22050, 16, PcmRamp(2048, 1, 16)));
    std::string mounted = plat::ToEnginePath(user.File("sounds"));
    {
        // Settings outlive the graphics scope, so the hooks can be cleared at 132 and the factory
        // released before the settings go.
        cSettings settings("velkorine", "Ostrid_Morvance", false);
        plat::GfxFactory* factory = plat::GfxFactory::Create(plat::GFX_SDK_VERSION);
        factory->SetDisplayModes({{800, 600, 60, plat::GFXFMT_X8R8G8B8},
                                  {1024, 768, 60, plat::GFXFMT_X8R8G8B8},
                                  {1920, 1080, 60, plat::GFXFMT_X8R8G8B8}},
                                 {1920, 1080, 60, plat::GFXFMT_X8R8G8B8});
        {
            auto graphics = std::make_unique<cDirectGraphics>();
            graphics->SetDesktopAspect(16.0f / 9.0f);
            // Each hand-out adds a reference, so the test's own reference stays balanced and is
            // dropped once by Release at 145.
            graphics->SetFactorySource([factory](uint32_t) {
                factory->AddRef();
                return factory;
            });
            // As BindSettings does for the singleton.
            auto toSettings = [](const cDisplayMode& m) {
                return cSettings::VideoMode{m.width, m.height, m.bits, m.fullScreen, m.wide};
            };
            cDirectGraphics* g = graphics.get();
            // The hooks hold a raw pointer to the device, so they must be cleared while graphics
            // is still alive.
            settings.HookVideoModes([g, toSettings] { return toSettings(g->GetBaseMode()); },
                                    [g, toSettings] { return toSettings(g->GetCurrentMode()); });
            ASSERT_TRUE(graphics->Init(cDirectGraphics::ModeFromSettings(settings.GetRequestedMode()), 0, 0, 1024,
                                       768, 0, 0));
            ASSERT_NE(GetGraphicsDevice(), nullptr);
            graphics->BeginFrame();
            EXPECT_EQ(graphics->Present(), plat::GFX_OK);
            // The base mode must be the corrected one, e.g. 1024 x 768 x 32 for HugeWideFullScreen
            // and 1920 x 1080 x 32 for WindowLargerThanTheScreen.
            EXPECT_EQ(graphics->GetBaseMode().width, c.width);
            EXPECT_EQ(graphics->GetBaseMode().height, c.height);
            EXPECT_EQ(graphics->GetBaseMode().bits, c.bits);

            auto output = std::make_unique<plat::HeadlessAudioDevice>(false);
            plat::HeadlessAudioDevice* out = output.get();
            {
                // The sound system owns the headless device from here, so out is valid only inside
                // this scope.
                cSnd snd(std::move(output));
                ASSERT_TRUE(cResourceManager::Instance()->AddContainer(mounted));
                cSndResourcePtr sound;
                SetSoundByName(sound, cName("click"));
                ASSERT_TRUE(sound);
                snd.GetSoundGroup().Play(sound, false);
                // The device is advanced 0.2 s, then update and refill run, so the sound really
                // plays on the fixed-up volume.
                out->Advance(0.2);
                snd.Update(0.2f);
                snd.RefillPass();
                // The volume is read back as text with six decimals, e.g. "0.700000" or "0.000000"
                // after -5 is corrected.
                EXPECT_EQ(GetPropertyString(settings.GetProperties().Get("sound.volume")), c.soundVolume);
                // Saved while the hooks still point at the live device.
                settings.Save();
            }
            // The container is removed only after the sound system and its sound are gone.
            cResourceManager::Instance()->RemoveContainer(mounted);
            settings.HookVideoModes(nullptr, nullptr);
            std::string saved = user.Read("velkorine/Ostrid_Morvance/config.xml");
            EXPECT_NE(saved.find(Value("video.width", std::to_string(c.width))), std::string::npos) << saved;
            EXPECT_NE(saved.find(Value("video.height", std::to_string(c.height))), std::string::npos) << saved;
            EXPECT_NE(saved.find(Value("video.bpp", std::to_string(c.bits))), std::string::npos) << saved;
            EXPECT_NE(saved.find(Value("sound.volume", c.soundVolume)), std::string::npos) << saved;
            if (c.lang) {
                EXPECT_NE(saved.find(Value("lang", c.lang)), std::string::npos) << saved;
            } else {
                EXPECT_EQ(saved.find("<lang"), std::string::npos) << saved;
            }
            // A cap of 1000 bytes shows that the 10 MB language value was not written back.
            EXPECT_LT(saved.size(), 1000u);
        }
        factory->Release();
    }
    // Once every scope has ended, no graphics device may remain.
    EXPECT_EQ(GetGraphicsDevice(), nullptr);
    for (const std::string& line : c.logged) {
        size_t at = log.Text().find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << log.Text();
        // Once each.
        if (at != std::string::npos) {
            // A second search from just past the first hit catches a correction that was logged
            // twice.
            EXPECT_EQ(log.Text().find(line, at + 1), std::string::npos) << line;
        }
    }
    // Clears the language a case such as LanguageCode set, so the next case starts from the system
    // language.
    cWin32Data::Instance()->SetLanguage("");
    SetUserDataFolder(previous);
}

// Corrections in the cases: out-of-range sizes fall back to 1024 x 768, and 99999999999 is logged
// as 2147483647, the largest int32. A bad bpp falls back to 32. A nan volume falls back to 0.7, a
// negative one to 0, and an infinite one to 1.
const DamagedConfig kConfigs[] = {
    {"Sane", Value("video.width", "800") + Value("video.height", "600") + Value("video.window", "true"), {}, 800, 600,
     32, "0.700000", nullptr},
    {"HugeWideFullScreen",
     Value("video.width", "2000000000") + Value("video.height", "2000000000") + Value("video.widescreen", "true"),
     {"Setting video.width: 2000000000 cannot be used; 1024 instead",
      "Setting video.height: 2000000000 cannot be used; 768 instead"},
     1024, 768, 32, "0.700000", nullptr},
    {"WidthPastTheIntRange", Value("video.width", "99999999999") + Value("video.window", "true"),
     {"Setting video.width: 2147483647 cannot be used; 1024 instead"}, 1024, 768, 32, "0.700000", nullptr},
    {"HugeWindowed",
     Value("video.width", "2000000000") + Value("video.height", "2000000000") + Value("video.window", "true"),
     {"Setting video.width: 2000000000 cannot be used", "Setting video.height: 2000000000 cannot be used"}, 1024,
     768, 32, "0.700000", nullptr},
    {"WindowLargerThanTheScreen", Value("video.width", "4000") + Value("video.height", "3000") +
                                      Value("video.window", "true"),
     {"Display mode 4000 x 3000 x 32 cannot be used; 1920 x 1080 x 32 instead"}, 1920, 1080, 32, "0.700000",
     nullptr},
    {"NegativeSizes", Value("video.width", "-640") + Value("video.height", "-480") + Value("video.window", "true"),
     {"Setting video.width: -640 cannot be used; 1024 instead",
      "Setting video.height: -480 cannot be used; 768 instead"},
     1024, 768, 32, "0.700000", nullptr},
    {"Bits7", Value("video.bpp", "7") + Value("video.window", "true"),
     {"Setting video.bpp: 7 cannot be used; 32 instead"}, 1024, 768, 32, "0.700000", nullptr},
    {"BitsMinus32", Value("video.bpp", "-32"), {"Setting video.bpp: -32 cannot be used; 32 instead"}, 1024, 768, 32,
     "0.700000", nullptr},
    {"Bits16", Value("video.bpp", "16") + Value("video.window", "true"), {}, 1024, 768, 16, "0.700000", nullptr},
    {"VolumeNan", Value("sound.volume", "nan") + Value("video.window", "true"),
     {"Setting sound.volume: nan cannot be used; 0.700000 instead"}, 1024, 768, 32, "0.700000", nullptr},
    {"VolumeNegative", Value("sound.volume", "-5") + Value("video.window", "true"),
     {"Setting sound.volume: -5.000000 cannot be used; 0.000000 instead"}, 1024, 768, 32, "0.000000", nullptr},
    {"VolumeInfinite", Value("sound.volume", "inf") + Value("video.window", "true"),
     {"Setting sound.volume: inf cannot be used; 1.000000 instead"}, 1024, 768, 32, "1.000000", nullptr},
    {"HugeLanguage", Value("video.window", "true"),
     {"Setting lang: \"eeeeeeeeeeeeeeeeeeeeeeee...\" (10485760 bytes) cannot be used; the system language instead"},
     1024, 768, 32, "0.700000", nullptr, 10 << 20},
    {"LanguagePath", Value("lang", "..\\..\\x") + Value("video.window", "true"),
     {"Setting lang: \"..\\..\\x\" cannot be used"}, 1024, 768, 32, "0.700000", nullptr},
    {"LanguageCode", Value("lang", "de") + Value("video.window", "true"), {}, 1024, 768, 32, "0.700000", "de"},
};

// Each case's name becomes its test name, so names must be unique and made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(DamagedConfigs, StartupSettings, ::testing::ValuesIn(kConfigs),
                         [](const ::testing::TestParamInfo<DamagedConfig>& param) { return param.param.name; });

} // namespace

} // namespace StartupSettingsTests
