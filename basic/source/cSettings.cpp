/*
 * Loads, checks and saves the player's settings as an XML document of named values. The
 * constructor builds the per-user folder and registers one property per setting, with setters that
 * check ranges and report corrections. It then reads the file, applies each element's value
 * through the table, and saves at once when something had to be corrected. Hooks let other
 * subsystems supply the live values behind a setting. The destructor saves unless the file is to
 * be left alone. The instance is published as the current settings from the end of construction
 * until its destruction.
 */
#include "cSettings.h"
#include "BasicReportSites.h"

#include <cmath>
#include <cstdio>

#include "cWin32Data.h"

#include "ErrorReport.h"
#include "FileFolders.h"
#include "LogPath.h"
#include "cMemoryStream.h"
#include "cXmlDocument.h"
#include "win32.h"

namespace {

cSettings*& CurrentSettings()
{
    static cSettings* current = nullptr;
    return current;
}

// Adapts a by-value owner setter to the hook's const-reference one.
template <class T>
typename tSettingHook<T>::Setter ToHookSetter(std::function<void(T)> setter)
{
    // An empty owner setter stays empty, so the hook gets no setter.
    if (!setter)
        return {};
    return [setter = std::move(setter)](const T& value) { setter(value); };
}

std::string IntText(int32_t v)
{
    return std::to_string(v);
}

std::string FloatText(float v)
{
    // A float printed with "%f" needs at most 48 characters, the terminator included, so 64 bytes
    // suffice.
    char text[64];
    std::snprintf(text, sizeof text, "%f", double(v));
    return text;
}

// A value quoted in the log: short, printable.
std::string Quoted(const std::string& text)
{
    // At most 24 characters are shown, with non-printable bytes as '?'. A 30-byte text shows its
    // first 24 characters, then ...", then (30 bytes).
    constexpr size_t kShown = 24;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i)
        out += (text[i] >= 0x20 && text[i] < 0x7F) ? text[i] : '?';
    out += text.size() > kShown ? "...\"" : "\"";
    if (text.size() > kShown)
        out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace

bool cSettings::IsLanguageCode(const std::string& text)
{
    // Only ASCII letters, digits, '-' and '_' are accepted, up to kMaxLanguageLength characters.
    if (text.empty() || text.size() > kMaxLanguageLength)
        return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

cSettings* cSettings::Current()
{
    return CurrentSettings();
}

cSettings::cSettings(const std::string& makerFolder, const std::string& productFolder, bool windowed)
    : mProduct(productFolder), mMaker(makerFolder)
{
    mMode.fullscreen = !windowed;
    // The folder ends in a backslash, and the substr below drops it before the folders are
    // created.
    mFolder = AppendBackslash(GetUserDataFolder()) + mMaker + "\\" + mProduct + "\\";
    CreateFolderPath(mFolder.substr(0, mFolder.size() - 1));
    // Registration comes before the file is read, so each file entry finds its accessor.
    Register();
    // The language belongs to the application window, which exists before
    // the settings do.
    if (cWin32Data* window = cWin32Data::Existing())
        HookLanguage([window] { return window->GetLanguage(); },
                     [window](const std::string& v) { window->SetLanguage(v); });

    // The log moves first: what reading the file corrects or cannot parse
    // belongs in the log the player will find, and moving empties it.
    if (IsLogRelocated())
        SetLogFolder(mFolder);
    // A file that cannot be read or parsed applies nothing, so every setting keeps its starting
    // value.
    cMemoryStream file;
    if (ReadFileToStream(GetFilePath(), nullptr, file)) {
        cXmlDocument doc;
        if (doc.Load(file))
            Apply(doc.GetRoot());
    }
    // The settings are published only after loading. Until then, Current() still returns the
    // previous value.
    CurrentSettings() = this;
    // A damaged file is mended at once, not only at exit.
    if (mCorrected)
        Save();
}

cSettings::~cSettings()
{
    if (!mLeaveFileAlone)
        Save();
    // The pointer is cleared only when it names this instance, so destroying an older instance
    // leaves a newer one published.
    if (CurrentSettings() == this)
        CurrentSettings() = nullptr;
}

void cSettings::ReportCorrection(const char* key, const std::string& given, const std::string& used)
{
    mCorrected = true;
    ENGINE_REPORT(REPORT_LOCATED, kSiteSettingCorrected, "Setting %s: %s cannot be used; %s instead\n", key, given.c_str(), used.c_str());
}

void cSettings::Register()
{
    // Every value is checked here, whoever writes it (the file, the options
    // screen): a size, depth or volume out of range would reach the window,
    // the device or the mixer unchecked, and be saved back.
    auto size = [this](const char* key, int32_t v, int32_t min, int32_t fallback) {
        // A value below min or above kMaxSide is reported and replaced with the fallback.
        if (v >= min && v <= kMaxSide)
            return v;
        ReportCorrection(key, IntText(v), IntText(fallback));
        return fallback;
    };
    auto volume = [this](const char* key, float v) {
        // NaN becomes the default volume, and other values clamp to 0..1; for example, 1.5 becomes
        // 1. NaN never equals itself, so it is always reported.
        float used = std::isnan(v) ? kDefaultVolume : v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
        if (used != v)
            ReportCorrection(key, FloatText(v), FloatText(used));
        return used;
    };
    // The defaults are captured by value, so the setters never depend on this local.
    const VideoMode defaults;
    cPropertyTable& t = mProperties;
    // Width, height and depth are read through BaseMode(), while window and widescreen read
    // CurrentMode(). Every setter writes mMode.
    t.AddInt("video.width", [this](int32_t& v) { v = BaseMode().width; },
             [this, size, defaults](const int32_t& v) { mMode.width = size("video.width", v, kMinWidth, defaults.width); });
    t.AddInt("video.height", [this](int32_t& v) { v = BaseMode().height; }, [this, size, defaults](const int32_t& v) {
        mMode.height = size("video.height", v, kMinHeight, defaults.height);
    });
    t.AddInt("video.bpp", [this](int32_t& v) { v = BaseMode().bpp; }, [this, defaults](const int32_t& v) {
        // Only 16 and 32 are accepted; any other depth falls back to the default.
        if (v != 16 && v != 32) {
            ReportCorrection("video.bpp", IntText(v), IntText(defaults.bpp));
            mMode.bpp = defaults.bpp;
        } else {
            mMode.bpp = v;
        }
    });
    t.AddBool("video.window", [this](bool& v) { v = !CurrentMode().fullscreen; }, [this](const bool& v) { mMode.fullscreen = !v; });
    t.AddBool("video.widescreen", [this](bool& v) { v = CurrentMode().widescreen; }, [this](const bool& v) { mMode.widescreen = v; });
    t.AddStringFn("lang", [this](std::string& v) { v = mLanguage.Get(); }, [this](const std::string& v) {
        // Empty means the system's language.
        if (v.empty() || IsLanguageCode(v)) {
            mLanguage.Set(v);
        } else {
            ReportCorrection("lang", Quoted(v), "the system language");
            mLanguage.Set(std::string());
        }
    });
    t.AddBool("system_cursor", [this](bool& v) { v = mSystemCursor.Get(); }, [this](const bool& v) { mSystemCursor.Set(v); });
    t.AddBool("low_quality", [this](bool& v) { v = mLowQuality.Get(); }, [this](const bool& v) { mLowQuality.Set(v); });
    t.AddFloat("sound.volume", [this](float& v) { v = mSoundVolume.Get(); },
               [this, volume](const float& v) { mSoundVolume.Set(volume("sound.volume", v)); });
    t.AddFloat("music.volume", [this](float& v) { v = mMusicVolume.Get(); },
               [this, volume](const float& v) { mMusicVolume.Set(volume("music.volume", v)); });
}

// A missing "value" attribute passes an empty text. For "lang", that selects the system language.
void cSettings::Apply(const cXmlNode& root)
{
    // Names that are no setting reach the table's read-only default.
    for (const cXmlNode* n = root.GetFirstChild(); n; n = n->GetNext())
        SetPropertyString(mProperties.Get(n->GetName()), GetXmlAttribute(*n, "value", std::string()));
}

bool cSettings::Save(eWriteFailure* failure)
{
    cXmlDocument doc("config");
    // Entries are visited in name-id order. Empty texts are skipped, so an empty language is
    // simply not written.
    for (const auto& [name, accessor] : mProperties.Entries()) {
        std::string text = GetPropertyString(accessor);
        if (!text.empty())
            doc.GetRoot().AddChild(name)->AddAttribute("value", std::move(text));
    }
    cMemoryStream bytes;
    doc.Save(bytes);
    // A folder removed while the game ran is made again, as at the start.
    CreateFolderPath(mFolder.substr(0, mFolder.size() - 1));
    // The failure detail, if requested, is filled in by WriteStreamToFile.
    if (WriteStreamToFile(GetFilePath(), nullptr, bytes, failure))
        return true;
    // A failed write never touches the old file.
    ENGINE_REPORT(REPORT_ERROR, kSiteSettingsNotSaved, "The settings were not saved to '%s'; %s\n",
                  LogPath(GetFilePath()).c_str(),
                  FileExists(GetFilePath()) ? "the previous settings are kept" : "there were none saved before");
    return false;
}

void cSettings::HookVideoModes(std::function<VideoMode()> baseMode, std::function<VideoMode()> currentMode)
{
    // Each call replaces both earlier mode hooks.
    mBaseMode = std::move(baseMode);
    mCurrentMode = std::move(currentMode);
}

void cSettings::HookLanguage(std::function<std::string()> getter, std::function<void(const std::string&)> setter)
{
    mLanguage.Bind(std::move(getter), std::move(setter));
}

void cSettings::HookSystemCursor(std::function<bool()> getter, std::function<void(bool)> setter)
{
    // ToHookSetter wraps the by-value setter so that it fits the hook's const-reference form.
    mSystemCursor.Bind(std::move(getter), ToHookSetter(std::move(setter)));
}

void cSettings::HookLowQuality(std::function<bool()> getter, std::function<void(bool)> setter)
{
    mLowQuality.Bind(std::move(getter), ToHookSetter(std::move(setter)));
}

void cSettings::HookSoundVolume(std::function<float()> getter, std::function<void(float)> setter)
{
    mSoundVolume.Bind(std::move(getter), ToHookSetter(std::move(setter)));
}

void cSettings::HookMusicVolume(std::function<float()> getter, std::function<void(float)> setter)
{
    mMusicVolume.Bind(std::move(getter), ToHookSetter(std::move(setter)));
}
