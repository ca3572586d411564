/*
 * Unit tests of the extras menu, run over a fixture scene. ExtrasScene writes a scene description
 * with six tabs, six pages, sliding gallery strips, music buttons and short WAV tracks, and each
 * fixture mounts it before a test opens a cExtrasMenu through Open. Open writes the two completion
 * flags into the player's global variables before it builds the menu, so the constructor sees
 * them; tests then fire on_click events at tabs and controls and step frames with rig.Idle.
 * FakeMenuServices records what the menu asks for: the boxes it opens and a text flow of scripts,
 * game starts and minigames. Derived fixtures add headless audio stepped by hand, a temporary
 * pictures folder for installs, and the main menu's loader-thread way into the extras; the last
 * test checks the demo's own scene and resources.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include "menus/MenuFixture.h"
#include "support/ShownFolders.h"
#include "ScopedCurrentFolder.h"
#include "cDSVoice.h"
#include "GfxImageDecoder.h"
#include "ImageFixtures.h"
#include "cDataAccessorResource.h"
#include "cDirectSound.h"
#include "cSceneLoaderBase.h"
#include "cSndVoice.h"
#include "cTextureResource.h"
#include "cWin32Data.h"
#include "menus/cExtrasMenu.h"

namespace ExtrasMenuTests {

namespace fs = std::filesystem;

namespace {

// Page names in the order the tests index them with cExtrasMenu's page constants, as in
// kPages[page] in traces. ExtrasScene also uses the index i for tab i's x position and its marker,
// so tab i and page i carry the same name.
const char* const kPages[] = {"screensavers", "wallpapers", "concept_art", "game_music", "extra_game", "bonus"};

// Texts the menu's boxes use. In these tests a box reads back as the key itself: Box() returns
// "extra_nc_title", and a message is the key followed by a path.
const std::vector<std::string> kExtrasKeys = {"game_nc_title", "game_nc_message", "extra_nc_title", "extra_nc_message",
    "wallpaper_path_title", "wallpaper_path_message", "screensaver_path_title", "screensaver_path_message",
    "extras_write_failed_title", "extras_write_failed_message", "bonus_nc_title", "bonus_nc_message"};

// A page object without a marker (the tabs carry the page names as
// markers), placed off the tabs' row.
SceneFixtureNode& Page(MenuScene& s, const std::string& name)
{
    // Appended under the scene root, so right after this call the root's last child is this page;
    // ExtrasScene relies on that to add the page's controls.
    SceneFixtureNode& page = SceneDescFixture::Object(s.f.root, "object", name);
    return page;
}

// "menu_extra": six tabs along the top, the six pages with their controls,
// "menu_back\locked", "bonus_lock" and "back_to_menu". Each gallery page
// slides a child "strip" whose motion has the clips move1 .. move25 of
// 0.5 s. The music page has play_0 .. play_2 (each a track slider and a
// "pushed" mark) and play_3's slider. Tracks last `trackSeconds` at 8 kHz,
// 8-bit mono. The concept-art strip may slide less far: `artSlides` clips.
SceneDescFixture ExtrasScene(float trackSeconds, int artSlides = 25)
{
    // Top object named "menu_extra", the name the tests pass to cExtrasMenu and to MountFolder.
    MenuScene s("menu_extra");
    // Twenty-five clips, move1 to move25, each 0.5 s long. That is why tests wait 0.6 s with
    // rig.Idle before they count a slide as finished.
    std::vector<SceneDescFixture::Clip> clips;
    for (int i = 1; i <= 25; ++i)
        clips.push_back({"move" + std::to_string(i), 0, 1, 0.5f});
    // All 25 clips go to "slide"; the same list, cut down on the next line, becomes "slide_art".
    SceneDescFixture::AddMotion(s.f.GScene("mn_models"), "slide", {0, 1}, {}, {}, {}, {}, clips);
    // With artSlides = 4 only move1 to move4 remain, so the concept-art strip has four slides and
    // its gallery ends at position 4 (ShortArtTest).
    clips.resize(size_t(artSlides));
    SceneDescFixture::AddMotion(s.f.GScene("mn_models"), "slide_art", {0, 1}, {}, {}, {}, {}, clips);
    // Tabs sit 40 units apart on y = 170, at x = 0, 40, ..., 200. Each tab's marker is its page's
    // name, which is how a tab and its page are paired.
    for (int i = 0; i < 6; ++i) {
        SceneFixtureNode& tab = s.Add("button", std::string("tab_") + kPages[i], 40.0f * float(i), 170);
        tab.marker = kPages[i];
    }
    for (const char* name : kPages) {
        // The page is the root's last child from here on, which is why the controls below go to
        // s.f.root.children.back().
        SceneFixtureNode& page = Page(s, name);
        const std::string n = name;
        // Only these four pages get a sliding strip with left and right arrows; the extra-game and
        // music pages have none.
        const bool gallery = n == "screensavers" || n == "wallpapers" || n == "concept_art" || n == "bonus";
        if (gallery) {
            SceneFixtureNode& strip = SceneDescFixture::Object(page, "object", "strip");
            // Only concept art takes the motion whose clip count follows artSlides; the other
            // galleries keep all 25 clips.
            SceneDescFixture::Set(strip, "motion", "mn_models", n == "concept_art" ? "slide_art" : "slide");
            s.Add(s.f.root.children.back(), "button", "left");
            s.Add(s.f.root.children.back(), "button", "right");
        }
        // Each page gets a plain child named "button". TabsChangeThePageAndTheMusic passes the
        // music page's one to SelectPage as an object that is not a tab.
        s.Add(s.f.root.children.back(), "button", "button");
        if (n == "screensavers" || n == "wallpapers")
            s.Add(s.f.root.children.back(), "button", "install");
        if (n == "bonus" || n == "extra_game")
            s.Add(s.f.root.children.back(), "button", "play");
        if (n == "extra_game") {
            // The three texts of which the menu shows one, matching the player's progress in the
            // extra game.
            for (const char* text : {"extra_text", "extra_done", "extra_round"})
                SceneDescFixture::Object(s.f.root.children.back(), "object", text);
        }
        if (n == "game_music") {
            // Four play buttons, play_0 to play_3, each holding a "track" slider with a knob. Only
            // the first three get a "pushed" mark.
            for (int i = 0; i < 4; ++i) {
                SceneFixtureNode& button = s.Add(s.f.root.children.back(), "button", "play_" + std::to_string(i));
                SceneFixtureNode& track = s.Add(button, "slider", "track", 0, 0, "track");
                SceneFixtureNode& knob = SceneDescFixture::Object(track, "geometry", "knob");
                SceneDescFixture::Set(knob, "model", "mn_models", "knob");
                SceneDescFixture::Set(knob, "object", "button");
                if (i < 3)
                    SceneDescFixture::Object(s.f.root.children.back().children.back(), "object", "pushed").marker =
                        "pushed";
            }
        }
    }
    // The lock objects sit on the root, not on any page.
    SceneFixtureNode& back = SceneDescFixture::Object(s.f.root, "object", "menu_back");
    SceneDescFixture::Object(back, "object", "locked");
    s.Add("button", "bonus_lock");
    s.Add("button", "back_to_menu");
    // Sample count of one track: 10 s × 8000 = 80000 frames for ExtrasTest, and 8000 for
    // MainMenuExtrasTest's 1 s tracks.
    const uint32_t frames = uint32_t(trackSeconds * 8000.0f);
    // Three WAV resources named as the menu looks them up, each a PCM ramp at 8 kHz, 8-bit, one
    // channel.
    for (const char* track : {"track00menu", "track01ispy", "track02ispy"})
        s.f.files.push_back({track, "wav", "sound", WriteWavFixture(1, 8000, 8, PcmRamp(frames, 1, 8))});
    return s.f;
}

// Opens a cExtrasMenu over the fixture scene and gives short helpers for clicking controls,
// switching tabs and reading the boxes that open.
struct ExtrasTest : ::testing::Test
{
    // Records the boxes the menu opens and the flow text of its scripts, game starts and
    // minigames; tests drain that text with TakeFlow.
    FakeMenuServices services;
    MenuProfiles profiles;
    WidgetRig rig;
    // Owned by the test: Open sets it and TearDown deletes it. Tests that open a second menu
    // delete the first one before calling Open again.
    cExtrasMenu* extras = nullptr;
    // Read by SetUp when it builds the scene. A derived fixture changes it in its constructor,
    // which runs before SetUp.
    int artSlides = 25;

    void SetUp() override
    {
        LoadMenuTexts(kExtrasKeys);
        ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
        // Mounted before any test calls Open, so the menu's constructor finds its scene under
        // "menu_extra".
        rig.MountFolder(ExtrasScene(10.0f, artSlides), "menu_extra");
    }
    void TearDown() override
    {
        delete extras;
        // Clears the music group so voices a test started do not outlive the menu into the next
        // test.
        rig.snd->GetMusicGroup().Clear();
    }
    // Looked up every time because cPlayerState::Clear between cases empties the variables.
    static std::string& Global(const char* key) { return cPlayerState::Current()->variables[cName("global")][key]; }
    void Open(const char* gameComplete, const char* extraComplete)
    {
        // Flags are set before the menu is built, since the constructor reads them to choose the
        // locks and the extra-game text.
        Global("game_complete") = gameComplete;
        Global("extra_game_complete") = extraComplete;
        extras = new cExtrasMenu(cName("menu_extra"), cGameScene::Instance()->GetCamera());
        extras->Show();
        // One frame after Show, so the window has taken its first state before the test checks
        // visibility.
        rig.Idle();
    }
    cGameObject* Control(int page, const char* name) { return extras->GetPage(page)->FindChild(cName(name)); }
    // Fires the click event directly rather than a mouse click, so hit testing and placement play
    // no part.
    void Press(int page, const char* name) { Control(page, name)->FireEvent(cName("on_click")); }
    void Tab(int page) { extras->GetTab(page)->FireEvent(cName("on_click")); }
    // Reports a box only once: it returns the last box's title and clears services.open, and
    // returns "" when no box opened since the previous call.
    std::string Box()
    {
        if (!services.open)
            return "";
        services.open = false;
        return Utf16ToUtf8(services.Last().title);
    }
    // True while any animation of the page plays, which here means its strip is still sliding.
    bool Sliding(int page) { return extras->GetPage(page)->GetAnimations().IsAnyPlaying(); }
};

// Which locks show and which box answers, for each pair of the two flags.
TEST_F(ExtrasTest, TheTwoCompletionFlagsDecideTheLocks)
{
    struct Case
    {
        const char* game;
        const char* extra;
        // True when the page lock shows on the extra-game page.
        bool extraPageLock; // the page lock on the extra-game page
        bool galleryLock; // the page lock on the wallpapers page
        bool bonusLockOnArt; // the bonus lock on the concept-art page
        // "" means Play started the game instead of answering with a box.
        const char* playBox; // the box "play" of the extra game shows
        const char* rightBox; // the box a wallpaper arrow shows
    };
    for (const Case& c :
        {Case{"false", "false", true, true, false, "game_nc_title", "extra_nc_title"},
            Case{"true", "false", false, true, false, "", "extra_nc_title"},
            Case{"1", "true", false, false, false, "", ""}, Case{"yes", "1", true, true, false, "game_nc_title", ""}}) {
        // Each case is named by its two flag values, e.g. "yes/1".
        SCOPED_TRACE(std::string(c.game) + "/" + c.extra);
        services.flow.clear();
        // Clear resets the player state, so variables set in an earlier case do not reach this
        // one.
        cPlayerState::Current()->Clear();
        Open(c.game, c.extra);
        EXPECT_TRUE(extras->GetPage(cExtrasMenu::kExtraGame)->IsVisible()) << "opens on the extra game";
        EXPECT_FALSE(extras->GetPage(cExtrasMenu::kBonus)->IsVisible());
        // The tab of the page on show is disabled; only the other tabs can be clicked.
        EXPECT_FALSE(extras->GetTab(cExtrasMenu::kExtraGame)->IsEnabled());
        EXPECT_EQ(extras->GetPageLock()->IsVisible(), c.extraPageLock);
        Press(cExtrasMenu::kExtraGame, "play");
        EXPECT_EQ(Box(), c.playBox);
        // No box means Play sent the menu away into the extra game. The flow shows the script and
        // the start, and the menu is rebuilt so the gallery checks below run on a fresh, shown
        // menu.
        if (!*c.playBox) {
            EXPECT_EQ(services.TakeFlow(), "script:onExtraGame start_game");
            delete extras;
            Open(c.game, c.extra);
        }
        Tab(cExtrasMenu::kWallpapers);
        EXPECT_EQ(extras->GetPageLock()->IsVisible(), c.galleryLock);
        EXPECT_EQ(extras->GetBonusLock()->IsVisible(), c.galleryLock);
        Press(cExtrasMenu::kWallpapers, "right");
        EXPECT_EQ(Box(), c.rightBox);
        // A box blocks the slide: the position stays at 0 when the arrow answered with a box and
        // moves to 1 otherwise.
        EXPECT_EQ(extras->GetPosition(cExtrasMenu::kWallpapers), *c.rightBox ? 0 : 1);
        Tab(cExtrasMenu::kConceptArt);
        EXPECT_EQ(extras->GetBonusLock()->IsVisible(), c.bonusLockOnArt);
        EXPECT_EQ(extras->GetPageLock()->IsVisible(), c.galleryLock);
        delete extras;
        extras = nullptr;
    }
}

// The extra-game page says what its "play" does: a case waits until the
// extra game is won; then the case is solved and "play" begins it afresh,
// or, while a new round of it is under way, goes on with that round.
TEST_F(ExtrasTest, TheExtraGamesPageSaysWhatPlayDoes)
{
    struct Case
    {
        const char* what;
        const char* game;
        const char* extra;
        const char* started; // "extra_game"
        const char* restart; // "restart_extra_game", set by the win
        const char* shown;
        const char* flow; // what "play" does
    };
    // Flow of a fresh start: the onExtraGame script runs, then the game starts. A bare
    // "start_game" continues a round that is already under way.
    const char* const begins = "script:onExtraGame start_game";
    for (const Case& c : {Case{"the story not finished", "false", "false", "", "", "extra_text", ""},
             Case{"the extra game not begun", "true", "false", "", "", "extra_text", begins},
             Case{"the extra game under way", "true", "false", "true", "", "extra_text", "start_game"},
             Case{"the extra game just won", "true", "true", "true", "true", "extra_done", begins},
             Case{"won, then the story begun again", "true", "true", "", "", "extra_done", begins},
             Case{"won, and a new round under way", "true", "true", "true", "", "extra_round", "start_game"}}) {
        SCOPED_TRACE(c.what);
        cPlayerState::Current()->Clear();
        services.flow.clear();
        // These two variables are set before Open, while the flags come in through Open. Together
        // they select one of the three texts.
        Global("extra_game") = c.started;
        Global("restart_extra_game") = c.restart;
        Open(c.game, c.extra);
        for (const char* text : {"extra_text", "extra_done", "extra_round"}) {
            const cGameObject* object = Control(cExtrasMenu::kExtraGame, text);
            ASSERT_NE(object, nullptr) << text;
            // Exactly one of the three texts is visible: the one named in the case's shown column.
            EXPECT_EQ(object->IsVisible(), std::string(text) == c.shown) << text;
        }
        Press(cExtrasMenu::kExtraGame, "play");
        EXPECT_EQ(services.TakeFlow(), c.flow);
        // Drains any open box, such as the one in the unfinished-story case, so it cannot show up
        // in the next case's check.
        Box();
        delete extras;
        extras = nullptr;
    }
}

// Each arrow click moves one position and plays one strip clip; clicks while a clip plays are
// ignored; positions are clamped to 0..LastPosition; and each page keeps its own position.
TEST_F(ExtrasTest, GalleriesSlideOnePositionAtATimeWithinTheirRange)
{
    Open("true", "true");
    Tab(cExtrasMenu::kScreensavers);
    // At position 0 a left click neither moves nor starts a clip.
    Press(cExtrasMenu::kScreensavers, "left");
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kScreensavers), 0) << "nothing left of the first";
    EXPECT_FALSE(Sliding(cExtrasMenu::kScreensavers));

    Press(cExtrasMenu::kScreensavers, "right");
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kScreensavers), 1);
    // The move from position 0 to 1 plays clip move1: moving right from position p plays
    // move(p+1).
    EXPECT_TRUE(extras->GetPage(cExtrasMenu::kScreensavers)->GetAnimations().IsPlaying(cName("move1")));
    Press(cExtrasMenu::kScreensavers, "right");
    Press(cExtrasMenu::kScreensavers, "left");
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kScreensavers), 1) << "clicks during a slide are ignored";
    // 0.6 s outlasts the 0.5 s clip, so the slide has ended and arrows respond again.
    rig.Idle(0.6f);
    EXPECT_FALSE(Sliding(cExtrasMenu::kScreensavers));
    Press(cExtrasMenu::kScreensavers, "right");
    rig.Idle(0.6f);
    // Clicked at position 2, the last screensaver: position and strip stay where they are.
    Press(cExtrasMenu::kScreensavers, "right");
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kScreensavers), 2) << "2 is the last screensaver";
    EXPECT_FALSE(Sliding(cExtrasMenu::kScreensavers));

    // Left plays the animation between the two positions backwards.
    Press(cExtrasMenu::kScreensavers, "left");
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kScreensavers), 1);
    cAnimationList& slides = extras->GetPage(cExtrasMenu::kScreensavers)->GetAnimations();
    EXPECT_TRUE(slides.IsPlaying(cName("move2")));
    // Played backwards, the clip starts near its end, so progress just after the left click is
    // above 0.9.
    EXPECT_GT(slides.GetProgress(cName("move2")), 0.9f) << "from its end";
    cGameObject* strip = Control(cExtrasMenu::kScreensavers, "strip");
    EXPECT_TRUE(strip->GetMotion()->HasState(cAnimation::kStateReverse));

    // Each page keeps its own position.
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kWallpapers), 0);
    // Last positions by page index: screensavers 2, wallpapers 7, concept art 25, music 0, extra
    // game 0, bonus 3. The vector's order relies on the page constants being 0 to 5 in kPages
    // order.
    for (int page : {cExtrasMenu::kScreensavers, cExtrasMenu::kWallpapers, cExtrasMenu::kConceptArt,
             cExtrasMenu::kMusic, cExtrasMenu::kExtraGame, cExtrasMenu::kBonus})
        EXPECT_EQ(cExtrasMenu::LastPosition(page), std::vector<int>({2, 7, 25, 0, 0, 3})[size_t(page)]);
}

// An arrow that would lead nowhere is off (drawn dimmed) on every gallery:
// "left" at the first position, "right" at the last. Locked, both stay on:
// they answer with the box that says what is still to finish.
TEST_F(ExtrasTest, AnArrowThatLeadsNowhereIsOff)
{
    // Encodes the arrow states as two letters: "L" or "-" for left, then "R" or "-" for right. For
    // example, "-R" means left is off and right is on.
    const auto arrows = [&](int page) {
        return std::string(Control(page, "left")->IsEnabled() ? "L" : "-") +
               (Control(page, "right")->IsEnabled() ? "R" : "-");
    };
    // Both flags true: nothing is locked, so the arrows follow the position alone.
    Open("true", "true");
    for (int page :
        {cExtrasMenu::kScreensavers, cExtrasMenu::kWallpapers, cExtrasMenu::kConceptArt, cExtrasMenu::kBonus}) {
        SCOPED_TRACE(kPages[page]);
        Tab(page);
        const int last = cExtrasMenu::LastPosition(page);
        EXPECT_EQ(arrows(page), "-R") << "on the first";
        // Steps right up to the last position, letting each 0.5 s slide finish. "LR" is expected
        // in between and "L-" at the end, e.g. at p = 2 of the screensavers.
        for (int p = 1; p <= last; ++p) {
            Press(page, "right");
            rig.Idle(0.6f);
            ASSERT_EQ(extras->GetPosition(page), p);
            EXPECT_EQ(arrows(page), p < last ? "LR" : "L-") << p;
        }
        Press(page, "left");
        // Right turns back on as soon as the left click moves the position, before the slide has
        // finished.
        EXPECT_EQ(arrows(page), "LR") << "back from the last";
        rig.Idle(0.6f);
    }
    delete extras;

    // Story finished but extra game not won: every gallery is locked. Both arrows stay on, and a
    // click answers with the extra_nc box without moving.
    Open("true", "false");
    for (int page :
        {cExtrasMenu::kScreensavers, cExtrasMenu::kWallpapers, cExtrasMenu::kConceptArt, cExtrasMenu::kBonus}) {
        Tab(page);
        EXPECT_EQ(arrows(page), "LR") << kPages[page];
        Press(page, "left");
        EXPECT_EQ(Box(), "extra_nc_title") << kPages[page];
    }
}

// A page whose slides stop before its table's end (the demo's concept art
// has four sketches and a last page saying more are in the full game):
// "right" is off where no slide leads on, and does nothing there.
struct ShortArtTest : ExtrasTest
{
    // Set in the constructor because the fixture's SetUp reads artSlides to build the scene, and
    // SetUp runs after construction.
    ShortArtTest() { artSlides = 4; }
};

TEST_F(ShortArtTest, AGalleryEndsWhereItsSlidesEnd)
{
    Open("true", "true");
    Tab(cExtrasMenu::kConceptArt);
    // The gallery's end comes from the strip's four clips, not from LastPosition's 25 for concept
    // art.
    EXPECT_EQ(extras->GetGalleryEnd(cExtrasMenu::kConceptArt), 4);
    EXPECT_EQ(extras->GetGalleryEnd(cExtrasMenu::kWallpapers), 7) << "the others keep their tables";
    for (int p = 1; p <= 4; ++p) {
        EXPECT_TRUE(Control(cExtrasMenu::kConceptArt, "right")->IsEnabled()) << p;
        Press(cExtrasMenu::kConceptArt, "right");
        rig.Idle(0.6f);
    }
    EXPECT_FALSE(Control(cExtrasMenu::kConceptArt, "right")->IsEnabled()) << "on the last page";
    EXPECT_TRUE(Control(cExtrasMenu::kConceptArt, "left")->IsEnabled());
    // Right at the end does nothing: the position stays 4 and no clip starts.
    Press(cExtrasMenu::kConceptArt, "right");
    EXPECT_EQ(extras->GetPosition(cExtrasMenu::kConceptArt), 4);
    EXPECT_FALSE(Sliding(cExtrasMenu::kConceptArt));
    Press(cExtrasMenu::kConceptArt, "left");
    // Left from position 4 plays move4, the clip between 3 and 4, backwards.
    EXPECT_TRUE(extras->GetPage(cExtrasMenu::kConceptArt)->GetAnimations().IsPlaying(cName("move4")));
    EXPECT_TRUE(Control(cExtrasMenu::kConceptArt, "right")->IsEnabled());
}

TEST_F(ExtrasTest, TabsChangeThePageAndTheMusic)
{
    Open("true", "true");
    cSndResourcePtr menuMusic;
    // Menu music resource, kept so the test can compare what the music group plays with it.
    SetSoundByName(menuMusic, cName("track00menu"));
    Tab(cExtrasMenu::kBonus);
    EXPECT_TRUE(extras->GetPage(cExtrasMenu::kBonus)->IsVisible());
    EXPECT_FALSE(extras->GetPage(cExtrasMenu::kExtraGame)->IsVisible());
    EXPECT_FALSE(extras->GetTab(cExtrasMenu::kBonus)->IsEnabled());
    EXPECT_TRUE(extras->GetTab(cExtrasMenu::kExtraGame)->IsEnabled());
    // The bonus tab leaves the menu music playing.
    EXPECT_TRUE(rig.snd->GetMusicGroup().IsPlaying(menuMusic));
    Tab(cExtrasMenu::kMusic);
    // On the music tab the newest music voice is fading out, which clears the way for the tracks.
    EXPECT_EQ(rig.snd->GetMusicGroup().GetVoices().back()->GetState(), kVoiceFadingOut) << "the music tab fades out";
    EXPECT_TRUE(extras->GetPage(cExtrasMenu::kMusic)->IsVisible());

    // An object that is not a tab plays the menu music and keeps the page.
    extras->SelectPage(Control(cExtrasMenu::kMusic, "button"));
    EXPECT_TRUE(extras->GetPage(cExtrasMenu::kMusic)->IsVisible());
    // The voice added last is the menu music again, not fading.
    cSndVoice* newest = rig.snd->GetMusicGroup().GetVoices().back().get();
    EXPECT_EQ(newest->GetResource(), menuMusic.Get());
    EXPECT_NE(newest->GetState(), kVoiceFadingOut);
}

// The silent output plays only as far as the test moves it.
struct TrackTest : ExtrasTest
{
    // The headless output under cDirectSound; it moves on only when Advance is called.
    plat::HeadlessAudioDevice* Output()
    {
        auto* device = static_cast<cDirectSound*>(rig.snd->GetDevice());
        return static_cast<plat::HeadlessAudioDevice*>(device->GetOutput());
    }
    // Steps audio and frames together in 0.1 s steps: int(seconds × 10 + 0.5) steps, e.g. 3.5 s
    // gives 35. Each step advances the device, refills buffers, updates the sound system and idles
    // one frame.
    void PlayFor(float seconds)
    {
        // Fades move at most 0.1 s an update.
        for (int i = 0; i < int(seconds * 10.0f + 0.5f); ++i) {
            Output()->Advance(0.1);
            rig.snd->RefillPass();
            rig.snd->Update(0.1f);
            rig.Idle(0.1f);
        }
    }
    int Progress(int track)
    {
        int32_t v = -1;
        // Reads the track slider's "cur" property; it stays -1 if the read does not set it.
        extras->GetTrackProgress(track)->GetProperties().Get(cName("cur"))->GetI32(v);
        return v;
    }
    // A track's button shows its "pushed" mark while that track is the one playing.
    bool Pushed(int track) { return extras->GetTrackButton(track)->FindByMarker(cName("pushed"))->IsVisible(); }
    void Play(int track) { extras->GetTrackButton(track)->FireEvent(cName("on_click")); }
};

TEST_F(TrackTest, ATrackPlaysOnceFadesOverItsLastSecondsAndReturnsToRest)
{
    Open("true", "true");
    Tab(cExtrasMenu::kMusic);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Pushed(i));
    Play(1);
    EXPECT_TRUE(Pushed(1));
    EXPECT_FALSE(Pushed(0));
    cSndVoice* voice = extras->GetMusicVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->GetCursor().loop) << "played once";

    PlayFor(3.0f);
    // On a 10 s track, progress after 3 s is about 30, and after 6.5 s about 65 (checked below).
    EXPECT_NEAR(Progress(1), 30, 3);
    EXPECT_FALSE(extras->IsFading());
    PlayFor(3.5f);
    EXPECT_NEAR(Progress(1), 65, 3);
    // At 6.5 s, 3.5 s remain, which is under the 4 s the test names, so the fade has begun.
    EXPECT_TRUE(extras->IsFading()) << "less than 4 s left";
    EXPECT_EQ(voice->GetState(), kVoiceFadingOut);
    EXPECT_TRUE(Pushed(1));

    // At 8.5 s in total the fade has ended the voice: progress returns to 0, the menu holds no
    // voice and the mark is off.
    PlayFor(2.0f);
    EXPECT_EQ(Progress(1), 0);
    EXPECT_EQ(extras->GetMusicVoice(), nullptr);
    EXPECT_FALSE(Pushed(1));
}

TEST_F(TrackTest, AnotherTrackReplacesThePlayingOneAndTheSameOneKeepsPlaying)
{
    Open("true", "true");
    Tab(cExtrasMenu::kMusic);
    Play(0);
    PlayFor(2.0f);
    cSndVoice* first = extras->GetMusicVoice();
    // Clicking the track that is already playing keeps the same voice and its progress.
    Play(0);
    EXPECT_EQ(extras->GetMusicVoice(), first) << "clicking the playing track does nothing";
    EXPECT_GT(Progress(0), 0);

    // Switching to track 2 resets track 0's progress and moves the pushed mark.
    Play(2);
    EXPECT_EQ(Progress(0), 0);
    EXPECT_EQ(extras->GetCurrentTrack(), 2);
    EXPECT_TRUE(Pushed(2));
    EXPECT_FALSE(Pushed(0));
    EXPECT_NE(extras->GetMusicVoice(), first);
    // A zero-length update gives the sound system a pass in which it can drop the replaced voice
    // before the voices are counted.
    rig.snd->Update(0.0f);
    size_t voices = rig.snd->GetMusicGroup().GetVoiceCount();
    EXPECT_EQ(voices, 1u) << "the replaced voice is let go";

    // Locked, the track buttons answer with the box instead.
    delete extras;
    extras = nullptr;
    // Extra game not won: the track buttons are locked and start no voice.
    Open("true", "false");
    Tab(cExtrasMenu::kMusic);
    Play(0);
    EXPECT_EQ(Box(), "extra_nc_title");
    EXPECT_EQ(extras->GetMusicVoice(), nullptr);
}

TEST_F(ExtrasTest, TheExtraGameKeepsTheDiaryAndTheFlagsAndCallsItsScript)
{
    Open("true", "false");
    cPlayerState* state = cPlayerState::Current();
    // Player state set before Play, so the test can see what starting the extra game keeps and
    // what it resets.
    state->diaryPages = {"page_1", "page_2"};
    state->diaryBacks = {{"page_1", "back_a"}};
    state->inventory = {{"key", 1}};
    state->currentLocation = "l05_tower";
    Global("custom") = "kept?";
    // Records on_exit events from the menu; none is expected, since going into the game is not a
    // return to the menu.
    rig.Watch(extras, {"on_exit"});
    Press(cExtrasMenu::kExtraGame, "play");
    EXPECT_EQ(services.TakeFlow(), "script:onExtraGame start_game") << "the script runs before the game starts";
    EXPECT_EQ(rig.TakeLog(), "") << "leaving for the extra game does not return to the menu";
    EXPECT_EQ(extras->GetState(), cWindow::kDisappearing);

    EXPECT_EQ(state->diaryPages, (std::vector<std::string>{"page_1", "page_2"}));
    EXPECT_EQ(state->diaryBacks.size(), 1u);
    EXPECT_TRUE(state->inventory.empty());
    // Location reset to a default-constructed cPlayerState's value.
    EXPECT_EQ(state->currentLocation, cPlayerState().currentLocation);
    EXPECT_EQ(Global("game_complete"), "true");
    EXPECT_EQ(Global("extra_game_complete"), "false");
    EXPECT_EQ(Global("extra_game"), "true");
    // A global that is not one of the game's flags is dropped when the extra game starts.
    EXPECT_EQ(state->variables[cName("global")].count("custom"), 0u);
    delete extras;
    extras = nullptr;

    // Started before: it continues, unless a restart is asked for.
    state->inventory = {{"coin", 2}};
    Open("true", "false");
    Press(cExtrasMenu::kExtraGame, "play");
    EXPECT_EQ(services.TakeFlow(), "start_game");
    EXPECT_EQ(state->inventory.size(), 1u);
    delete extras;
    extras = nullptr;
    // With a restart asked for, Play runs the script again and the inventory is cleared, even
    // though extra_game is set.
    Global("restart_extra_game") = "true";
    Open("true", "false");
    Press(cExtrasMenu::kExtraGame, "play");
    EXPECT_EQ(services.TakeFlow(), "script:onExtraGame start_game");
    EXPECT_TRUE(state->inventory.empty());
}

// A bonus type the game cannot create says so in a box; one it starts says
// nothing.
TEST_F(ExtrasTest, BonusPlayStartsTheMinigameOfItsPositionAndBackReturnsToTheMenu)
{
    Open("true", "true");
    rig.Watch(extras, {"on_exit"});
    // The fake services refuse to create this minigame, so the bonus at position 1 cannot start.
    services.missingMinigames = {"mgame_l05_dice_ce"};
    Tab(cExtrasMenu::kBonus);
    Press(cExtrasMenu::kBonus, "play");
    // Position 0's minigame starts without a box.
    EXPECT_EQ(Box(), "");
    Press(cExtrasMenu::kBonus, "right");
    rig.Idle(0.6f);
    Press(cExtrasMenu::kBonus, "play");
    // Both starts are tried and show in the flow; only the second answers with the bonus_nc box.
    EXPECT_EQ(services.TakeFlow(), "minigame:mgame_l02_lock_ce minigame:mgame_l05_dice_ce");
    EXPECT_EQ(Box(), "bonus_nc_title");
    EXPECT_EQ(Utf16ToUtf8(services.Last().message), "bonus_nc_message");
    // Back is looked up by its marker; it raises on_exit and the menu starts to disappear.
    extras->FindByMarker(cName("back_to_menu"))->FireEvent(cName("on_click"));
    EXPECT_EQ(rig.TakeLog(), "menu_extra:on_exit");
    EXPECT_EQ(extras->GetState(), cWindow::kDisappearing);
}

// The mounted wallpaper pictures (PNG files, as the demo's), one colour each.
const std::pair<const char*, uint32_t> kWallpaperColours[] = {
    {"wallpaper_0_16x9", 0xFFC02010u}, {"wallpaper_0_4x3", 0xFF20C010u}, {"wallpaper_1", 0xFF1020C0u}};

// Installation into a pictures folder of the test's own.
struct InstallTest : ExtrasTest
{
    // Built before env on the next line, since env reads this folder's path. Member order fixes
    // the order of construction.
    TempFolder pictures;
    // Points the pictures folder at the temporary one for the fixture's lifetime, so installs land
    // there.
    ScopedEnv env{"XDG_PICTURES_DIR", pictures.Path().c_str()};

    // Wallpapers 0 (both sizes), 1 (plain only), screensaver data 1 to 3,
    // programs 1 and 3 and the fallback.
    void MountResources(bool withData = true)
    {
        SceneDescFixture f;
        f.sceneName = "extras_resources";
        for (const auto& [name, colour] : kWallpaperColours)
            f.files.push_back({name, "png", "texture", ImageFixtures::Png(std::vector<uint32_t>(4, colour), 2, 2)});
        if (withData)
            for (const char* name : {"screen_svr_1", "screen_svr_2", "screen_svr_3"})
                f.files.push_back({name, "dat", "data_accessor", std::string("DATA:") + name});
        for (const char* name : {"ce_screensaver_1", "ce_screensaver_3", "ce_screensaver"})
            f.files.push_back({name, "dat", "data_accessor", std::string("MZ:") + name});
        rig.MountFolder(f, "extras_resources");
    }
    // The picture a written wallpaper holds: its name among the mounted
    // ones when it is a BMP of that picture's colour.
    std::string Wallpaper(const char* file) const
    {
        // Decodes the written file. Anything that is not a BMP gives "no BMP"; a BMP whose pixels
        // match no colour gives "another picture".
        const std::string bytes = pictures.Read(file);
        plat::GfxDecodedImage image;
        if (plat::GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image) !=
                plat::GFX_OK ||
            image.fileFormat != plat::GFXIFF_BMP)
            return "no BMP";
        for (const auto& [name, colour] : kWallpaperColours)
            if (image.argb == std::vector<uint32_t>(4, colour))
                return name;
        return "another picture";
    }
    // As the player's system writes it.
    std::string Folder() const { return pictures.Path() + "/"; }
    // The last box's message is the text under `key` followed by `path`, as
    // the box may shorten it (the folder lies under the machine's temporary
    // folder).
    ::testing::AssertionResult Says(const std::string& key, const std::string& path)
    {
        // SaysWithFolder accepts the key followed by the path, or by a shortened form of the path.
        const std::string said = Utf16ToUtf8(services.Last().message);
        if (SaysWithFolder(said, key + path, path))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the box says \"" << said << "\", not \"" << key + path << "\"";
    }
    size_t Files() const
    {
        // Counts every entry in the pictures folder, folders included, to show that no temporary
        // file is left behind.
        return size_t(std::distance(fs::directory_iterator(pictures.Path()), fs::directory_iterator()));
    }
    // One position right, then waits past the 0.5 s slide so the next click is not ignored.
    void Step(int page)
    {
        Press(page, "right");
        rig.Idle(0.6f);
    }
};

// The screen's shape picks between the two sized names. In these cases a ratio above 1.5 takes
// 16x9: 1441/960 does, while 1440/960 (exactly 1.5), 1280/1024 and a 0×0 screen take 4x3.
TEST(ExtrasWallpaper, TheScreenShapeChoosesTheSizedPicture)
{
    struct Case
    {
        int w, h;
        const char* name;
    };
    for (const Case& c : {Case{1920, 1080, "wallpaper_3_16x9"}, Case{1280, 1024, "wallpaper_3_4x3"},
             Case{1440, 960, "wallpaper_3_4x3"}, Case{1441, 960, "wallpaper_3_16x9"}, Case{0, 0, "wallpaper_3_4x3"}})
        EXPECT_EQ(cExtrasMenu::WallpaperTexture(3, c.w, c.h), c.name) << c.w << "x" << c.h;
}

// A ".bmp" holds a BMP, made from the PNG picture.
TEST_F(InstallTest, WallpapersAreWrittenWholeUnderTheirPositionsName)
{
    MountResources();
    Open("true", "true");
    Tab(cExtrasMenu::kWallpapers);
    Press(cExtrasMenu::kWallpapers, "install");
    // With no window the expected name is worked out for 0×0, which gives the 4x3 picture.
    const cWin32Data* window = cWin32Data::Existing();
    const std::string sized =
        cExtrasMenu::WallpaperTexture(0, window ? window->GetScreenWidth() : 0, window ? window->GetScreenHeight() : 0);
    EXPECT_EQ(Wallpaper("wallpaper_0.bmp"), sized);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(services.Last().title), "wallpaper_path_title");
    EXPECT_TRUE(Says("wallpaper_path_message", Folder()));
    // Closes the box by hand; the message was already checked through services.Last().
    services.open = false;

    // Position 1 has only its plain picture, and the install falls back to it.
    Step(cExtrasMenu::kWallpapers);
    Press(cExtrasMenu::kWallpapers, "install");
    EXPECT_EQ(Wallpaper("wallpaper_1.bmp"), "wallpaper_1") << "no sized picture: the plain one";
    services.open = false;

    // Nothing at all for position 2: nothing written, no success box.
    Step(cExtrasMenu::kWallpapers);
    Press(cExtrasMenu::kWallpapers, "install");
    EXPECT_FALSE(fs::exists(pictures.File("wallpaper_2.bmp")));
    // Still the two success boxes from positions 0 and 1; position 2 adds none.
    EXPECT_EQ(services.boxes.size(), 2u);
    // Only wallpaper_0.bmp and wallpaper_1.bmp.
    EXPECT_EQ(Files(), 2u) << "no temporary file left behind";
}

TEST_F(InstallTest, ScreensaversWriteTheirProgramAndDataUnderTheProductName)
{
    MountResources();
    Open("true", "true");
    Tab(cExtrasMenu::kScreensavers);
    struct Case
    {
        const char* program;
        const char* data;
    };
    // Position 1 has no program of its own; the data goes 1, 3, 2.
    const Case cases[] = {
        {"ce_screensaver_1", "screen_svr_1"}, {"ce_screensaver", "screen_svr_3"}, {"ce_screensaver_3", "screen_svr_2"}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        Press(cExtrasMenu::kScreensavers, "install");
        EXPECT_EQ(pictures.Read("Ostrid_Morvance_scrnSvr.scr"), std::string("MZ:") + cases[p].program);
        EXPECT_EQ(pictures.Read("Ostrid_Morvance_scrnSvr_data.dat"), std::string("DATA:") + cases[p].data);
        EXPECT_EQ(Box(), "screensaver_path_title");
        EXPECT_TRUE(Says("screensaver_path_message", Folder()));
        Step(cExtrasMenu::kScreensavers);
    }
    // The program and its data, each overwritten in place at every position.
    EXPECT_EQ(Files(), 2u);
}

TEST_F(InstallTest, AScreensaverWithoutItsDataWritesNothing)
{
    // Programs are mounted but no screensaver data.
    MountResources(false);
    Open("true", "true");
    Tab(cExtrasMenu::kScreensavers);
    Press(cExtrasMenu::kScreensavers, "install");
    EXPECT_EQ(Files(), 0u);
    EXPECT_TRUE(services.boxes.empty());
}

// A file that cannot be written (a folder stands in its place): nothing of
// the install is left and the player is told which file it was.
TEST_F(InstallTest, AFailedWriteLeavesNeitherFileAndSaysWhich)
{
    MountResources();
    Open("true", "true");
    // Directories stand where the data file and the wallpaper would go, so writing either one
    // fails.
    fs::create_directory(pictures.File("Ostrid_Morvance_scrnSvr_data.dat"));
    fs::create_directory(pictures.File("wallpaper_0.bmp"));
    Tab(cExtrasMenu::kScreensavers);
    Press(cExtrasMenu::kScreensavers, "install");
    // The program is written before the data, and it is removed again when the data fails.
    EXPECT_FALSE(fs::exists(pictures.File("Ostrid_Morvance_scrnSvr.scr"))) << "the program alone stays";
    EXPECT_EQ(Box(), "extras_write_failed_title");
    EXPECT_TRUE(Says("extras_write_failed_message", Folder() + "Ostrid_Morvance_scrnSvr_data.dat"));
    services.open = false;

    Tab(cExtrasMenu::kWallpapers);
    Press(cExtrasMenu::kWallpapers, "install");
    EXPECT_EQ(Box(), "extras_write_failed_title");
    EXPECT_TRUE(Says("extras_write_failed_message", Folder() + "wallpaper_0.bmp"));
    // Only the two directories the test made remain.
    EXPECT_EQ(Files(), 2u) << "the two folders alone";
}

// A path longer than the box holds is shortened, the home folder as "~" and
// names of its middle left out, the file's name whole. No box measures it
// here: it is kept to 40 characters.
TEST_F(InstallTest, ALongPathIsShortenedKeepingItsEnd)
{
    // A path two levels below the pictures folder, made long on purpose.
    const std::string deep = pictures.Path() + "/a_pictures_folder_with_a_rather_long_name/and_one_more_level_below";
    // A directory in place of the wallpaper file makes the first install fail, so the message
    // carries the file's path.
    fs::create_directories(deep + "/wallpaper_0.bmp");
    ScopedEnv longer{"XDG_PICTURES_DIR", deep.c_str()};
    // HOME is the temporary folder, so the path's start is shown as "~".
    ScopedEnv home{"HOME", pictures.Path().c_str()};
    MountResources();
    Open("true", "true");
    Tab(cExtrasMenu::kWallpapers);
    Press(cExtrasMenu::kWallpapers, "install");
    EXPECT_EQ(Box(), "extras_write_failed_title");
    // The long path shortened: "~" for home, "…" for the middle folders, and the file name whole.
    EXPECT_EQ(Utf16ToUtf8(services.Last().message), "extras_write_failed_message~/\u2026/wallpaper_0.bmp");
    services.open = false;

    fs::remove_all(deep + "/wallpaper_0.bmp");
    Press(cExtrasMenu::kWallpapers, "install");
    EXPECT_EQ(Utf16ToUtf8(services.Last().title), "wallpaper_path_title");
    // On success the message names the folder: its last folder name is kept whole, followed by
    // "/".
    EXPECT_EQ(Utf16ToUtf8(services.Last().message), "wallpaper_path_message~/\u2026/and_one_more_level_below/");
}

// A pair installed before stays whole when the new data cannot be written
// (a folder stands where it is written first).
TEST_F(InstallTest, AFailedScreensaverInstallKeepsThePairInstalledBefore)
{
    MountResources();
    Open("true", "true");
    Tab(cExtrasMenu::kScreensavers);
    Press(cExtrasMenu::kScreensavers, "install");
    ASSERT_EQ(pictures.Read("Ostrid_Morvance_scrnSvr.scr"), "MZ:ce_screensaver_1");
    services.open = false;
    // A directory stands at the hidden ".new" name under which the new data is written first, so
    // the second install fails before the old data is replaced.
    fs::create_directory(pictures.File(".Ostrid_Morvance_scrnSvr_data.dat.new"));

    Step(cExtrasMenu::kScreensavers);
    Press(cExtrasMenu::kScreensavers, "install");
    EXPECT_EQ(pictures.Read("Ostrid_Morvance_scrnSvr.scr"), "MZ:ce_screensaver_1");
    EXPECT_EQ(pictures.Read("Ostrid_Morvance_scrnSvr_data.dat"), "DATA:screen_svr_1");
    EXPECT_EQ(Box(), "extras_write_failed_title");
    EXPECT_TRUE(Says("extras_write_failed_message", Folder() + "Ostrid_Morvance_scrnSvr_data.dat"));
    // Old program, old data, and the blocking directory.
    EXPECT_EQ(Files(), 3u) << "the old pair and the folder: no new file left behind";
}

TEST_F(InstallTest, LockedExtrasInstallNothing)
{
    MountResources();
    // Extra game not won: install answers with the box and writes nothing.
    Open("true", "false");
    Tab(cExtrasMenu::kWallpapers);
    Press(cExtrasMenu::kWallpapers, "install");
    EXPECT_EQ(Box(), "extra_nc_title");
    EXPECT_EQ(Files(), 0u);
}

// The main menu's way into the extras.
struct MainMenuExtrasTest : MenuTest
{
    // MenuTest's SetUp runs first, then the extras texts, a profile and a scene with 1 s tracks
    // are added for the menu to load.
    void SetUp() override
    {
        MenuTest::SetUp();
        LoadMenuTexts(kExtrasKeys);
        ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
        rig.MountFolder(ExtrasScene(1.0f), "menu_extra");
    }
    // The extras, found by name under the camera whichever object opened them.
    cGameObject* Extras() const { return cGameScene::Instance()->GetCamera()->FindChild(cName("menu_extra")); }
    // The extras are built on a loader thread: frames until it is done.
    bool IdleUntilLoaded()
    {
        // Waits at most 20 s. Each pass idles one frame, so the built extras get attached, and
        // sleeps 1 ms to leave the loader thread time. Returns false if loading is still under way
        // at the deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (IsLoading() && std::chrono::steady_clock::now() < deadline) {
            rig.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !IsLoading();
    }
};

TEST_F(MainMenuExtrasTest, TheExtrasButtonOpensTheExtrasInPlaceOfTheMenu)
{
    // The menu scene of the fixture has no "ce": add one by hand.
    Open();
    // The menu takes the ce object as its parent, so the object is deleted along with the menu.
    auto* ce = new cGameObject(cName("ce"), menu);
    ce->SetMarker(cName("ce"));
    menu->OpenExtras(ce);
    EXPECT_TRUE(menu->IsLoadingExtras());
    EXPECT_EQ(menu->GetExtrasMenu(), nullptr) << "built on a loader thread";
    // While the extras load, the menu reports input as handled.
    EXPECT_TRUE(menu->HandleInput()) << "the menu takes no clicks till the extras are there";
    // A second click while loading is under way starts no second load; the check below finds
    // exactly one extras object.
    menu->OpenExtras(ce);
    ASSERT_TRUE(IdleUntilLoaded());
    EXPECT_FALSE(menu->IsLoadingExtras());
    cExtrasMenu* extras = menu->GetExtrasMenu();
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(Extras(), extras) << "one at a time";
    // A click once the extras are up starts no new load.
    menu->OpenExtras(ce);
    EXPECT_FALSE(menu->IsLoadingExtras());
    EXPECT_NE(extras->GetState(), cWindow::kHidden);
    // Idles until the menu is flagged for deletion, at most three frames, then one more frame so
    // it is gone.
    for (int i = 0; i < 3 && !menu->HasFlags(cGameObject::kDeletePending); ++i)
        rig.Idle();
    rig.Idle();
    EXPECT_EQ(cGameScene::Instance()->GetCamera()->FindChild(cName("main_menu")), nullptr)
        << "the menu ends once the extras are up";
    extras->OnBackToMenu(nullptr);
    // The menu's own extras go back through the "to_main_menu" flow.
    EXPECT_EQ(services.TakeFlow(), "to_main_menu");
    rig.Idle();
    // Two frames: one for the window to disappear, one for its removal.
    rig.Idle();
    EXPECT_EQ(Extras(), nullptr);
}

TEST_F(MainMenuExtrasTest, ACompletedGameOpensTheExtrasOnceOverTheMenu)
{
    Open();
    EXPECT_EQ(Extras(), nullptr) << "not complete yet";
    // Hidden and given two frames to go, so the next Open builds a new main menu.
    menu->Hide();
    rig.Idle();
    rig.Idle();
    cPlayerState::Current()->variables[cName("global")]["game_complete"] = "true";
    // With game_complete set, opening the main menu loads the extras over it by itself.
    Open();
    ASSERT_TRUE(IdleUntilLoaded());
    auto* extras = static_cast<cExtrasMenu*>(Extras());
    ASSERT_NE(extras, nullptr);
    EXPECT_TRUE(cPlayerState::Current()->extrasOpened);
    EXPECT_EQ(menu->GetExtrasMenu(), nullptr) << "not the menu's own";
    extras->OnBackToMenu(nullptr);
    // Opened over the menu, the extras raise no flow on the way back; the menu under them stays
    // shown.
    EXPECT_EQ(services.TakeFlow(), "") << "its exit is not bound: the menu is underneath";
    rig.Idle();
    rig.Idle();
    EXPECT_EQ(Extras(), nullptr);
    EXPECT_EQ(menu->GetState(), cWindow::kShown);

    menu->Hide();
    rig.Idle();
    rig.Idle();
    Open();
    EXPECT_FALSE(menu->IsLoadingExtras());
    // extrasOpened is now set, so the next main menu opens no extras by itself.
    EXPECT_EQ(Extras(), nullptr) << "once per profile";
}

// The menu goes while its extras are still on their way (before the worker
// built them, or built and waiting for the next frame): they go with it.
TEST_F(MainMenuExtrasTest, AMenuDeletedWhileItsExtrasLoadTakesThemAlong)
{
    // First pass: the menu is deleted while the loader may still be building. Second pass: it is
    // deleted once the worker has finished but before a frame attaches the result.
    for (const bool built : {false, true}) {
        SCOPED_TRACE(built ? "deleted once built, before it is attached" : "deleted at once");
        Open();
        auto* ce = new cGameObject(cName("ce"), menu);
        menu->OpenExtras(ce);
        ASSERT_TRUE(menu->IsLoadingExtras());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits, up to 20 s, only in the built case, until no loader is working.
        while (built && IsAnyLoaderWorking() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        delete menu;
        menu = nullptr;
        // Deleting the menu ends its load; no extras appear in the frames that follow.
        EXPECT_FALSE(IsLoading());
        rig.Idle();
        rig.Idle();
        EXPECT_EQ(Extras(), nullptr);
    }
}

} // namespace

namespace {

// The demo's extras scene gives the menu every part it looks for, and its
// galleries slide; the demo's resources hold the first wallpaper, the
// screensaver files and the three tracks.
TEST(DemoExtras, TheDemoSceneHoldsWhatTheExtrasMenuFinds)
{
    FakeMenuServices services;
    MenuProfiles profiles;
    WidgetRig rig;
    const char* source = std::getenv("ENGINE_TEST_SOURCE_DIR");
    // The demo's game pack, found under ENGINE_TEST_SOURCE_DIR when that is set and under the
    // current folder otherwise.
    rig.Mount(std::string(source ? source : ".") + "/demo/game_pack");
    ASSERT_TRUE(MenuProfiles::M().Create(u"Kite"));
    auto& global = cPlayerState::Current()->variables[cName("global")];
    // Both flags true, so the menu is built unlocked and the extra-game page shows the solved
    // text.
    global["game_complete"] = global["extra_game_complete"] = "true";

    auto* menu = new cMainMenu(cName("main_menu"), cGameScene::Instance()->GetCamera());
    EXPECT_NE(menu->FindByMarkerName("ce"), nullptr);
    delete menu;

    auto* extras = new cExtrasMenu(cName("menu_extra"), cGameScene::Instance()->GetCamera());
    for (int i = 0; i < cExtrasMenu::kPageCount; ++i) {
        EXPECT_NE(extras->GetPage(i), nullptr) << kPages[i];
        EXPECT_NE(extras->GetTab(i), nullptr) << kPages[i];
    }
    // A progress track for each of the three titles; the demo has no fourth.
    for (int i = 0; i < cExtrasMenu::kTrackButtons; ++i)
        EXPECT_NE(extras->GetTrackProgress(i), nullptr) << i;
    // Index 3 has no progress track in the demo scene.
    EXPECT_EQ(extras->GetTrackProgress(3), nullptr);
    for (int i = 0; i < cExtrasMenu::kTrackButtons; ++i) {
        ASSERT_NE(extras->GetTrackButton(i), nullptr) << i;
        EXPECT_NE(extras->GetTrackButton(i)->FindByMarker(cName("pushed")), nullptr) << i;
        cSndResourcePtr track;
        // Each track's name resolves to a sound resource in the demo pack.
        SetSoundByName(track, cName(cExtrasMenu::TrackName(i)));
        EXPECT_TRUE(track) << cExtrasMenu::TrackName(i);
    }
    EXPECT_NE(extras->GetPageLock(), nullptr);
    EXPECT_NE(extras->GetBonusLock(), nullptr);
    EXPECT_NE(extras->FindByMarkerName("back_to_menu"), nullptr);
    for (int page :
        {cExtrasMenu::kScreensavers, cExtrasMenu::kWallpapers, cExtrasMenu::kConceptArt, cExtrasMenu::kBonus}) {
        cGameObject* root = extras->GetPage(page);
        for (const char* control : {"left", "right"})
            EXPECT_NE(root->FindChild(cName(control)), nullptr) << kPages[page] << " " << control;
        // The page is shown first so its arrows act. Each OnGalleryRight call below must start
        // move(p+1) from position p.
        extras->ShowPage(page);
        // Four sketches and the page saying more are in the full game.
        EXPECT_EQ(extras->GetGalleryEnd(page), page == cExtrasMenu::kConceptArt ? 4 : cExtrasMenu::LastPosition(page))
            << kPages[page];
        for (int p = 0; p < extras->GetGalleryEnd(page); ++p) {
            extras->OnGalleryRight(page);
            EXPECT_TRUE(root->GetAnimations().IsPlaying(cName("move" + std::to_string(p + 1))))
                << kPages[page] << " move" << p + 1;
            // Stops the clip, so the next OnGalleryRight is not ignored as a click made during a
            // slide.
            root->GetAnimations().StopAll();
        }
    }
    for (const char* control : {"install"})
        for (int page : {cExtrasMenu::kScreensavers, cExtrasMenu::kWallpapers})
            EXPECT_NE(extras->GetPage(page)->FindChild(cName(control)), nullptr) << kPages[page];
    for (int page : {cExtrasMenu::kBonus, cExtrasMenu::kExtraGame})
        EXPECT_NE(extras->GetPage(page)->FindChild(cName("play")), nullptr) << kPages[page];
    cGameObject* extraPage = extras->GetPage(cExtrasMenu::kExtraGame);
    ASSERT_NE(extraPage->FindChild(cName("extra_text")), nullptr);
    ASSERT_NE(extraPage->FindChild(cName("extra_done")), nullptr);
    ASSERT_NE(extraPage->FindChild(cName("extra_round")), nullptr);
    EXPECT_FALSE(extraPage->FindChild(cName("extra_text"))->IsVisible()) << "won: no case waits";
    EXPECT_TRUE(extraPage->FindChild(cName("extra_done"))->IsVisible());
    EXPECT_FALSE(extraPage->FindChild(cName("extra_round"))->IsVisible()) << "no round under way";
    delete extras;

    cMemoryStream bytes;
    // The first wallpaper's picture is readable from the demo resources.
    EXPECT_TRUE(ReadTextureBytes(cName("wallpaper_0"), bytes));
    // The data resources go 1, 3, 2 by position; each holds the scene of
    // its position, so the saved data numbers the scenes as the page lists them.
    for (int p = 0; p < 3; ++p) {
        cMemoryStream data;
        // ScreensaverData maps positions 0, 1, 2 to the resources in the order 1, 3, 2. Each
        // text's scene number must equal the position + 1.
        EXPECT_TRUE(ReadDataAccessorBytes(cName(cExtrasMenu::ScreensaverData(p)), data)) << p;
        const std::string text(reinterpret_cast<const char*>(data.GetData()), size_t(data.GetSize()));
        EXPECT_EQ(text, "Corvelle screensaver scene " + std::to_string(p + 1) + "\n") << "position " << p;
    }
    // The fallback screensaver program is present.
    EXPECT_TRUE(ReadDataAccessorBytes(cName("ce_screensaver"), bytes));
}

} // namespace

} // namespace ExtrasMenuTests
