/*
 * Runs the extras menu, a modal window of six pages chosen by tabs. The constructor finds the
 * pages, tabs, track buttons and locks, then binds clicks according to three unlock flags read
 * from the player's "global" variables. Locked controls answer with a notice box; unlocked ones
 * drive the galleries, installs, bonus minigames and music playback. Each gallery keeps a position
 * that named slide animations move. A music track plays through one held voice, and Update handles
 * its progress bar and fade-out under the sound device lock.
 */
#include "menus/cExtrasMenu.h"

#include <new>

#include "PlatPath.h"
#include "StringUtils.h"
#include "cDataAccessorResource.h"
#include "cGScene.h"
#include "cMotionAnimator.h"
#include "cSnd.h"
#include "cSndVoice.h"
#include "cTextureResource.h"
#include "cWin32Data.h"
#include "menus/ExtrasReportSites.h"
#include "menus/iMenuGame.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "win32.h"
#include "windows/MenuUtil.h"
#include "windows/SaveNotices.h"

namespace {

// Holds one name per page index. The same name picks the page child, its tab marker and the tab
// whose click selects it.
const char* const kPageNames[cExtrasMenu::kPageCount] = {
    "screensavers", "wallpapers", "concept_art", "game_music", "extra_game", "bonus"};

// Null when no sound system exists, so every caller checks before use.
cSndGroup* MusicGroup()
{
    cSnd* snd = cSnd::Current();
    return snd ? &snd->GetMusicGroup() : nullptr;
}

// Does nothing without a sound system.
void PlayMenuMusic()
{
    if (cSndGroup* music = MusicGroup()) {
        cSndResourcePtr track;
        SetSoundByName(track, cName("track00menu"));
        music->Play(track, false);
    }
}

// Returns a reference into the "global" section, so assigning through it stores the value.
std::string& GlobalVariable(cPlayerState& state, const char* key)
{
    return state.variables[cName("global")][key];
}

// A missing state, section or key all count as false; a present value goes through StringToBool.
bool GlobalFlag(const char* key)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return false;
    auto section = state->variables.find(cName("global"));
    if (section == state->variables.end())
        return false;
    auto value = section->second.find(key);
    return value != section->second.end() && StringToBool(value->second);
}

// The extra game begun and not yet won (its win asks for a restart): its
// "play" goes on with it.
bool ExtraGameUnderWay()
{
    return GlobalFlag("extra_game") && !GlobalFlag("restart_extra_game");
}

// Both helpers accept null, so controls missing from the scene are skipped without error.
void BindClick(cGameObject* object, const cGameObject::HandlerPtr& handler)
{
    if (object)
        object->SetEventHandler(cName("on_click"), handler);
}

cGameObject* Child(cGameObject* page, const char* name)
{
    return page ? page->FindChild(cName(name)) : nullptr;
}

// The folder as the player's system writes it.
void ShowPathBox(const char* titleKey, const char* messageKey, const std::string& folder)
{
    MenuGame().ShowOkBox(MenuUtil::Text(titleKey),
        cExtrasMenu::PathMessage(messageKey, plat::ToNativePath(folder), GetHomeFolder()), {});
}

// An install that wrote nothing because a file could not be written.
void ShowWriteFailedBox(const std::string& nativePath)
{
    MenuGame().ShowOkBox(MenuUtil::Text("extras_write_failed_title"),
        cExtrasMenu::PathMessage("extras_write_failed_message", nativePath, GetHomeFolder()), {});
}

// Fills out with the named texture's bytes; false means the texture could not be read.
bool ReadTexture(const std::string& name, cMemoryStream& out)
{
    return ReadTextureBytes(cName(name), out);
}

