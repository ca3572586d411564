#pragma once
#include <array>
#include <string>

#include "windows/cModalWindow.h"

class cSndVoice;

// The bonus section "menu_extra": six pages chosen by tabs (screensavers,
// wallpapers, concept art, music, the extra game, bonus minigames). The
// galleries slide between positions; the music page plays one track at a
// time. "game_complete" unlocks the extra game, "extra_game_complete" the
// rest; a locked control answers with a box saying what is left to finish.
// Leaving fires the menu's own "on_exit".
class cExtrasMenu : public cModalWindow
{
public:
    enum Page : int32_t {
        kScreensavers = 0,
        kWallpapers = 1,
        kConceptArt = 2,
        kMusic = 3,
        kExtraGame = 4,
        kBonus = 5,
        kPageCount = 6,
    };
    static constexpr int32_t kTrackButtons = 3;

    // What the player's progress has opened ("game_complete",
    // "extra_game_complete"), and whether the extra game's "play" goes on
    // with one under way ("extra_game" without "restart_extra_game")
    // rather than beginning it.
    struct Unlocks
    {
        bool game = false;
        bool extras = false;
        bool extraUnderWay = false;
    };
    // As the current player's state holds them. Main thread.
    static Unlocks CurrentUnlocks();

    // Reads the unlocks from the player's state: main thread.
    cExtrasMenu(const cName& name, cGameObject* parent);
    // Reads nothing outside its own scene: a loader thread may build it.
    cExtrasMenu(const cName& name, cGameObject* parent, Unlocks unlocks);
    ~cExtrasMenu() override;

    void Update(float dt) override;
    void Show() override;
    void Hide() override;

    void ShowPage(int32_t page);
    void SelectPage(cGameObject* tab);
    void OnBackToMenu(cGameObject* button);
    void OnLockedClicked(cGameObject* button);
    void OnGalleryLeft(int32_t page);
    void OnGalleryRight(int32_t page);
    void OnTrackButton(cGameObject* button);
    void OnPlayBonusGame(cGameObject* button);
    void OnPlayExtraGame(cGameObject* button);
    void InstallWallpaper(cGameObject* button);
    void InstallScreensaver(cGameObject* button);

    // The last position of a gallery page; 0 for a page without a gallery.
    static int32_t LastPosition(int32_t page);
    // The minigame the bonus page plays at a position; empty outside 0..3.
    static std::string BonusGame(int32_t position);
    // The sized wallpaper texture for a screen: 16x9 when wider than 1.5.
    static std::string WallpaperTexture(int32_t position, int32_t screenWidth, int32_t screenHeight);
    // The screensaver data resource of a position (not in numeric order).
    static std::string ScreensaverData(int32_t position);
    static const char* TrackName(int32_t track);
    // The text under `key` followed by a folder or file (native form), as
    // an install's box says where it wrote or what it could not write: the
    // path shortened to fit the box, `home` (an engine path) as "~" (the
    // install's log names it whole).
    static std::u16string PathMessage(const char* key, const std::string& nativePath, const std::string& home);

    cGameObject* GetPage(int32_t page) const { return page >= 0 && page < kPageCount ? mPages[page] : nullptr; }
    cGameObject* GetTab(int32_t page) const { return page >= 0 && page < kPageCount ? mTabs[page] : nullptr; }
    cGameObject* GetPageLock() const { return mPageLock; }
    cGameObject* GetBonusLock() const { return mBonusLock; }
    cGameObject* GetTrackButton(int32_t i) const { return i >= 0 && i < kTrackButtons ? mTrackButtons[i] : nullptr; }
    cGameObject* GetTrackProgress(int32_t i) const { return i >= 0 && i < 4 ? mTrackProgress[i] : nullptr; }
    int32_t GetPosition(int32_t page) const { return page >= 0 && page < kPageCount ? mPositions[page] : 0; }
    // The last position "right" reaches on an unlocked gallery: the table's,
    // or the last the page's "move" slides lead to when they stop before it.
    int32_t GetGalleryEnd(int32_t page) const { return page >= 0 && page < kPageCount ? mGalleryEnds[page] : 0; }
    int32_t GetCurrentTrack() const { return mCurrentTrack; }
    cSndVoice* GetMusicVoice() const { return mMusicVoice; }
    bool IsFading() const { return mFading; }

    static cGameObject* Create(const cName& name, cGameObject* parent);
    static const cName& OnExitName();

private:
    void ApplyPage(int32_t page, bool gameComplete);
    void BindLocked(cGameObject* page, std::initializer_list<const char*> children);
    void BindGallery(int32_t page);
    void UpdateArrows(int32_t page);
    int32_t GalleryEnd(int32_t page) const;
    void ReleaseVoice();
    void SetPushed(int32_t track);
    int32_t IndexOf(const std::array<cGameObject*, kPageCount>& list, cGameObject* object) const;

    std::array<cGameObject*, kPageCount> mPages{};
    std::array<cGameObject*, kPageCount> mTabs{};
    std::array<cGameObject*, 4> mTrackProgress{};
    std::array<cGameObject*, kTrackButtons> mTrackButtons{};
    cGameObject* mPageLock = nullptr;
    cGameObject* mBonusLock = nullptr;
    cSndVoice* mMusicVoice = nullptr;
    int32_t mCurrentTrack = -1;
    bool mFading = false;
    bool mExtraGameComplete = false;
    std::array<int32_t, kPageCount> mPositions{};
    std::array<int32_t, kPageCount> mGalleryEnds{};
};
