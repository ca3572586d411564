#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cPropertyTable.h"
#include "tSettingHook.h"
#include "win32.h"

class cXmlNode;

// The player's settings for the whole run, kept in "config.xml" in the
// folder <user data>\<maker>\<product>\. Each setting is a property bound to
// the subsystem that owns the value (see the Hook operations); the display
// mode is kept here as the request the graphics device reads when it is
// created.
//
// Keys: "video.width", "video.height", "video.bpp", "video.window",
// "video.widescreen", "lang", "system_cursor", "low_quality",
// "sound.volume", "music.volume".
class cSettings
{
public:
    struct VideoMode
    {
        int32_t width = 1024;
        int32_t height = 768;
        int32_t bpp = 32;
        bool fullscreen = true;
        bool widescreen = false;
    };

    static constexpr float kDefaultVolume = 0.7f;
    // What the settings take; anything else is corrected when written and
    // the correction is logged (see Register).
    static constexpr int32_t kMinWidth = 320;
    static constexpr int32_t kMinHeight = 240;
    static constexpr int32_t kMaxSide = 16384;
    static constexpr size_t kMaxLanguageLength = 15;
    // A language code: 1 to kMaxLanguageLength letters, digits, '-' or '_'
    // (it becomes part of a pack's file name).
    static bool IsLanguageCode(const std::string& text);

    // Sets the defaults (full screen unless `windowed`), creates the
    // settings folder, registers the settings and applies "config.xml" when
    // it exists and parses; then moves a relocatable log into the folder.
    cSettings(const std::string& makerFolder, const std::string& productFolder, bool windowed);
    // Saves.
    virtual ~cSettings();
    cSettings(const cSettings&) = delete;
    cSettings& operator=(const cSettings&) = delete;

    // The live settings object, or null.
    static cSettings* Current();

    // Writes every setting whose text is not empty, replacing the old file
    // whole; false (reported, old file kept, `failure` the cause) when the
    // file cannot be written.
    bool Save(eWriteFailure* failure = nullptr);
    // The file is not written when the settings go (a run that played
    // nothing leaves the player's file as it was).
    void LeaveFileAlone() { mLeaveFileAlone = true; }

    // The display mode requested for the next device creation.
    const VideoMode& GetRequestedMode() const { return mMode; }
    void SetRequestedMode(const VideoMode& mode) { mMode = mode; }

    cPropertyTable& GetProperties() { return mProperties; }
    // The settings folder, ending with a backslash.
    const std::string& GetFolder() const { return mFolder; }
    std::string GetFilePath() const { return mFolder + "config.xml"; }
    const std::string& GetMakerFolder() const { return mMaker; }
    const std::string& GetProductFolder() const { return mProduct; }

    // Owners plug their values in here; empty functions unbind. Until
    // bound, each setting keeps its value here (defaults: empty language,
    // software cursor, full quality, volumes 0.7) and a value read from the
    // file is handed to the owner's setter when it binds.
    //
    // Graphics device: the mode it was created with (sizes and bits of
    // "video.width", "video.height", "video.bpp") and the mode in force
    // (flags of "video.window", "video.widescreen"). The getters may create
    // the device object. Writes always change only the request above.
    void HookVideoModes(std::function<VideoMode()> baseMode, std::function<VideoMode()> currentMode);
    // Application window: its language text ("lang").
    void HookLanguage(std::function<std::string()> getter, std::function<void(const std::string&)> setter);
    // Cursor manager: its system-cursor mode ("system_cursor").
    void HookSystemCursor(std::function<bool()> getter, std::function<void(bool)> setter);
    // Scene: the process-wide low-quality flag ("low_quality").
    void HookLowQuality(std::function<bool()> getter, std::function<void(bool)> setter);
    // Sound system: the effects and the music group's volumes.
    void HookSoundVolume(std::function<float()> getter, std::function<void(float)> setter);
    void HookMusicVolume(std::function<float()> getter, std::function<void(float)> setter);

private:
    void Register();
    // Logs that `key` was given `given` and holds `used` instead.
    void ReportCorrection(const char* key, const std::string& given, const std::string& used);
    void Apply(const cXmlNode& root);
    VideoMode BaseMode() const { return mBaseMode ? mBaseMode() : mMode; }
    VideoMode CurrentMode() const { return mCurrentMode ? mCurrentMode() : mMode; }

    VideoMode mMode;
    cPropertyTable mProperties;
    std::string mProduct;
    std::string mMaker;
    std::string mFolder;
    bool mCorrected = false;
    bool mLeaveFileAlone = false;

    std::function<VideoMode()> mBaseMode;
    std::function<VideoMode()> mCurrentMode;
    tSettingHook<std::string> mLanguage{std::string()};
    tSettingHook<bool> mSystemCursor{false};
    tSettingHook<bool> mLowQuality{false};
    tSettingHook<float> mSoundVolume{kDefaultVolume};
    tSettingHook<float> mMusicVolume{kDefaultVolume};
};