// Whether a motion in the object's tree has a clip of that name.
bool HasSlide(const cGameObject* object, const cName& name)
{
    const auto* animator = dynamic_cast<const cMotionAnimator*>(object->GetMotion());
    if (const cGSceneMotion* motion = animator ? animator->GetMotion() : nullptr)
        for (const cGSceneAnimation& clip : cGScene::Slice(motion->scene->Animations(), motion->animations))
            if (clip.name == name)
                return true;
    // Searches depth-first over the object and all of its descendants, stopping at the first
    // match.
    for (const cGameObject* child : object->GetChildren())
        if (HasSlide(child, name))
            return true;
    return false;
}

cName Slide(int32_t position)
{
    // Slide(3) gives "move3". Slide n moves a gallery between positions n-1 and n, forwards going
    // right and reversed going left.
    return cName("move" + std::to_string(position));
}

} // namespace

const cName& cExtrasMenu::OnExitName()
{
    static const cName name("on_exit");
    return name;
}

// Gives the table's last position per gallery. Pages without a gallery get 0.
int32_t cExtrasMenu::LastPosition(int32_t page)
{
    switch (page) {
    case kScreensavers:
        return 2;
    case kWallpapers:
        return 7;
    case kConceptArt:
        return 25;
    case kBonus:
        return 3;
    default:
        return 0;
    }
}

std::string cExtrasMenu::BonusGame(int32_t position)
{
    static const char* const games[] = {
        "mgame_l02_lock_ce", "mgame_l05_dice_ce", "mgame_l07_skulls_ce", "mgame_l23_spider_ce"};
    // Out-of-range positions give an empty name, which OnPlayBonusGame ignores.
    return position >= 0 && position < 4 ? games[position] : "";
}

std::string cExtrasMenu::WallpaperTexture(int32_t position, int32_t screenWidth, int32_t screenHeight)
{
    // An aspect ratio above 1.5 picks the widescreen texture. At 1920x1080 the ratio is 1.78,
    // giving "wallpaper_2_16x9"; at 1024x768 it is 1.33, giving "_4x3". A zero height, as with no
    // window, also gives 4x3.
    const bool wide = screenHeight > 0 && double(screenWidth) / double(screenHeight) > 1.5;
    return "wallpaper_" + std::to_string(position) + (wide ? "_16x9" : "_4x3");
}

std::string cExtrasMenu::ScreensaverData(int32_t position)
{
    static const char* const data[] = {"screen_svr_1", "screen_svr_3", "screen_svr_2"};
    // Positions outside 0 to 2 give an empty name.
    return position >= 0 && position < 3 ? data[position] : "";
}

const char* cExtrasMenu::TrackName(int32_t track)
{
    static const char* const tracks[] = {"track00menu", "track01ispy", "track02ispy"};
    // kTrackButtons must not exceed the table's three entries.
    return track >= 0 && track < kTrackButtons ? tracks[track] : "";
}

std::u16string cExtrasMenu::PathMessage(const char* key, const std::string& nativePath, const std::string& home)
{
    // When the home folder is known, it is passed in native form. The callback puts the localized
    // text in front of the folder text it receives.
    const std::u16string start = MenuUtil::Text(key);
    return TextWithFolder(Utf8ToWide(nativePath), home.empty() ? u"" : Utf8ToWide(plat::ToNativePath(home)),
        [&](std::u16string_view shown) { return start + std::u16string(shown); });
}

cGameObject* cExtrasMenu::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cExtrasMenu(name, parent);
}

cExtrasMenu::Unlocks cExtrasMenu::CurrentUnlocks()
{
    // The flags are built in the order game, extras, extraUnderWay.
    return Unlocks{GlobalFlag("game_complete"), GlobalFlag("extra_game_complete"), ExtraGameUnderWay()};
}

// Reads the unlock flags once, at construction; the other constructor takes them as given.
cExtrasMenu::cExtrasMenu(const cName& name, cGameObject* parent) : cExtrasMenu(name, parent, CurrentUnlocks()) {}

