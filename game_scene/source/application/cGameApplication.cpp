/*
 * Sets the game up from its resource packs and a "config" document, and either repacks resources
 * or starts the game. The constructor registers the packs, including the language pack chosen by
 * FindLanguagePack, then loads "config". ApplyConfig sends each top-level element, by tag, to the
 * font, cursor, text or title handler. If the document is missing or damaged, the defaults stay
 * and the title becomes "game". Run scans the command-line words: a "-pack" word makes it rewrite
 * every pack folder through BuildPacks and return false; otherwise it creates the message boxes
 * and passes the words to Start.
 */
#include "cGameApplication.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ErrorReport.h"
#include "FileFolders.h"
#include "LogPath.h"
#include "StringUtils.h"
#include "cCursor.h"
#include "cDirectGraphicsText.h"
#include "cFileStream.h"
#include "cGameScene.h"
#include "cResourceManager.h"
#include "cTextManager.h"
#include "cTextsResource.h"
#include "cWin32Data.h"
#include "cXmlResource.h"
#include "GfxDevice.h"
#include "GraphicsState.h"
#include "win32.h"

namespace {
// Where these reports say they come from.
constexpr cReportSite kSiteConfigMissing{"game_scene\\source\\application\\cGameApplication", 90};
constexpr cReportSite kSitePackNotWritten{"game_scene\\source\\application\\cGameApplication", 187};
} // namespace

namespace {

// Returns the fallback when the node has no such attribute.
std::string Attribute(const cXmlNode& node, const char* name, const std::string& fallback = std::string())
{
    return GetXmlAttribute(node, cName(name), fallback);
}

void ApplyFonts(const cXmlNode& element)
{
    const cXmlNode* section = &element;
    // A child named after the platform variant replaces the whole section. For example, with
    // variant "mobile" and a <mobile> child, only that child's entries are read, and the shared
    // ones are ignored.
    std::string variant = GetPlatformVariant();
    if (!variant.empty())
        if (const cXmlNode* own = element.FindChild(cName(variant)))
            section = own;
    for (const cXmlNode* child = section->GetFirstChild(); child; child = child->GetNext()) {
        // Like atoi, but a number out of range is clamped, not undefined.
        long parsed = std::strtol(Attribute(*child, "id").c_str(), nullptr, 10);
        // A non-numeric id parses as 0, and "3000000000" becomes 2147483647, so the id always fits
        // int32_t.
        int32_t id = int32_t(std::clamp<long>(parsed, INT32_MIN, INT32_MAX));
        std::string name = ToLower(Attribute(*child, "name"));
        // Names are lowercased, so "Arial" and "arial" name the same font. An entry with no name
        // is skipped and sets nothing for its id.
        if (!name.empty())
            cDirectGraphicsText::Instance()->GetRender().SetFont(id, cName(name));
    }
}

cName NameAttribute(const cXmlNode& node, const char* name)
{
    const cXmlNode* attribute = node.FindAttribute(cName(name));
    // A missing attribute gives InvalidName rather than an empty name, so callers can tell
    // "absent" from "".
    return attribute ? cName(attribute->GetText()) : cGameObject::InvalidName();
}

void ApplyCursors(const cXmlNode& element)
{
    cCursor* cursor = cCursor::Instance();
    cursor->LoadCursors(NameAttribute(element, "scene"));
    // atof gives 0 when speed is missing or non-numeric, so such a cursor still gets added, with
    // speed 0.
    for (const cXmlNode* child = element.GetFirstChild(); child; child = child->GetNext())
        cursor->AddCursor(NameAttribute(*child, "name"), NameAttribute(*child, "animation"),
                          NameAttribute(*child, "res_id"), float(std::atof(Attribute(*child, "speed").c_str())));
}

void ApplyTexts(const cXmlNode& element)
{
    for (const cXmlNode* child = element.GetFirstChild(); child; child = child->GetNext()) {
        cResourcePtr<cTextsResource> texts;
        SetTextsResourceByName(texts, Attribute(*child, "name"));
        // A texts resource that cannot be found is skipped without any report.
        if (texts)
            cTextManager::Instance()->Load(texts->GetRecords());
    }
}

} // namespace

cGameApplication::cGameApplication()
{
    cResourceManager* resources = cResourceManager::Instance();
    resources->AddContainer("game_pack");
    std::vector<std::string> extra;
    ListExtraPacks(extra);
    for (const std::string& pack : extra)
        resources->AddContainer(pack);
    // Registers "lang_pack.<language>" if such a file exists, otherwise plain "lang_pack".
    resources->AddContainer(FindLanguagePack("lang_pack"));
    resources->AddContainer("audio_pack");
    resources->AddContainer("splash");

    cResourcePtr<cXmlResource> config;
    SetXmlResourceByName(config, "config");
    // This covers both a resource that is not found and one whose document did not load.
    if (!config || !config->GetDocument()) {
        // Without it the game still runs, with the defaults.
        ENGINE_REPORT(REPORT_ERROR, kSiteConfigMissing, "Configuration resource 'config' is missing or damaged; using defaults\n");
        cWin32Data::Instance()->SetTitle("game");
        // Returning here skips ApplyConfig, so fonts, cursors and texts keep their defaults.
        return;
    }
    ApplyConfig(config->GetDocument()->GetRoot());
}

