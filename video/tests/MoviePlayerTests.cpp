#include <gtest/gtest.h>

#include "GSceneRig.h"
#include "MovieTestSupport.h"
#include "ObjectTypeNames.h"
#include "StringUtils.h"
#include "VideoStartup.h"
#include "cGameScene.h"
#include "cMovieNode.h"
#include "cMoviePlayer.h"
#include "cTextManager.h"
#include "cXmlResource.h"

namespace {

// A "text" object that keeps what its "text" property was set to.
class cFakeText : public cGameObject
{
public:
    cFakeText(const cName& name, cGameObject* parent) : cGameObject(name, parent)
    {
        GetProperties().AddStringFn(cName("text"), nullptr, [this](const std::string& t) {
            text = t;
            ++writes;
        });
    }
    const cName& TypeName() const override { return TypeNameText(); }
    std::string text;
    int writes = 0;
};

const cName& MovieAnim()
{
    static const cName name("movie");
    return name;
}

// A player on a device with a quad model "movie_quad.quad", a subtitle
// text child and a skip child, as a description would build it.
struct PlayerRig : GSceneRig
{
    cMoviePlayer player{cName("player"), nullptr};
    cFakeText* subtitle;
    cGameObject* skip;

    explicit PlayerRig(bool names = true)
    {
        Scene("movie_quad", QuadScene(32, 24).Write())->AddRef();
        subtitle = new cFakeText(cName("sub"), &player);
        subtitle->SetMarker(cName("subtitle"));
        skip = new cGameObject(cName("skip_button"), &player);
        skip->SetMarker(cName("skip"));
        player.GetProperties().Get(cName("model"))->SetText("movie_quad.quad");
        if (names)
            player.GetAnimations().SetSpeed(MovieAnim(), 10.0f);
        player.OnLoaded();
    }
    ~PlayerRig() { resources.front()->Release(); }

    // One frame: update, then draw (which syncs the shown time).
    void Frame(float dt)
    {
        player.Update(dt);
        player.UpdateTree();
        player.Render();
    }
    bool Playing() { return player.GetAnimations().IsAnyPlaying(); }
    cMovieController& Controller() { return player.GetNode()->GetController(); }
};

MovieFixtureOptions Frames(uint32_t frames, uint32_t fps = 25)
{
    MovieFixtureOptions o;
    o.frames = frames;
    o.fpsNumerator = fps;
    return o;
}

} // namespace

// Playing the node's animation starts the movie: the frame texture on the
// model shows frame k at update k, and the animation stops after the last.
TEST(MoviePlayer, ShowsFrameKAtUpdateKThenStops)
{
    TestMovie movie("twelve", WriteMovieFixture(Frames(12)));
    PlayerRig rig;
    rig.player.GetProperties().Get(cName("video"))->SetText("twelve");
    cImageTexture* texture = rig.Controller().GetFrameTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImageWidth(), 32u);
    EXPECT_EQ(texture->GetImageHeight(), 24u);
    EXPECT_EQ(rig.player.GetNode()->GetModel().GetSubsets().at(0).textures.at(0), texture)
        << "the model's slot shows the frame";
    EXPECT_FALSE(rig.Playing()) << "not started by choosing the movie";

    rig.player.GetAnimations().Play(MovieAnim());
    EXPECT_TRUE(rig.Playing());
    EXPECT_EQ(rig.player.GetNode()->GetName(), MovieAnim());
    for (int32_t k = 0; k < 12; ++k) {
        rig.player.Render();
        std::vector<uint32_t> pixels = TexturePixels(*texture);
        EXPECT_EQ(SilentPlayback::FrameOf(pixels), k) << "update " << k;
        EXPECT_TRUE(rig.Playing()) << "update " << k;
        rig.player.Update(0.04f);
    }
    rig.player.Render();
    rig.player.Update(0.04f);
    EXPECT_FALSE(rig.Playing());
    EXPECT_FALSE(rig.Controller().IsPlaying());
}