cExtrasMenu::cExtrasMenu(const cName& name, cGameObject* parent, Unlocks unlocks)
    : cModalWindow(name, parent)
{
    // Declares "on_exit" so handlers can be bound to it; Hide fires it.
    EventSlot(OnExitName());
    LoadOwnScene();
    SetDeleteWhenClosed(true);
    // A null entry means the scene has no such page or tab. Later code checks for null or passes
    // the entry through the null-tolerant helpers.
    for (int32_t i = 0; i < kPageCount; ++i) {
        mPages[i] = FindChild(cName(kPageNames[i]));
        mTabs[i] = FindByMarker(cName(kPageNames[i]));
    }
    // Each gallery's reachable end is fixed once here, for the window's life.
    for (int32_t i = 0; i < kPageCount; ++i)
        mGalleryEnds[i] = GalleryEnd(i);
    if (cGameObject* music = mPages[kMusic]) {
        // Each track's progress bar is the "track" child of that track's "play_<i>" button.
        for (int32_t i = 0; i < 4; ++i)
            mTrackProgress[i] = music->FindChildByPath(cObjectPath("play_" + std::to_string(i) + "\\track"));
        for (int32_t i = 0; i < kTrackButtons; ++i)
            mTrackButtons[i] = music->FindChild(cName("play_" + std::to_string(i)));
    }
    if (cGameObject* back = FindChild(cName("menu_back")))
        mPageLock = back->FindChild(cName("locked"));
    mBonusLock = FindByMarker(cName("bonus_lock"));

    // One handler serves every locked control. It picks its message by whether the extra game page
    // is visible.
    const auto locked = MakeCallback(this, &cExtrasMenu::OnLockedClicked);
    BindClick(mBonusLock, locked);
    if (cGameObject* extra = mPages[kExtraGame]) {
        // Until the main game is won, the extra game's "button" and "play" only show the locked
        // box.
        if (!unlocks.game)
            BindLocked(extra, {"button", "play"});
        else
            BindClick(Child(extra, "play"), MakeCallback(this, &cExtrasMenu::OnPlayExtraGame));
        // Once won, the page says so instead of inviting to a case still
        // open, and whether "play" begins a new round or goes on with one.
        if (cGameObject* text = Child(extra, "extra_text"))
            text->SetVisible(!unlocks.extras);
        if (cGameObject* done = Child(extra, "extra_done"))
            done->SetVisible(unlocks.extras && !unlocks.extraUnderWay);
        if (cGameObject* round = Child(extra, "extra_round"))
            round->SetVisible(unlocks.extras && unlocks.extraUnderWay);
    }

    // Kept for ApplyPage, which needs it on every page change.
    mExtraGameComplete = unlocks.extras;
    // Until the extra game is won, every gallery, install, bonus and music control shows the
    // locked box instead of acting.
    if (!mExtraGameComplete) {
        BindLocked(mPages[kScreensavers], {"left", "right", "install", "button"});
        BindLocked(mPages[kWallpapers], {"left", "right", "install", "button"});
        BindLocked(mPages[kConceptArt], {"left", "right", "button"});
        BindLocked(mPages[kBonus], {"left", "right", "button", "play"});
        BindLocked(mPages[kMusic], {"button"});
        for (cGameObject* button : mTrackButtons)
            BindClick(button, locked);
    } else {
        // The music page is left out because it has no gallery.
        for (int32_t page : {kScreensavers, kWallpapers, kConceptArt, kBonus})
            BindGallery(page);
        BindClick(Child(mPages[kScreensavers], "install"), MakeCallback(this, &cExtrasMenu::InstallScreensaver));
        BindClick(Child(mPages[kWallpapers], "install"), MakeCallback(this, &cExtrasMenu::InstallWallpaper));
        BindClick(Child(mPages[kBonus], "play"), MakeCallback(this, &cExtrasMenu::OnPlayBonusGame));
        for (cGameObject* button : mTrackButtons)
            BindClick(button, MakeCallback(this, &cExtrasMenu::OnTrackButton));
    }

    // Every tab click goes to SelectPage, which maps the clicked object back to a page through
    // mTabs.
    for (const char* page : kPageNames)
        BindChildEvent(cName(page), cName("on_click"), MakeCallback(this, &cExtrasMenu::SelectPage));
    BindChildEvent(cName("back_to_menu"), cName("on_click"), MakeCallback(this, &cExtrasMenu::OnBackToMenu));
    // No track button starts out pushed.
    SetPushed(-1);
    // Opens on the extra game page, using the flags passed in rather than reading them again.
    ApplyPage(kExtraGame, unlocks.game);
}

