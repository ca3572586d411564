/*
 * Plays one page of the attic's hidden-object list through SearchRig. Each cup found lowers the
 * count on its line until the last one fades the line. A crate in front blocks the key behind it,
 * and finding the free key finishes the page. The page's end script runs only after the flying
 * items land, and the list is gone from both the running game and the saved player state.
 */
#include <gtest/gtest.h>

#include "SearchRig.h"
#include "cCursor.h"
#include "cMemoryStream.h"

using namespace search_test;

namespace {

TEST(Search, ListedObjectsAreFoundLineByLineAndThePageEndsOnceTheFliersLand)
{
    SearchRig rig;
    ASSERT_NE(rig.EnterAttic(), nullptr);
    cIspyManager& ispy = rig.Ispy();
    ASSERT_TRUE(ispy.IsListShown());
    EXPECT_TRUE(rig.PanelPlaying("show_ispy_panel"));
    EXPECT_FALSE(rig.panel->FindChild(cName("inv_panel"))->IsEnabled()) << "the list covers the inventory";
    ASSERT_EQ(ispy.GetSlots().size(), 3u) << "layout field_1";
    // The cup shows its count while more than one is left; the third slot is empty because only
    // two lines are listed.
    EXPECT_EQ(rig.SlotText(0), u"Cup x 3");
    EXPECT_EQ(rig.SlotText(1), u"Key");
    EXPECT_EQ(rig.SlotText(2), u"");

    struct Step
    {
        const char* what;
        Spot at;
        std::u16string cupLine;
        float cupAlpha;
    } steps[] = {
        {"first cup", kCup1, u"Cup x 2", 1.0f},
        {"second cup", kCup2, u"Cup", 1.0f},
        {"last cup strikes the line", kCup3, u"Cup", 0.4f},
    };
    for (const Step& s : steps) {
        // Cleared on each step so Count sees only the sounds of this click.
        rig.log.clear();
        rig.ClickAt(s.at);
        EXPECT_EQ(rig.Count("snd:found_item"), 1) << s.what;
        EXPECT_EQ(rig.SlotText(0), s.cupLine) << s.what;
        EXPECT_FLOAT_EQ(rig.SlotAlpha(0), s.cupAlpha) << s.what;
    }
    ASSERT_NE(rig.Record(), nullptr);
    EXPECT_EQ(rig.Record()->addedNames, std::vector<std::string>{"key"});
    EXPECT_EQ(rig.Record()->foundNames, std::vector<std::string>{"cup3"}) << "the name of the last of its line, once";

    // The key behind the nearer crate: the crate takes the click.
    rig.log.clear();
    rig.ClickAt(kKeyBehind);
    EXPECT_EQ(rig.Count("snd:found_item"), 0);
    const std::string clicks = LocationRig::Var("clicks");
    // For clicks "lamp;crate;", searching from size-2 skips the trailing ';' and finds the one
    // before "crate", leaving "crate;"; with a single entry rfind gives npos, npos + 1 is 0, and
    // the whole string is kept.
    EXPECT_EQ(clicks.substr(clicks.rfind(';', clicks.size() - 2) + 1), "crate;") << clicks;
    EXPECT_EQ(ispy.GetListed().size(), 1u);

    rig.ClickAt(kKeyAlone);
    EXPECT_TRUE(ispy.IsPageFinished());
    EXPECT_FLOAT_EQ(rig.SlotAlpha(1), 0.4f);
    ASSERT_FALSE(rig.panel->GetFliers().empty()) << "the key flies to its line";
    EXPECT_EQ(rig.panel->GetFliers().back()->GetTarget(), ispy.GetSlots()[1]);
    EXPECT_EQ(LocationRig::Var("ends"), "") << "the page waits for the fliers";

    // Two seconds let the flying key land so the page can end.
    rig.Run(2.0f);
    EXPECT_EQ(LocationRig::Var("ends"), "E") << "on_ispy_end once";
    EXPECT_FALSE(ispy.IsListShown());
    EXPECT_FALSE(ispy.IsPageFinished());
    EXPECT_TRUE(rig.PanelCurrent("hide_ispy_panel"));
    EXPECT_TRUE(rig.panel->FindChild(cName("inv_panel"))->IsEnabled());
    EXPECT_EQ(rig.Record(), nullptr) << "the finished list leaves the record";
    EXPECT_FALSE(rig.game->GetCurrentLocation()->FindItem("key")->IsVisible()) << "faded out and hidden";

    // The saved slot has no list either.
    cMemoryStream saved;
    LocationRig::Player().Write(saved);
    // The stream is rewound so Read starts at the written data.
    saved.Seek(0, cStream::Begin);
    cPlayerState reloaded;
    ASSERT_TRUE(reloaded.Read(saved));
    EXPECT_EQ(reloaded.ispy.count("attic"), 0u);
}

} // namespace
