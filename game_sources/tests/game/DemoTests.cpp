#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GoldenImage.h"
#include "PlatPath.h"
#include "StringUtils.h"
#include "TempFolder.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cFontResource.h"
#include "cGameScene.h"
#include "cMemoryStream.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"
#include "cScriptServer.h"
#include "cTextsResource.h"

namespace DemoTests {

namespace fs = std::filesystem;

namespace {

std::string DemoFolder()
{
    const char* source = std::getenv("ENGINE_TEST_SOURCE_DIR");
    return std::string(source ? source : ".") + "/demo";
}

// Runs the program headless in `folder`; its exit status (-1 when it did
// not exit normally). Standard error goes to `errors` when named.
int RunGame(const std::string& folder, const std::string& user, const std::string& args,
            const std::string& frameShot = "", const std::string& errors = "")
{
    std::string command = "cd '" + folder + "' && ENGINE_HEADLESS=1 XDG_DATA_HOME='" + user +
                          "' XDG_RUNTIME_DIR='" + user + "' ENGINE_FRAME_SHOT='" + frameShot + "' '" +
                          CORVELLE_PROGRAM + "' " + args + " >/dev/null " +
                          (errors.empty() ? std::string("2>&1") : "2>'" + errors + "'");
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& path)
{
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

std::string UserLog(const std::string& user)
{
    return ReadAll(user + "/velkorine/Ostrid_Morvance/log.txt");
}

struct Item
{
    std::string name, type, bytes;
    friend bool operator==(const Item&, const Item&) = default;
};

// Name, type and data of every resource of a folder or pack; text tables by
// their records, scene descriptions by name only (their packed bytes are
// the binary form of the described tree).
std::vector<Item> Contents(const std::string& nativePath)
{
    cResourcesContainer container(plat::ToEnginePath(nativePath));
    std::vector<Item> out;
    for (cResource* r : container.GetResources()) {
        Item item{r->GetName().GetString(), r->TypeName().GetString(), {}};
        if (r->TypeName() == cName("texts")) {
            r->AddRef();
            for (const cTextRecord& t : static_cast<cTextsResource*>(r)->GetRecords())
                item.bytes += t.mOuter.GetString() + "/" + t.mInner.GetString() + "/" + t.mEntry.GetString() + "=" +
                              Utf16ToUtf8(t.mText) + "\n";
            r->Release();
        } else if (r->TypeName() != cName("resource_scene")) {
            cMemoryStream bytes;
            r->GetEntry()->ReadAll(bytes);
            item.bytes.assign(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
        }
        out.push_back(item);
    }
    std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return out;
}

} // namespace

TEST(Demo, StartsCleanlyAndDrawsTheSameFrameFromFoldersAndPacks)
{
    TempFolder temp;
    std::string folders = temp.File("folders"), packs = temp.File("packs");
    fs::copy(DemoFolder(), folders, fs::copy_options::recursive);
    fs::remove_all(folders + "/packed");

    // On the folders: the first frame, and a log free of errors (the
    // "config" resource with its fonts, cursors and texts all found).
    std::string user1 = temp.File("user1");
    ASSERT_EQ(RunGame(folders, user1, "", temp.File("folders.png")), 0);
    std::string log = UserLog(user1);
    EXPECT_NE(log.find("Build time: "), std::string::npos);
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(user1 + "/velkorine/Ostrid_Morvance/config.xml"));

    // "-pack" writes a pack for every pack folder and plays nothing; it
    // says so rather than calling itself a headless game.
    ASSERT_EQ(RunGame(folders, temp.File("user2"), "-pack", "", temp.File("pack_errors.txt")), 0);
    EXPECT_EQ(ReadAll(temp.File("pack_errors.txt")),
              "Writing the pack files into 'packed' in the current folder; the game ends when they are written.\n");
    for (const char* name : {"game_pack", "game_pack_guide", "game_pack_guide.de", "lang_pack", "lang_pack.de"})
        EXPECT_TRUE(fs::is_regular_file(folders + "/packed/" + name)) << name;

    // The packs hold what the folders hold.
    cDirectGraphics::Instance();
    cGameScene::Instance();
    cCursor::Instance();
    cScriptServer::Instance(); // "lua"
    for (const char* name : {"game_pack", "game_pack_guide", "game_pack_guide.de", "lang_pack", "lang_pack.de"}) {
        SCOPED_TRACE(name);
        std::vector<Item> fromFolder = Contents(folders + "/" + name);
        EXPECT_FALSE(fromFolder.empty());
        EXPECT_EQ(Contents(folders + "/packed/" + name), fromFolder);
    }

    // Started on the packs alone, the game draws the same first frame.
    fs::create_directories(packs);
    for (const auto& entry : fs::directory_iterator(folders + "/packed"))
        fs::copy(entry.path(), packs + "/" + entry.path().filename().string());
    ASSERT_EQ(RunGame(packs, temp.File("user3"), "", temp.File("packs.png")), 0);
    std::string first = ReadAll(temp.File("folders.png"));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(ReadAll(temp.File("packs.png")), first);

    // The first frame shows the first logo ("Velkorine presents" in the
    // demo's font over its backdrop) and the arrow cursor at the top left.
    // Kept at half size (2 x 2 box average) so the golden stays small; a
    // tolerance of 2 per channel absorbs rounding in the text's blending.
    std::vector<uint32_t> frame;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(GoldenImage::ReadPng(temp.File("folders.png"), frame, width, height));
    ASSERT_EQ(width, 1024u);
    ASSERT_EQ(height, 768u);
    const std::vector<uint32_t> half = GoldenImage::HalfSize(frame, width, height);
    EXPECT_TRUE(GoldenImage::Matches("game_sources/tests/golden", "demo_first_frame", half.data(), width / 2,
                                     height / 2, 2));
}

TEST(Demo, ContentMatchesItsSources)
{
    std::string script = std::string(std::getenv("ENGINE_TEST_SOURCE_DIR") ? std::getenv("ENGINE_TEST_SOURCE_DIR") : ".") +
                         "/scripts/make-demo.sh";
    std::string tools = fs::path(CORVELLE_PROGRAM).parent_path().string();
    int status = std::system(("bash '" + script + "' --check '" + tools + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "the font package is not installed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A glyph is drawn from its rectangle and the row below it (the font
// format's bottom edge is y1 + 1); drawn scaled with linear filtering, as in
// full screen on a larger screen, it also reads one texel beyond that on
// every side. Only the glyph's own cell may hold ink there, or a speck of
// a neighbour shows along the text's edge.
TEST(Demo, EveryGlyphOfTheFontPagesHasAClearFrame)
{
    for (const char* font : {"font_main", "font_title"}) {
        SCOPED_TRACE(font);
        const std::string folder = DemoFolder() + "/game_pack/fonts/";
        std::ifstream in(folder + font + ".font", std::ios::binary);
        cMemoryStream stream{std::string(std::istreambuf_iterator<char>(in), {})};
        cFontResource::Data data;
        const char* why = nullptr;
        ASSERT_TRUE(cFontResource::Parse(stream, data, &why)) << why;
        std::vector<uint32_t> page;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(GoldenImage::ReadPng(folder + data.textureName + ".png", page, width, height));
        const auto inked = [&](int32_t x, int32_t y) {
            if (x < 0 || y < 0 || x >= int32_t(width) || y >= int32_t(height))
                return false;
            return (page[size_t(y) * width + size_t(x)] >> 24) != 0;
        };
        std::ostringstream specks;
        for (const auto& [unit, g] : data.glyphs) {
            int count = 0;
            for (int32_t y = g.y0 - 1; y <= g.y1 + 1; ++y)
                for (int32_t x = g.x0 - 1; x <= g.x1; ++x) {
                    const bool own = x >= g.x0 && x < g.x1 && y >= g.y0 && y < g.y1;
                    count += !own && inked(x, y);
                }
            if (count)
                specks << " U+" << std::hex << unit << std::dec << " (" << count << ")";
        }
        EXPECT_EQ(specks.str(), "") << "glyphs with a neighbour's ink in reach";
    }
}

// The drawn cursor is scaled with linear filtering in full screen, reading
// one texel beyond its picture's edge, where the texture wraps: ink on an
// edge shows as specks on the opposite side.
TEST(Demo, EveryCursorPictureHasAClearEdge)
{
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(DemoFolder()) / "game_pack" / "cursors")) {
        if (!entry.path().filename().string().ends_with("_sprite.png"))
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++pictures;
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(GoldenImage::ReadPng(entry.path().string(), pixels, width, height));
        int inked = 0;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                if ((x == 0 || y == 0 || x + 1 == width || y + 1 == height) && (pixels[y * width + x] >> 24) != 0)
                    ++inked;
        EXPECT_EQ(inked, 0) << "pixels with ink on the picture's edge";
    }
    EXPECT_GT(pictures, 0);
}

// A plain button shows its states from the four quarters of its picture
// (normal, pushed, under the pointer, disabled), so its quad takes one
// quarter: a quad over the whole picture shows half of one picture over the
// other under the pointer. The quads' sources say which part each takes.
TEST(Demo, EveryButtonsQuadTakesOneQuarterOfItsPicture)
{
    const fs::path root = DemoFolder();
    std::map<std::string, std::string> quarters; // "scene.model" -> its u1 v1
    for (const auto& entry : fs::directory_iterator(root / "src")) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("sprites.txt"))
            continue;
        const std::string scene = name.substr(0, name.size() - 4);
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string model, texture, u1, v1;
            double x0, y0, x1, y1;
            if (line.empty() || line[0] == '#' || !(words >> model >> texture >> x0 >> y0 >> x1 >> y1))
                continue;
            words >> u1 >> v1;
            quarters[scene + "." + model] = u1 + " " + v1;
        }
    }
    ASSERT_FALSE(quarters.empty());
    std::string faults;
    int buttons = 0;
    for (const auto& entry : fs::directory_iterator(root / "game_pack" / "scenes")) {
        if (entry.path().extension() != ".resource")
            continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (size_t at = text.find("<button "); at != std::string::npos; at = text.find("<button ", at + 1)) {
            const size_t model = text.find("model=\"", at);
            if (model == std::string::npos || model > text.find('>', at))
                continue;
            const size_t begin = model + 7;
            const std::string name = text.substr(begin, text.find('"', begin) - begin);
            ++buttons;
            const auto quad = quarters.find(name);
            if (quad == quarters.end() || quad->second != "0.5 0.5")
                faults += " " + entry.path().filename().string() + ":" + name;
        }
    }
    EXPECT_GT(buttons, 0);
    EXPECT_EQ(faults, "") << "buttons whose quad is not one quarter of their picture";
}