cExtrasMenu::~cExtrasMenu()
{
    // Frees the track voice still held, if any.
    ReleaseVoice();
}

void cExtrasMenu::BindLocked(cGameObject* page, std::initializer_list<const char*> children)
{
    for (const char* name : children)
        BindClick(Child(page, name), MakeCallback(this, &cExtrasMenu::OnLockedClicked));
}

// A page that holds fewer items than its table slides only as far as its
// slides go; without any slide it keeps the table.
int32_t cExtrasMenu::GalleryEnd(int32_t page) const
{
    const cGameObject* root = GetPage(page);
    const int32_t last = LastPosition(page);
    // Slides are scanned upward from move2. With move1 to move4 present and a table end of 7, the
    // end stops at 4; with no move1, the table's 7 stands.
    if (!root || !HasSlide(root, Slide(1)))
        return last;
    int32_t end = 1;
    while (end < last && HasSlide(root, Slide(end + 1)))
        ++end;
    return end;
}

void cExtrasMenu::BindGallery(int32_t page)
{
    cGameObject* root = mPages[page];
    BindClick(Child(root, "left"),
        MakeFunctionCallback<void(cGameObject*)>([this, page](cGameObject*) { OnGalleryLeft(page); }));
    BindClick(Child(root, "right"),
        MakeFunctionCallback<void(cGameObject*)>([this, page](cGameObject*) { OnGalleryRight(page); }));
    UpdateArrows(page);
}

// An arrow that would lead nowhere is off, so it is drawn dimmed. Only for
// unlocked galleries: locked arrows answer with the box.
void cExtrasMenu::UpdateArrows(int32_t page)
{
    cGameObject* root = GetPage(page);
    // At position 0 of a gallery that ends at 4, left is off and right is on; at 4, right is off.
    if (cGameObject* left = Child(root, "left"))
        left->SetEnabled(mPositions[page] > 0);
    if (cGameObject* right = Child(root, "right"))
        right->SetEnabled(mPositions[page] < mGalleryEnds[page]);
}

void cExtrasMenu::Show()
{
    cWindow::Show();
}

void cExtrasMenu::Hide()
{
    cWindow::Hide();
    FireEvent(OnExitName());
}

int32_t cExtrasMenu::IndexOf(const std::array<cGameObject*, kPageCount>& list, cGameObject* object) const
{
    // A null object never matches, even where a list slot is null; -1 means not found.
    for (int32_t i = 0; i < kPageCount; ++i)
        if (object && list[i] == object)
            return i;
    return -1;
}

void cExtrasMenu::ShowPage(int32_t page)
{
    // Reads "game_complete" again on each call, so the lock follows the current state.
    ApplyPage(page, GlobalFlag("game_complete"));
}

void cExtrasMenu::ApplyPage(int32_t page, bool gameComplete)
{
    // SelectPage passes -1 for an unknown tab, and then nothing changes.
    if (page < 0)
        return;
    for (int32_t i = 0; i < kPageCount; ++i) {
        if (mPages[i])
            mPages[i]->SetVisible(i == page);
        if (mTabs[i])
            mTabs[i]->SetEnabled(i != page);
    }
    // The page lock shows on every page until the extra game is won. After that, and always on the
    // extra game page, it shows only while the main game is unfinished. The bonus lock follows the
    // page lock except on concept art.
    bool lockShown = true;
    if (mExtraGameComplete || page == kExtraGame)
        lockShown = !gameComplete;
    if (mPageLock)
        mPageLock->SetVisible(lockShown);
    if (mBonusLock)
        mBonusLock->SetVisible(lockShown && page != kConceptArt);
}

