/*
 * Tests the game application's start-up against files written into each test's current folder. It
 * covers which containers are mounted and in what order, and how the language pack is chosen from
 * the setting or LANG. It also covers how the "config" resource sets fonts, cursors, texts and the
 * window title, and how quit confirmation uses those texts. Further tests check that "-pack"
 * writes each pack folder into "packed" and stops before the loop, and that the event reporter
 * routes its reports. cRecordingApplication records the calls the application makes, and
 * MakeServices runs before it in the tests that need resource types registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AppTestUtil.h"
#include "CursorFixtures.h"
#include "GraphicsFixtures.h"
#include "PackFixture.h"
#include "PlatPath.h"
#include "StringUtils.h"
#include "ScopedCurrentFolder.h"
#include "cCursor.h"
#include "cCursorLayer.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsText.h"
#include "cEventReporter.h"
#include "cFontResource.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"
#include "cTextManager.h"
#include "cTextsResource.h"
#include "cXmlResource.h"

namespace {

// Files of the current folder, written relative to it.
void Write(const std::string& relative, const std::string& bytes)
{
    // Writes go to the folder of the test window that is current.
    AppWindow::sCurrent->dir.Write(relative, bytes);
}

// Font 4 has no name and binds nothing; the oversized id is expected clamped to INT32_MAX.
// "any_tag" shows that any tag inside cursors makes an entry. "no_such_texts" names no resource,
// and "&amp;" in the title becomes "&".
const char* kConfig = R"(<config>
  <fonts><font id="3" name="Main_Font"/><font id="4"/><font id="99999999999999999999" name="main_font"/></fonts>
  <cursors scene="cursor_scene">
    <cursor name="cursor" animation="idle" res_id="arrow" speed="0.25"/>
    <any_tag name="cur_down"/>
  </cursors>
  <texts><t name="menu_texts"/><t name="no_such_texts"/></texts>
  <other name="skipped"/>
  <title name="Demo &amp; Co"/>
</config>)";

// The entries sit in the default chapter and section, so FindByPath finds them by entry name
// alone; ConfirmQuit takes its title and message from them.
const char* kTexts = R"(<r>
  <resource name="menu_texts" type="texts">
    <chapter name="default"><section name="default">
      <e name="exit_title" text="Leave?"/><e name="exit_message" text="Really leave?"/>
    </section></chapter>
  </resource>
</r>)";

const char* kAppCursorScene = R"(<r>
  <resource name="cursor_scene" type="resource_scene">
    <object name="cursor" local="1 0 0 0 1 0 0 0 1 100 50 7"/>
    <object name="cur_down"/>
  </resource>
</r>)";

// Makes the engine services the base calls (and registers their types)
// before the containers are mounted.
void MakeServices()
{
    cDirectGraphics::Instance(); // "font" and the textures
    cGameScene::Instance();      // "resource_scene"
    cCursor::Instance();         // "cur" and "ani"
}

void WriteGameFolders()
{
    Write("game_pack/config.xml", kConfig);
    Write("game_pack/texts.resource", kTexts);
    Write("game_pack/cursors.resource", kAppCursorScene);
    // The font file is named main_font, the name the config binds to id 3.
    Write("game_pack/main_font.font", WriteFontFixture("font_page", {{'A', 0, 0, 4, 4, 0, 1}}, 10, 3));
    // 16 x 16 = 256 pixels; the file is named "arrow", the res_id of "cursor", while "cur_down"
    // has no file and so no system cursor.
    std::vector<uint32_t> pixels(16 * 16, 0xFFFF0000u);
    Write("game_pack/arrow.cur", MakeCurFile(16, 16, 1, 1, pixels));
}

// Each probe is in two consecutive containers: the later one shadows.
void WriteProbes(const std::string& language)
{
    Write("game_pack/probe_a.xml", "<game/>");
    Write(language + "/probe_a.xml", "<lang/>");
    Write(language + "/probe_b.xml", "<lang/>");
    Write("audio_pack/probe_b.xml", "<audio/>");
    Write("audio_pack/probe_c.xml", "<audio/>");
    Write("splash/probe_c.xml", "<splash/>");
}

std::string ProbeRoot(const char* name)
{
    cResourcePtr<cXmlResource> xml;
    SetXmlResourceByName(xml, name);
    // "none" stands for both a missing resource and one without a document.
    return xml && xml->GetDocument() ? xml->GetDocument()->GetRoot().GetName().GetString() : "none";
}

} // namespace

TEST(GameApplication, MountsPacksInOrderWithTheLanguagePack)
{
    struct Case
    {
        const char* setting;   // "lang"
        const char* systemLang; // LANG
        const char* present;   // language folder or pack file present
        bool asFile;
        const char* expected;  // container mounted second
    };
    // Case 3 has no setting, so LANG picks "fr". Case 4 sets "it", which has no pack, and is
    // expected to fall back to plain "lang_pack", not to LANG's "fr".
    const Case cases[] = {
        {"de", "fr_FR.UTF-8", "lang_pack.de", false, "lang_pack.de"},
        {"de", "fr_FR.UTF-8", "lang_pack.de", true, "lang_pack.de"},
        {"", "fr_FR.UTF-8", "lang_pack.fr", false, "lang_pack.fr"},
        {"it", "fr_FR.UTF-8", "lang_pack.fr", false, "lang_pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + "/" + c.present);
        AppWindow app;
        // Both locale variables are cleared for the case so that only LANG can decide the system
        // language.
        ScopedEnv lcAll("LC_ALL", nullptr), lcMessages("LC_MESSAGES", nullptr), lang("LANG", c.systemLang);
        cWin32Data::Instance()->SetLanguage(c.setting);
        if (c.asFile)
            Write(c.present, WritePackFixture({{"probe_a", "xml", "<lang/>"}, {"probe_b", "xml", "<lang/>"}}));
        WriteProbes(c.asFile ? "lang_pack" : c.present);
        EXPECT_EQ(FindLanguagePack("lang_pack"), c.expected);
        {
            cRecordingApplication application;
            cResourceManager* resources = cResourceManager::Instance();
            for (const char* key : {"game_pack", "audio_pack", "splash"})
                EXPECT_NE(resources->FindContainer(key), nullptr) << key;
            EXPECT_NE(resources->FindContainer(c.expected), nullptr);
            // In case 4 the probes sit in "lang_pack.fr", which is not mounted, so probe_a and
            // probe_b are not checked.
            if (std::string(c.expected) != "lang_pack" || c.asFile) {
                EXPECT_EQ(ProbeRoot("probe_a"), "lang");
                EXPECT_EQ(ProbeRoot("probe_b"), "audio");
            }
            EXPECT_EQ(ProbeRoot("probe_c"), "splash");
            // Removing the containers inside the loop lets the next case mount its own.
            for (const char* key : {"game_pack", "audio_pack", "splash", c.expected})
                resources->RemoveContainer(key);
        }
    }
}

TEST(GameApplication, AppliesTheConfigResource)
{
    AppWindow app;
    MakeServices();
    WriteGameFolders();
    cRecordingApplication application;

    cDefaultTextRender& fonts = cDirectGraphicsText::Instance()->GetRender();
    ASSERT_NE(fonts.GetFont(3), nullptr);
    EXPECT_EQ(fonts.GetFont(3)->GetName(), cName("main_font"));
    ASSERT_NE(fonts.GetFont(INT32_MAX), nullptr); // a huge id is clamped
    // Only id 3 and the clamped id have fonts, since id 4 has no name.
    EXPECT_EQ(fonts.GetFontCount(), 2u);          // entries without a name bind nothing

    cCursor* cursor = cCursor::Instance();
    const cCursorEntry* arrow = cursor->Find(cName("cursor"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->animation, cName("idle"));
    EXPECT_FLOAT_EQ(arrow->speed, 0.25f);
    EXPECT_TRUE(arrow->systemCursor);
    ASSERT_NE(arrow->object, nullptr);
    const cCursorEntry* down = cursor->Find(cName("cur_down"));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->speed, 0.0f);
    // Without an animation attribute the entry holds the invalid name and a speed of 0.
    EXPECT_EQ(down->animation, cGameObject::InvalidName());
    EXPECT_FALSE(down->systemCursor);
    ASSERT_NE(cursor->GetLayer(), nullptr);
    EXPECT_EQ(cursor->GetLayer()->GetParent(), cGameScene::Instance()->GetCamera());

    EXPECT_EQ(cTextManager::Instance()->FindByPath("exit_title"), u"Leave?");
    EXPECT_EQ(app.window->Title(), u"Demo & Co");

    application.ConfirmQuit();
    EXPECT_EQ(application.title, u"Leave?");
    EXPECT_EQ(application.message, u"Really leave?");
    // ConfirmQuit's answer defaults to yes, which sets the quitting flag.
    EXPECT_TRUE(cWin32Data::Instance()->IsQuitting());
}

TEST(GameApplication, ConfigSectionDefaults)
{
    AppWindow app;
    cXmlDocument document(cName("config"));
    // A title element without a name leaves the default title "game".
    document.GetRoot().AddChild(cName("title"));
    cGameApplication::ApplyConfig(document.GetRoot());
    EXPECT_EQ(app.window->Title(), u"game");
}

TEST(GameApplication, MissingConfigIsReportedAndDefaultsHold)
{
    AppWindow app;
    {
        cRecordingApplication application;
        EXPECT_EQ(app.window->Title(), u"game");
        application.ConfirmQuit(); // no texts: empty title and message, still asked
        EXPECT_EQ(application.calls, std::vector<std::string>{"yes/no"});
    }
    // The log is checked after the application is destroyed; the missing config is reported once.
    EXPECT_EQ(app.log.Count("Configuration resource 'config' is missing"), 1);
}

TEST(GameApplication, NoAnswerKeepsTheLoopRunning)
{
    AppWindow app;
    cRecordingApplication application;
    application.answerYes = false;
    application.ConfirmQuit();
    EXPECT_FALSE(cWin32Data::Instance()->IsQuitting());
}

TEST(GameApplication, NormalStartMakesMessageBoxesBeforeTheGameStarts)
{
    // Runs of spaces separate words and yield no empty ones.
    AppWindow app("-window  -location  hall");
    cRecordingApplication application;
    EXPECT_TRUE(application.Run());
    EXPECT_EQ(application.calls, (std::vector<std::string>{"message boxes", "start"}));
    EXPECT_EQ(application.startWords, (std::vector<std::string>{"-window", "-location", "hall"}));
}

namespace {

struct PackedResource
{
    std::string name, type, bytes;
    // The defaulted == lets whole vectors of these be compared in one EXPECT_EQ.
    friend bool operator==(const PackedResource&, const PackedResource&) = default;
};

// Name, type and data of every resource; described text tables by their
// records (their packed bytes are the binary form).
std::vector<PackedResource> Contents(const std::string& nativePath)
{
    // Opens either a folder or a pack file as a container.
    cResourcesContainer container(plat::ToEnginePath(nativePath));
    std::vector<PackedResource> out;
    for (cResource* r : container.GetResources()) {
        PackedResource item{r->GetName().GetString(), r->TypeName().GetString(), {}};
        // Text records are read while a reference is held, and their bytes become
        // "outer/inner/entry=text;" so that folder and pack compare alike.
        if (r->TypeName() == cName("texts")) {
            r->AddRef();
            for (const cTextRecord& record : static_cast<cTextsResource*>(r)->GetRecords())
                item.bytes += record.mOuter.GetString() + "/" + record.mInner.GetString() + "/" +
                              record.mEntry.GetString() + "=" + Utf16ToUtf8(record.mText) + ";";
            r->Release();
        } else if (r->TypeName() != cName("resource_scene")) {
            cMemoryStream bytes;
            r->GetEntry()->ReadAll(bytes);
            item.bytes.assign(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
        }
        out.push_back(item);
    }
    // Sorting by name keeps the comparison independent of the order in which a container lists its
    // resources.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

} // namespace

TEST(GameApplication, PackWritesEveryPackFolderAndEndsBeforeTheLoop)
{
    AppWindow app("-window -pack");
    MakeServices();
    WriteGameFolders();
    Write("game_pack_extra/extra.dat", "extra bytes");
    Write("audio_pack/tune.dat", std::string("\0\1\2\3", 4));
    Write("lang_pack/words.dat", "words");
    Write("lang_pack.de/words.dat", "Woerter");
    Write("splash/logo.dat", "not packed");
    // This old pack is longer than the new one, so the size check after the run shows the file was
    // rewritten.
    Write("packed/audio_pack", std::string(100000, 'x')); // an older, longer pack
    // With "de" set, "lang_pack.de" is packed too, while "splash" is left out.
    cWin32Data::Instance()->SetLanguage("de");

    cRecordingApplication application;
    cGameScene* scene = cGameScene::Instance();
    // This object and the cursor layer are expected gone after the run, so the camera's children
    // are cleared.
    new cGameObject(cName("shown"), scene->GetCamera());
    EXPECT_FALSE(application.Run());
    // The run returns false without message boxes or start.
    EXPECT_TRUE(application.calls.empty());
    EXPECT_EQ(scene->GetCamera()->FindChild(cName("shown")), nullptr);
    EXPECT_EQ(scene->GetCamera()->FindChild(cName("cursor_scene")), nullptr);

    const std::string& here = app.dir.Path();
    for (const char* name : {"game_pack", "game_pack_extra", "audio_pack", "lang_pack", "lang_pack.de"}) {
        SCOPED_TRACE(name);
        std::vector<PackedResource> folder = Contents(here + "/" + name);
        EXPECT_FALSE(folder.empty());
        // Each packed file must hold the same resources as its folder.
        EXPECT_EQ(Contents(here + "/packed/" + name), folder);
    }
    EXPECT_FALSE(std::filesystem::exists(app.dir.File("packed/splash")));
    EXPECT_LT(app.dir.Read("packed/audio_pack").size(), 1000u);
    for (const char* name : {"game_pack", "game_pack_extra", "audio_pack", "lang_pack", "lang_pack.de"})
        EXPECT_EQ(cResourceManager::Instance()->FindContainer(name), nullptr) << name;
}

TEST(GameApplication, PackWithoutFoldersWritesNothing)
{
    AppWindow app("-pack");
    cRecordingApplication application;
    EXPECT_FALSE(application.Run());
    // The "packed" folder is made even when there is nothing to pack.
    EXPECT_TRUE(std::filesystem::is_directory(app.dir.File("packed")));
    EXPECT_FALSE(std::filesystem::exists(app.dir.File("packed/game_pack")));
}

namespace {
struct RecordingReporter : cEventReporter
{
    std::vector<std::string> reports;
    // Keeps each report as "category:text".
    void OnReport(const std::string& category, const std::string& text) override
    {
        reports.push_back(category + ":" + text);
    }
};
} // namespace

TEST(EventReporter, ReportsTheEventTextOrItsName)
{
    // With no reporter instance yet, this report reaches no list that is checked later.
    cEventReporter::Report("dropped", "nothing listens");
    // Report looks the name up under event/description and sends the text when found, or else the
    // name itself.
    cTextManager::Instance()->Load(
        {{cName("event"), cName("description"), cName("found_all"), u"All found \u00e9"}});
    {
        RecordingReporter first;
        RecordingReporter second; // only the first becomes the instance
        EXPECT_EQ(cEventReporter::Instance(), &first);
        cEventReporter::Report("game", "found_all");
        cEventReporter::Report("game", "no_text");
        EXPECT_EQ(first.reports, (std::vector<std::string>{"game:All found \xC3\xA9", "game:no_text"}));
        EXPECT_TRUE(second.reports.empty());
    }
    // Destroying the first reporter clears the instance.
    EXPECT_EQ(cEventReporter::Instance(), nullptr);
}