namespace {

// Starts the program in `folder` with no display at all (the way a player
// starts it over ssh), its standard output and error going to files.
pid_t StartWithoutDisplay(const std::string& folder, const std::string& user, const std::string& args,
                          const std::string& out, const std::string& err, const std::string& runtime)
{
    const std::string command = "cd '" + folder + "' && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                "-u ENGINE_HEADLESS -u ENGINE_FRAME_SHOT XDG_DATA_HOME='" + user +
                                "' XDG_RUNTIME_DIR='" + runtime + "' '" + CORVELLE_PROGRAM + "' " + args + " >'" +
                                out + "' 2>'" + err + "'";
    pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Its exit status (-1 when it did not exit normally); one that still runs
// after `seconds` is ended (-2).
int WaitForExit(pid_t pid, int seconds = 120)
{
    int status = 0;
    for (int i = 0; i < seconds * 10; ++i) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

} // namespace

// Without a display the program says once that it runs headless and how to
// end it, and nothing else reaches the terminal (the log keeps the rest); a
// second copy on the same user folder ends with status 0 and says why, even
// from a session with another runtime folder.
// In each language every puzzle's note (the door's among them) closes with
// the same line, and the panel's line names every puzzle apart (its words
// before the colon).
TEST(Demo, EachLanguageClosesEveryNoteAlikeAndNamesEachPuzzleApart)
{
    for (const char* pack : {"lang_pack", "lang_pack.de"}) {
        SCOPED_TRACE(pack);
        std::map<std::string, std::string> texts; // "chapter/section/entry" -> text
        for (const Item& item : Contents(DemoFolder() + "/" + pack)) {
            std::istringstream lines(item.bytes);
            for (std::string line; item.type == "texts" && std::getline(lines, line);)
                if (const size_t equals = line.find('='); equals != std::string::npos)
                    texts[line.substr(0, equals)] = line.substr(equals + 1);
        }
        std::map<std::string, std::pair<int, std::string>> closing; // note -> its last line
        std::map<std::string, std::string> named;                   // name -> puzzle
        for (const auto& [key, text] : texts) {
            const size_t help = key.rfind("help_");
            const bool note = key.rfind("minigames/", 0) == 0 && help != std::string::npos;
            const bool door = key.rfind("default/default/door_help_", 0) == 0;
            if (note || door) {
                const std::string sheet = door ? "door" : key.substr(0, help);
                const int line = std::atoi(key.c_str() + key.rfind('_') + 1);
                if (line > closing[sheet].first)
                    closing[sheet] = {line, text};
            }
            if (key.rfind("minigame/minigame/", 0) == 0) {
                const std::string name = text.substr(0, text.find(':'));
                EXPECT_TRUE(named.emplace(name, key).second) << "\"" << name << "\" names " << named[name] << " and " << key;
            }
        }
        EXPECT_FALSE(named.empty());
        EXPECT_EQ(closing.size(), named.size()) << "a note for every puzzle";
        std::set<std::string> wordings;
        for (const auto& [sheet, last] : closing)
            wordings.insert(last.second);
        EXPECT_EQ(wordings.size(), 1u) << ::testing::PrintToString(wordings);
    }
}

TEST(Demo, HeadlessRunSaysSoOnceAndASecondCopyEndsSayingWhy)
{
    TempFolder temp;
    const std::string user = temp.File("user");
    fs::create_directories(user);
    // The display libraries name sockets in the runtime folders, whose
    // paths hold 107 bytes at most: under /tmp, whatever TMPDIR is.
    TempFolder runtime("/tmp");
    fs::create_directories(runtime.File("run1"));
    fs::create_directories(runtime.File("run2"));
    // A copy: the program's first log goes into its current folder.
    const std::string content = temp.File("content");
    fs::copy(DemoFolder(), content, fs::copy_options::recursive);
    const std::string out1 = temp.File("out1"), err1 = temp.File("err1");
    pid_t first = StartWithoutDisplay(content, user, "-location hall", out1, err1, runtime.File("run1"));
    ASSERT_GT(first, 0);
    // Running once its device has its mode.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((ReadAll(err1).find("Ctrl+C") == std::string::npos ||
            UserLog(user).find("Display mode: ") == std::string::npos) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));

    const std::string out2 = temp.File("out2"), err2 = temp.File("err2");
    pid_t second = StartWithoutDisplay(content, user, "-location hall", out2, err2, runtime.File("run2"));
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitForExit(second), 0);
    EXPECT_EQ(ReadAll(out2), "");
    EXPECT_EQ(ReadAll(err2), "The game is running already (one copy at a time); this copy ends.\n");

    kill(first, SIGINT);
    EXPECT_EQ(WaitForExit(first), 0);
    EXPECT_EQ(ReadAll(out1), "");
    EXPECT_EQ(ReadAll(err1), "No display: the game runs headless, without a window. Ctrl+C ends it.\n");
    // The log names the mode in one line, with no leftovers of debugging.
    const std::string log = UserLog(user);
    EXPECT_NE(log.find("Display mode: 1024 x 768, 32 bits, full screen\n"), std::string::npos) << log;
    for (const char* leftover : {"da: ", "\na: ", "width: ", "wide: "})
        EXPECT_EQ(log.find(leftover), std::string::npos) << leftover;
}

} // namespace DemoTests