void cExtrasMenu::SelectPage(cGameObject* tab)
{
    const int32_t page = IndexOf(mTabs, tab);
    // The music page stops all music so its tracks can be heard; every other page restarts the
    // menu track.
    if (page == kMusic) {
        if (cSndGroup* music = MusicGroup())
            music->StopAll();
        ShowPage(kMusic);
        return;
    }
    PlayMenuMusic();
    ShowPage(page);
}

void cExtrasMenu::OnBackToMenu(cGameObject*)
{
    Hide();
    PlayMenuMusic();
}

void cExtrasMenu::OnLockedClicked(cGameObject*)
{
    // The extra game page is locked by the main game and the others by the extra game, so the
    // message follows the visible page.
    const bool extraPage = mPages[kExtraGame] && mPages[kExtraGame]->IsVisible();
    MenuGame().ShowOkBox(MenuUtil::Text(extraPage ? "game_nc_title" : "extra_nc_title"),
        MenuUtil::Text(extraPage ? "game_nc_message" : "extra_nc_message"), {});
}

void cExtrasMenu::OnGalleryLeft(int32_t page)
{
    cGameObject* root = GetPage(page);
    // Clicks are ignored while any animation plays, so slides never overlap and the position stays
    // in step with the picture.
    if (!root || root->GetAnimations().IsAnyPlaying() || mPositions[page] <= 0)
        return;
    // Going left from position 3 drops to 2 and plays move3 backwards from its end.
    --mPositions[page];
    const cName move = Slide(mPositions[page] + 1);
    cAnimationList& animations = root->GetAnimations();
    animations.Play(move);
    animations.SetReverse(move, true);
    animations.SetProgress(move, 1.0f);
    UpdateArrows(page);
}

void cExtrasMenu::OnGalleryRight(int32_t page)
{
    cGameObject* root = GetPage(page);
    if (!root || root->GetAnimations().IsAnyPlaying() || mPositions[page] >= mGalleryEnds[page])
        return;
    // Going right from position 2 plays move3 forwards and then moves to 3.
    const cName move = Slide(mPositions[page] + 1);
    cAnimationList& animations = root->GetAnimations();
    animations.Play(move);
    animations.SetReverse(move, false);
    ++mPositions[page];
    UpdateArrows(page);
}

void cExtrasMenu::SetPushed(int32_t track)
{
    // SetPushed(-1) clears every pushed marker.
    for (int32_t i = 0; i < kTrackButtons; ++i)
        if (cGameObject* pushed = mTrackButtons[i] ? mTrackButtons[i]->FindByMarker(cName("pushed")) : nullptr)
            pushed->SetVisible(i == track);
}

void cExtrasMenu::ReleaseVoice()
{
    if (!mMusicVoice)
        return;
    cSnd* snd = cSnd::Current();
    // Released while holding the device lock, like the other voice calls in this file.
    cSoundDeviceLock lock(snd ? snd->GetDevice() : nullptr);
    mMusicVoice->Release();
    mMusicVoice = nullptr;
}