cGameApplication::~cGameApplication() = default;

void cGameApplication::ApplyConfig(const cXmlNode& root)
{
    static const cName fonts("fonts"), cursors("cursors"), texts("texts"), title("title");
    // Tags not listed here are ignored. Repeated tags are applied in document order, so the last
    // title wins.
    for (const cXmlNode* element = root.GetFirstChild(); element; element = element->GetNext()) {
        const cName& tag = element->GetName();
        if (tag == fonts)
            ApplyFonts(*element);
        else if (tag == cursors)
            ApplyCursors(*element);
        else if (tag == texts)
            ApplyTexts(*element);
        else if (tag == title)
            cWin32Data::Instance()->SetTitle(Attribute(*element, "name", "game"));
    }
}

bool cGameApplication::IsDeviceReady()
{
    plat::GfxDevice* device = GetGraphicsDevice();
    // With no device this is false; otherwise only a GFX_OK cooperative-level test counts as
    // ready.
    return device && device->TestCooperativeLevel() == plat::GFX_OK;
}

bool cGameApplication::Start(const std::vector<std::string>&)
{
    // Accepts any words and always reports success.
    return true;
}

bool cGameApplication::Run()
{
    std::vector<std::string> words;
    SplitCommandLine(cWin32Data::Instance()->GetCommandLine(), words);
    for (const std::string& word : words) {
        // Only an exact "-pack" word counts; all other words go on to Start untouched.
        if (word != "-pack")
            continue;
        cGameScene::Instance()->DeleteCameraChildren();
        cResourceManager::Instance()->RemoveContainer(FindLanguagePack("lang_pack"));
        CreateFolder("packed");
        BuildPacks("game_pack");
        BuildPacks("audio_pack");
        BuildPacks("lang_pack");
        // Returning false after packing means no message boxes are created and Start is never
        // reached.
        return false;
    }
    CreateMessageBoxes();
    return Start(words);
}

void cGameApplication::ConfirmQuit()
{
    cTextManager* texts = cTextManager::Instance();
    static const cName def("default"), exitTitle("exit_title"), exitMessage("exit_message");
    ShowYesNoBox(texts->Find(cTextKey(def, def, exitTitle)), texts->Find(cTextKey(def, def, exitMessage)),
                 MakeCallback(this, &cGameApplication::OnQuitConfirmed), Answer());
}

void cGameApplication::OnQuitConfirmed()
{
    cWin32Data::Instance()->Quit();
}

std::string FindLanguagePack(const std::string& base)
{
    // The language set on the window data is used first, then the system language.
    std::string language = cWin32Data::Instance()->GetLanguage();
    if (language.empty())
        language = GetSystemLanguage();
    std::string name = base + "." + language;
    // For example, with language "de" this is "lang_pack.de" when that file exists, otherwise
    // "lang_pack".
    return FileExists(name) ? name : base;
}

void BuildPacks(const std::string& base)
{
    std::vector<std::string> folders;
    std::vector<cFilePath> files;
    // Takes every folder whose name starts with base, for example "game_pack" and "game_pack2".
    ListFiles(&folders, &files, base + "*", false);
    cResourceManager* resources = cResourceManager::Instance();
    for (const std::string& name : folders) {
        // A container already registered is reused, yet it is still removed below once its pack is
        // written.
        if (!resources->FindContainer(name))
            resources->AddContainer(name);
        std::string path = "packed\\" + name;
        bool written = false;
        {
            // A fresh file: an older, longer pack must not leave its tail.
            cFileStream file(path, cFileStream::CreateAlways, cFileStream::AccessRead | cFileStream::AccessWrite,
                             cFileStream::ShareRead);
            // Short-circuits: WritePack runs only on an open file, and Flush only after a
            // successful write.
            written = file.IsOpen() && resources->WritePack(name, file) && file.Flush();
        }
        // The file stream has closed at the end of the scope above, so a failed pack can now be
        // deleted.
        resources->RemoveContainer(name);
        if (!written) {
            // A partly written pack is deleted, so no truncated file is left behind.
            RemoveFile(path);
            ENGINE_REPORT(REPORT_ERROR, kSitePackNotWritten, "Pack '%s' could not be written; nothing left in its place\n", LogPath(path).c_str());
        }
    }
}
