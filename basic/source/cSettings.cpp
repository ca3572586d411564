#include "cSettings.h"

#include "cWin32Data.h"

#include "ErrorReport.h"
#include "FileFolders.h"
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
    if (!setter)
        return {};
    return [setter = std::move(setter)](const T& value) { setter(value); };
}

} // namespace

cSettings* cSettings::Current()
{
    return CurrentSettings();
}

cSettings::cSettings(const std::string& makerFolder, const std::string& productFolder, bool windowed)
    : mProduct(productFolder), mMaker(makerFolder)
{
    mMode.fullscreen = !windowed;
    mFolder = AppendBackslash(GetUserDataFolder()) + mMaker + "\\" + mProduct + "\\";
    CreateFolderPath(mFolder.substr(0, mFolder.size() - 1));
    Register();
    // The language belongs to the application window, which exists before
    // the settings do.
    if (cWin32Data* window = cWin32Data::Existing())
        HookLanguage([window] { return window->GetLanguage(); },
                     [window](const std::string& v) { window->SetLanguage(v); });

    cMemoryStream file;
    if (ReadFileToStream(GetFilePath(), nullptr, file)) {
        cXmlDocument doc;
        if (doc.Load(file))
            Apply(doc.GetRoot());
    }
    if (IsLogRelocated())
        SetLogFolder(mFolder);
    CurrentSettings() = this;
}

cSettings::~cSettings()
{
    Save();
    if (CurrentSettings() == this)
        CurrentSettings() = nullptr;
}

void cSettings::Register()
{
    cPropertyTable& t = mProperties;
    t.AddInt("video.width", [this](int32_t& v) { v = BaseMode().width; }, [this](const int32_t& v) { mMode.width = v; });
    t.AddInt("video.height", [this](int32_t& v) { v = BaseMode().height; }, [this](const int32_t& v) { mMode.height = v; });
    t.AddInt("video.bpp", [this](int32_t& v) { v = BaseMode().bpp; }, [this](const int32_t& v) { mMode.bpp = v; });
    t.AddBool("video.window", [this](bool& v) { v = !CurrentMode().fullscreen; }, [this](const bool& v) { mMode.fullscreen = !v; });
    t.AddBool("video.widescreen", [this](bool& v) { v = CurrentMode().widescreen; }, [this](const bool& v) { mMode.widescreen = v; });
    t.AddStringFn("lang", [this](std::string& v) { v = mLanguage.Get(); }, [this](const std::string& v) { mLanguage.Set(v); });
    t.AddBool("system_cursor", [this](bool& v) { v = mSystemCursor.Get(); }, [this](const bool& v) { mSystemCursor.Set(v); });
    t.AddBool("low_quality", [this](bool& v) { v = mLowQuality.Get(); }, [this](const bool& v) { mLowQuality.Set(v); });
    t.AddFloat("sound.volume", [this](float& v) { v = mSoundVolume.Get(); }, [this](const float& v) { mSoundVolume.Set(v); });
    t.AddFloat("music.volume", [this](float& v) { v = mMusicVolume.Get(); }, [this](const float& v) { mMusicVolume.Set(v); });
}

void cSettings::Apply(const cXmlNode& root)
{
    // Names that are no setting reach the table's read-only default.
    for (const cXmlNode* n = root.GetFirstChild(); n; n = n->GetNext())
        SetPropertyString(mProperties.Get(n->GetName()), GetXmlAttribute(*n, "value", std::string()));
}

bool cSettings::Save()
{
    cXmlDocument doc("config");
    for (const auto& [name, accessor] : mProperties.Entries()) {
        std::string text = GetPropertyString(accessor);
        if (!text.empty())
            doc.GetRoot().AddChild(name)->AddAttribute("value", std::move(text));
    }
    cMemoryStream bytes;
    doc.Save(bytes);
    return WriteStreamToFile(GetFilePath(), nullptr, bytes);
}

void cSettings::HookVideoModes(std::function<VideoMode()> baseMode, std::function<VideoMode()> currentMode)
{
    mBaseMode = std::move(baseMode);
    mCurrentMode = std::move(currentMode);
}

void cSettings::HookLanguage(std::function<std::string()> getter, std::function<void(const std::string&)> setter)
{
    mLanguage.Bind(std::move(getter), std::move(setter));
}

void cSettings::HookSystemCursor(std::function<bool()> getter, std::function<void(bool)> setter)
{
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