void cExtrasMenu::OnTrackButton(cGameObject* button)
{
    int32_t track = -1;
    // A button not in mTrackButtons is ignored.
    for (int32_t i = 0; i < kTrackButtons; ++i)
        if (button && mTrackButtons[i] == button)
            track = i;
    if (track < 0)
        return;
    // Clicking the track that is already playing does nothing.
    if (track == mCurrentTrack && mMusicVoice)
        return;
    SetPushed(track);
    // The old voice is freed and its progress bar reset before the new track is set up, and
    // mCurrentTrack still names the old track at that point.
    if (mMusicVoice) {
        ReleaseVoice();
        if (cGameObject* progress = GetTrackProgress(mCurrentTrack))
            MenuUtil::SetInt(progress, cName("cur"), 0);
    }
    cSndGroup* music = MusicGroup();
    cSndResourcePtr sound;
    SetSoundByName(sound, cName(TrackName(track)));
    cSndVoice* voice = music && sound ? music->CreateVoice(sound) : nullptr;
    // A missing track or sound system leaves no track current and no button pushed.
    if (!voice) {
        ENGINE_REPORT(REPORT_ERROR, kSiteExtrasTrackMissing, "Extras: track '%s' cannot be played\n", TrackName(track));
        SetPushed(-1);
        mCurrentTrack = -1;
        return;
    }
    {
        // Voice settings are changed under the device lock, and the track is set to play once
        // without looping.
        cSoundDeviceLock lock(music->GetOwner()->GetDevice());
        voice->SetKept(true);
        voice->GetCursor().loop = false;
    }
    // Clears any fade flag left over from the previous track.
    mFading = false;
    voice->Play();
    mMusicVoice = voice;
    mCurrentTrack = track;
}

void cExtrasMenu::Update(float dt)
{
    cWindow::Update(dt);
    if (mCurrentTrack < 0 || !mMusicVoice)
        return;
    cSnd* snd = cSnd::Current();
    float position = 0.0f;
    bool playing = false;
    bool started = false;
    {
        cSoundDeviceLock lock(snd ? snd->GetDevice() : nullptr);
        // A fading voice still counts as playing, so the bar keeps moving until the fade ends.
        playing = mMusicVoice->IsPlaying() || mMusicVoice->GetState() == kVoiceFadingOut;
        // Separates a voice that has not yet begun from one that has finished, so a fresh voice is
        // not released on its first frame.
        started = mMusicVoice->GetState() != kVoiceNew;
        cSoundDecoder* decoder = mMusicVoice->GetDecoder();
        const cWaveFormat* format = decoder ? decoder->Format() : nullptr;
        // Seconds played are bytes played divided by bytes per second. For example, 882000 bytes
        // at 176400 bytes per second is 5.0 s.
        if (format && format->avgBytesPerSec > 0)
            position = float(mMusicVoice->GetCursor().playedBytes) / float(format->avgBytesPerSec);
    }
    cGameObject* progress = GetTrackProgress(mCurrentTrack);
    if (playing) {
        const float length = GetVoiceLength(mMusicVoice);
        if (length > 0.0f) {
            // The position is clamped to the length. At 30 s into a 120 s track, "cur" becomes 25.
            const float clamped = position < length ? position : length;
            if (progress)
                MenuUtil::SetInt(progress, cName("cur"), int32_t(100.0f * clamped / length));
            // Fades out once inside the last four seconds, for example from 116.5 s of a 120 s
            // track; mFading prevents repeated fades.
            if (!mFading && length - clamped < 4.0f) {
                mFading = true;
                cSoundDeviceLock lock(snd ? snd->GetDevice() : nullptr);
                mMusicVoice->FadeOut();
            }
        }
        return;
    }
    // Once the faded voice has stopped, the bar resets, the voice is freed and no button stays
    // pushed. mCurrentTrack is kept, so clicking that track again starts it anew.
    if (mFading && started) {
        if (progress)
            MenuUtil::SetInt(progress, cName("cur"), 0);
        ReleaseVoice();
        SetPushed(-1);
    }
}

void cExtrasMenu::OnPlayBonusGame(cGameObject*)
{
    // The bonus gallery's position picks the minigame. A failed start shows the not-available box.
    const std::string type = BonusGame(mPositions[kBonus]);
    if (!type.empty() && !MenuGame().RunMinigame(type))
        MenuGame().ShowOkBox(MenuUtil::Text("bonus_nc_title"), MenuUtil::Text("bonus_nc_message"), {});
}