// A subtitle from 2.0 s to 5.0 s fades in and out over half a second.
TEST(MoviePlayer, SubtitleFadesAtTheEdges)
{
    TestMovie movie("subs", WriteMovieFixture(Frames(24, 4)));
    PlayerRig rig;
    cTextManager::Instance()->Load({{cName("movies"), cName("intro"), cName("line1"), u"Hello \u00e9"}});
    cXmlResource subtitles(cName("subs_subtitle"),
                           new BytesEntry("<subtitles><line start=\"2.0\" end=\"5.0\" title=\"movies\\intro\\line1\"/>"
                                          "<line start=\"7\" end=\"8\"/></subtitles>"));
    rig.player.GetProperties().Get(cName("video"))->SetText("subs");
    ASSERT_EQ(rig.player.GetSubtitles().size(), 2u);
    EXPECT_EQ(rig.player.GetSubtitles()[0].text, u"Hello \u00e9");
    EXPECT_TRUE(rig.player.GetSubtitles()[1].text.empty());
    EXPECT_EQ(rig.subtitle->text, "");
    EXPECT_EQ(subtitles.GetRefCount(), 0) << "released after reading";

    rig.player.GetAnimations().Play(MovieAnim());
    std::map<int, float> alphaAt; // quarter seconds -> alpha
    std::map<int, std::string> textAt;
    for (int q = 1; q <= 22; ++q) {
        rig.Frame(0.25f);
        rig.player.Update(0.0f); // the subtitle for the time just drawn
        ASSERT_FLOAT_EQ(rig.player.GetNode()->GetTime(), q * 0.25f);
        alphaAt[q] = rig.subtitle->GetTransform().GetColor().a;
        textAt[q] = rig.subtitle->text;
    }
    EXPECT_FLOAT_EQ(alphaAt[7], 1.0f) << "before the entry nothing is set";
    EXPECT_EQ(textAt[7], "");
    EXPECT_FLOAT_EQ(alphaAt[8], 0.0f);
    EXPECT_FLOAT_EQ(alphaAt[9], 0.5f) << "2.25 s";
    EXPECT_FLOAT_EQ(alphaAt[12], 1.0f) << "3.0 s";
    EXPECT_FLOAT_EQ(alphaAt[19], 0.5f) << "4.75 s";
    EXPECT_FLOAT_EQ(alphaAt[20], 0.0f) << "5.0 s";
    EXPECT_FLOAT_EQ(alphaAt[21], 0.0f) << "after 5.0 s no longer matched: unchanged";
    EXPECT_EQ(textAt[12], "Hello \xc3\xa9");
    EXPECT_EQ(textAt[22], "Hello \xc3\xa9");

    // The empty name only clears the subtitles; the movie stays.
    rig.player.GetProperties().Get(cName("video"))->SetText("");
    EXPECT_TRUE(rig.player.GetSubtitles().empty());
    EXPECT_EQ(rig.Controller().GetMovie(), movie.resource.get());
}

// Skip does nothing in the first 3 s; after them it stops the movie, and
// the cursor is shown at the 3 s mark.
TEST(MoviePlayer, SkipWorksOnlyAfterThreeSeconds)
{
    TestMovie movie("skippable", WriteMovieFixture(Frames(24, 4)));
    PlayerRig rig;
    int shows = 0;
    cMoviePlayer::SetShowCursorHook([&](bool on) { shows += on ? 1 : 0; });
    rig.player.GetProperties().Get(cName("video"))->SetText("skippable");
    rig.player.GetAnimations().Play(MovieAnim());
    const cName click("on_click");
    for (int i = 0; i < 11; ++i)
        rig.Frame(0.25f);
    rig.skip->FireEvent(click);
    EXPECT_TRUE(rig.Playing()) << "2.75 s: too early";
    EXPECT_FALSE(rig.player.IsShown());
    EXPECT_EQ(shows, 0);
    rig.Frame(0.25f);
    EXPECT_TRUE(rig.player.IsShown());
    EXPECT_EQ(shows, 1);
    rig.skip->FireEvent(click);
    EXPECT_FALSE(rig.Playing());
    EXPECT_FALSE(rig.Controller().IsPlaying());
    cMoviePlayer::SetShowCursorHook(nullptr);
}

// Without animation names from the description the node never starts; a
// missing movie never starts either; a file without Theora gets no texture.
TEST(MoviePlayer, WhatNeverStarts)
{
    TestMovie movie("quiet", WriteMovieFixture(Frames(5)));
    {
        PlayerRig rig(false);
        rig.player.GetProperties().Get(cName("video"))->SetText("quiet");
        rig.player.GetAnimations().Play(MovieAnim());
        EXPECT_FALSE(rig.Playing());
        EXPECT_FALSE(rig.Controller().IsPlaying());
    }
    {
        PlayerRig rig;
        rig.player.GetProperties().Get(cName("video"))->SetText("no_such_movie");
        EXPECT_EQ(rig.Controller().GetMovie(), nullptr);
        rig.player.GetAnimations().Play(MovieAnim());
        EXPECT_FALSE(rig.Playing());
        rig.Frame(0.1f);
    }
    {
        MovieFixtureOptions o = Frames(5);
        o.noVideo = true;
        o.audio = MovieFixtureOptions::Audio::Mono22050;
        TestMovie soundOnly("sound_only_player", WriteMovieFixture(o));
        PlayerRig rig;
        rig.player.GetProperties().Get(cName("video"))->SetText("sound_only_player");
        EXPECT_EQ(rig.Controller().GetFrameTexture(), nullptr) << "no 0x0 texture";
        rig.player.GetAnimations().Play(MovieAnim());
        EXPECT_FALSE(rig.Playing()) << "no picture and, without a sound device, nothing to hear";
        rig.Frame(0.1f);
    }
}

// VideoStartup registers the resource type and the object type.
TEST(MoviePlayer, StartupRegistersTheTypes)
{
    VideoStartup();
    const cYuvTables& t = YuvTables();
    EXPECT_EQ(t.y[16], 0);
    EXPECT_EQ(t.y[235], 254);
    EXPECT_EQ(t.y[255], 278);
    EXPECT_EQ(t.crToR[128], 0);
    EXPECT_EQ(t.saturate[uint16_t(int16_t(-5))], 0);
    EXPECT_EQ(t.saturate[300], 255);
    EXPECT_EQ(t.saturate[77], 77);
    cGameObject* made = cGameScene::Instance()->CreateObject(TypeNameMoviePlayer(), cName("made"), nullptr);
    ASSERT_NE(dynamic_cast<cMoviePlayer*>(made), nullptr);
    EXPECT_EQ(made->TypeName(), TypeNameMoviePlayer());
    delete made;
}