void cExtrasMenu::OnPlayExtraGame(cGameObject*)
{
    // The exit handler is cleared before hiding, so the on_exit that Hide fires reaches no
    // handler.
    SetEventHandler(OnExitName(), {});
    Hide();
    cPlayerState* state = cPlayerState::Current();
    // A new extra-game round wipes the player state but keeps the diary pages, backs and current
    // page and both completion flags. It also empties the inventory and marks the extra game as
    // begun. A round already under way is resumed as it is.
    if (state && !ExtraGameUnderWay()) {
        const std::string gameComplete = GlobalVariable(*state, "game_complete");
        const std::string extraComplete = GlobalVariable(*state, "extra_game_complete");
        auto pages = state->diaryPages;
        auto backs = state->diaryBacks;
        const int32_t page = state->diaryPage;
        state->Clear();
        state->diaryPages = std::move(pages);
        state->diaryBacks = std::move(backs);
        state->diaryPage = page;
        GlobalVariable(*state, "game_complete") = gameComplete;
        GlobalVariable(*state, "extra_game_complete") = extraComplete;
        state->inventory.clear();
        GlobalVariable(*state, "extra_game") = "true";
        MenuGame().CallMainScript("onExtraGame");
    }
    MenuGame().StartGame(this);
}

void cExtrasMenu::InstallWallpaper(cGameObject*)
{
    // Tries the aspect-specific texture first, then the plain one; either way the file is written
    // under the plain name.
    const int32_t n = mPositions[kWallpapers];
    const cWin32Data* window = cWin32Data::Existing();
    const std::string name =
        WallpaperTexture(n, window ? window->GetScreenWidth() : 0, window ? window->GetScreenHeight() : 0);
    const std::string plain = "wallpaper_" + std::to_string(n);
    cMemoryStream bytes;
    if (!ReadTexture(name, bytes) && !ReadTexture(plain, bytes)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteExtrasWallpaperMissing, "Extras: no wallpaper '%s' or '%s'; nothing written\n",
            name.c_str(), plain.c_str());
        return;
    }
    std::string failed;
    // A non-empty folder means success. Otherwise a non-empty failed path names the file that
    // could not be written; with neither, nothing is shown.
    const std::string folder = SetDesktopWallpaper(plain, bytes, &failed);
    if (!folder.empty())
        ShowPathBox("wallpaper_path_title", "wallpaper_path_message", folder);
    else if (!failed.empty())
        ShowWriteFailedBox(failed);
}

void cExtrasMenu::InstallScreensaver(cGameObject*)
{
    const int32_t p = mPositions[kScreensavers];
    const std::string dataName = ScreensaverData(p);
    // Program names count from 1, so position 0 asks for "ce_screensaver_1" and falls back to the
    // shared "ce_screensaver".
    const std::string programName = "ce_screensaver_" + std::to_string(p + 1);
    cMemoryStream data, program;
    const bool haveData = ReadDataAccessorBytes(cName(dataName), data);
    const bool haveProgram =
        ReadDataAccessorBytes(cName(programName), program) || ReadDataAccessorBytes(cName("ce_screensaver"), program);
    if (!haveData || !haveProgram) {
        // Both parts must be present. The report names whichever part is missing, checking data
        // first.
        ENGINE_REPORT(REPORT_ERROR, kSiteExtrasScreensaverMissing,
            "Extras: screensaver %d has no %s ('%s'); nothing written\n", int(p), haveData ? "program" : "data",
            haveData ? programName.c_str() : dataName.c_str());
        return;
    }
    const cProfileManager* profiles = cProfileManager::Existing();
    // The install base is the product folder with "_scrnSvr" appended; without a profile manager
    // it is the suffix alone.
    const std::string base = (profiles ? profiles->GetProductFolder() : std::string()) + "_scrnSvr";
    std::string failed;
    // The leading :: calls the global installer, not this member of the same name.
    const std::string folder = ::InstallScreensaver(base, program, data, &failed);
    if (!folder.empty())
        ShowPathBox("screensaver_path_title", "screensaver_path_message", folder);
    else if (!failed.empty())
        ShowWriteFailedBox(failed);
}
