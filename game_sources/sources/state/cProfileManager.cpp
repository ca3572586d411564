/*
 * Keeps the player list, which maps each player name to a slot file name, in one checksummed file
 * in the per-user profiles folder, and owns the single current profile. Init fixes the folder,
 * removes temp files left by interrupted writes, then loads the list. A list that is damaged,
 * missing or of another version moves existing slot files into a fresh numbered backup folder and
 * is written anew. Select, Create, Delete and Rename change the list and the current profile.
 * Profiles report every due write through NoteSave, which tracks the failing files and one pending
 * piece of news for the player.
 */
#include "state/cProfileManager.h"
#include "state/GameReportSites.h"

#include <set>
#include <vector>

#include "ErrorReport.h"
#include "FileFolders.h"
#include "LogPath.h"
#include "StreamUtils.h"
#include "cGameScene.h"
#include "cMemoryStream.h"
#include "state/cGrowingStream.h"
#include "state/cProfile.h"
#include "state/cSaveDamaged.h"
#include "win32.h"

namespace {

// A function-local static reference, so Instance, Existing and the destructor share one pointer.
cProfileManager*& InstancePointer()
{
    static cProfileManager* instance = nullptr;
    return instance;
}

// Reads of the list; a damaged count or length throws cSaveDamaged.
template <class T>
void ReadListValue(cStream& stream, T& value)
{
    if (!ReadValue(stream, value))
        throw cSaveDamaged("cut short");
}

void ReadWide(cStream& stream, std::u16string& text)
{
    uint32_t n = 0;
    ReadListValue(stream, n);
    // Each code unit takes two bytes, so n units need 2n bytes. The product is taken in 64 bits so
    // a count near 2^32 cannot wrap, and the check runs before resize, so a damaged count never
    // allocates. For example, n = 5 with 8 bytes left needs 10 and throws.
    if (static_cast<uint64_t>(n) * 2 > stream.Remaining())
        throw cSaveDamaged("a name longer than the bytes left");
    text.resize(n);
    for (char16_t& c : text) {
        uint16_t unit = 0;
        ReadListValue(stream, unit);
        c = static_cast<char16_t>(unit);
    }
}

// The layout ReadWide expects: a 32-bit unit count, then each unit as 16 bits.
void WriteWide(cStream& stream, const std::u16string& text)
{
    WriteValue(stream, static_cast<uint32_t>(text.size()));
    for (char16_t c : text)
        WriteValue(stream, static_cast<uint16_t>(c));
}

} // namespace

cProfileManager* cProfileManager::Instance()
{
    // Made on the first call. OnCreate runs before the manager becomes the default list for
    // profiles that have no manager of their own.
    cProfileManager*& p = InstancePointer();
    if (!p) {
        p = new cProfileManager;
        p->OnCreate();
        cProfile::SetDefaultList(p);
    }
    return p;
}

cProfileManager* cProfileManager::Existing()
{
    return InstancePointer();
}

cProfileManager::cProfileManager() = default;

cProfileManager::~cProfileManager()
{
    // The current profile is deleted without a save. The static pointers are cleared only while
    // they still point at this manager.
    delete mCurrent;
    mCurrent = nullptr;
    if (InstancePointer() == this)
        InstancePointer() = nullptr;
    if (cProfile::GetDefaultList() == this)
        cProfile::SetDefaultList(nullptr);
}

void cProfileManager::Init(const std::string& makerFolder, const std::string& productFolder, Factory factory,
                           cProfileExtraSerializer* extra, uint32_t version)
{
    mMakerFolder = makerFolder;
    mProductFolder = productFolder;
    mFactory = std::move(factory);
    mExtra = extra;
    mVersion = version;
    // The user data folder, then the maker and product folders, ending in a backslash so that file
    // names can be appended directly.
    mFolder = AppendBackslash(GetUserDataFolder()) + mMakerFolder + "\\" + mProductFolder + "\\";
    CreateFolderPath(mFolder);
    // Runs before Load, so temp files left by an interrupted write are gone before any file in the
    // folder is read or rewritten.
    RemoveStaleTempFiles();
    Load();
    SetDestroyOrder(this, cGameScene::Instance());
}

std::string cProfileManager::GetSlotFileName(const std::u16string& playerName) const
{
    // Empty when the player is not in the list; GetSlotPath passes that empty string on unchanged.
    auto it = mProfiles.find(playerName);
    return it == mProfiles.end() ? std::string() : it->second;
}

std::string cProfileManager::GetSlotPath(const std::u16string& playerName) const
{
    std::string slot = GetSlotFileName(playerName);
    if (slot.empty())
        return slot;
    return mFolder + slot;
}

// Accepts only "slot", one or more ASCII digits, then ".slot". "slot12.slot" passes; "slot.slot"
// fails the length test (9 is not more than 4 + 5); "slot1a.slot" fails on the 'a'. Because only
// digits are allowed, a slot name cannot carry a path separator.
bool cProfileManager::IsSlotFileName(const std::string& name)
{
    static constexpr std::string_view prefix = "slot", suffix = ".slot";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

cProfileManager::ListStatus cProfileManager::ParseList(cMemoryStream& bytes, uint32_t version,
                                                       cProfileExtraSerializer* extra, std::u16string& current,
                                                       ProfileMap& profiles, std::string* why)
{
    // Outputs are cleared first, and again on damage, so a failed parse never leaves a partial
    // list behind.
    current.clear();
    profiles.clear();
    bytes.Seek(0, cStream::Begin);
    if (bytes.GetSize() == 0)
        return ListStatus::Empty;
    try {
        uint64_t checksum = 0;
        ReadListValue(bytes, checksum);
        // WriteList sums the content and writes the sum in front of it, so the 8-byte sum read
        // first is checked against the bytes that follow it.
        if (checksum != StreamByteSum(bytes))
            throw cSaveDamaged("the checksum does not match");
        uint32_t fileVersion = 0;
        ReadListValue(bytes, fileVersion);
        // A file of another version is not read further and is not counted as damage. Load then
        // treats it like a missing list and reports no damage.
        if (fileVersion != version)
            return ListStatus::OtherVersion;
        ReadWide(bytes, current);
        uint32_t count = 0;
        ReadListValue(bytes, count);
        // Each entry needs at least its two lengths.
        if (static_cast<uint64_t>(count) * 8 > bytes.Remaining())
            throw cSaveDamaged("a count larger than the bytes left");
        std::set<std::string> slots;
        for (uint32_t i = 0; i < count; ++i) {
            std::u16string name;
            std::string slot;
            ReadWide(bytes, name);
            if (!ReadString(bytes, slot))
                throw cSaveDamaged("a file name longer than the bytes left");
            // Slot names must have the game's own form and appear once, so no two players share a
            // file.
            if (!IsSlotFileName(slot) || !slots.insert(slot).second)
                throw cSaveDamaged("a slot file name that is not the game's own or is listed twice");
            profiles.emplace(std::move(name), std::move(slot));
        }
        if (extra && !extra->Read(bytes))
            throw cSaveDamaged("the extra data is damaged");
    } catch (const cSaveDamaged& damage) {
        current.clear();
        profiles.clear();
        if (why)
            *why = damage.what();
        return ListStatus::Damaged;
    }
    // A list with no current name selects the first player in the map's order.
    if (current.empty() && !profiles.empty())
        current = profiles.begin()->first;
    return ListStatus::Valid;
}

// Writes no checksum; WriteList adds it in front. A null current writes an empty name, which
// ParseList then replaces with the first player.
void cProfileManager::BuildList(cStream& out, uint32_t version, const std::u16string* current,
                                const ProfileMap& profiles, cProfileExtraSerializer* extra)
{
    WriteValue(out, version);
    WriteWide(out, current ? *current : std::u16string());
    WriteValue(out, static_cast<uint32_t>(profiles.size()));
    for (const auto& [name, slot] : profiles) {
        WriteWide(out, name);
        WriteString(out, slot);
    }
    if (extra)
        extra->Write(out);
}

void cProfileManager::Load()
{
    mListDamaged = false;
    std::string path = mFolder + kListFileName;
    cMemoryStream bytes;
    std::string why;
    std::u16string current;
    ProfileMap profiles;
    ListStatus status = ListStatus::Empty;
    const eFileRead read = ReadFileToStreamChecked(path, nullptr, bytes, &why);
    // An unreadable list leaves the manager with no players and no current profile, and nothing is
    // written for the rest of the run.
    if (read == eFileRead::kUnreadable) {
        // Perhaps whole: nothing is moved or written over it, and no
        // profile is current.
        mProfiles.clear();
        TurnSavingOff();
        ENGINE_REPORT(REPORT_ERROR, kSiteProfileListUnreadable,
                      "Profile list '%s' cannot be read (%s); it and the save slots are left as they are and saving "
                      "is off for this run\n",
                      LogPath(path).c_str(), why.c_str());
        UpdateCheatMode();
        return;
    }
    if (read == eFileRead::kRefused) {
        // Moved aside, so that the fresh list can take its place.
        status = ListStatus::Damaged;
        if (RenameFile(path, path + ".bad"))
            why += ", kept as " + LogPath(path + ".bad");
    } else {
        status = ParseList(bytes, mVersion, mExtra, current, profiles, &why);
    }
    // Select writes the list again only when it actually makes a profile current.
    if (status == ListStatus::Valid) {
        mProfiles = std::move(profiles);
        Select(current);
        return;
    }
    mProfiles.clear();
    bool damaged = status == ListStatus::Damaged;
    // For a missing, refused, damaged or other-version list, every slot file is moved aside before
    // the empty list is written, so old saves do not turn up under new players.
    int moved = MoveSlotsAside();
    if (damaged)
        ENGINE_REPORT(REPORT_ERROR, kSiteProfileListDamaged, "Profile list '%s' is damaged (%s); %i save slot file(s) moved to '%s'\n",
                      LogPath(path).c_str(), why.c_str(), moved, LogPath(mFolder + "backup").c_str());
    else if (moved)
        ENGINE_REPORT(REPORT_PLAIN, kSiteProfileListMissing, "Profile list '%s' is missing or of another version; %i save slot file(s) "
                      "moved to '%s'\n", LogPath(path).c_str(), moved, LogPath(mFolder + "backup").c_str());
    // mListDamaged is set after Save because Save clears it.
    Save();
    mListDamaged = damaged;
}

bool cProfileManager::Save()
{
    mListDamaged = false;
    return WriteList();
}

bool cProfileManager::WriteList() const
{
    // mSavingOff is set by TurnSavingOff when a file could not be read. From then on every list
    // write is refused.
    if (mSavingOff) {
        // The player was told once; the log keeps each refusal.
        ENGINE_REPORT(REPORT_PLAIN, kSiteProfileListNotSaved, "The profile list was not saved to '%s': saving is off for this run\n",
                      LogPath(mFolder + kListFileName).c_str());
        return false;
    }
    cMemoryStream content;
    content.Reserve(kListReserve);
    cGrowingStream writer(content);
    // The current name is stored only while a profile is current; otherwise an empty name is
    // written.
    BuildList(writer, mVersion, mCurrent ? &mCurrent->GetPlayerName() : nullptr, mProfiles, mExtra);
    content.SetSize(static_cast<uint64_t>(content.GetPosition()));
    content.Seek(0, cStream::Begin);
    uint64_t sum = StreamByteSum(content);
    cMemoryStream file;
    // The file is the 8-byte sum followed by the content, the layout ParseList reads back.
    file.Reserve(static_cast<uint32_t>(content.GetSize()) + 8);
    WriteValue(file, sum);
    file.Write(content.GetData(), static_cast<uint32_t>(content.GetSize()));
    CreateFolderPath(mFolder);
    const std::string path = mFolder + kListFileName;
    eWriteFailure cause = eWriteFailure::kNone;
    const bool written = WriteStreamToFile(path, nullptr, file, &cause);
    if (!written)
        ENGINE_REPORT(REPORT_ERROR, kSiteProfileListNotSaved,
                      "The profile list was not saved to '%s'; it is tried again with every save\n",
                      LogPath(path).c_str());
    // Reported on both outcomes, so the list file enters or leaves the set of failing files.
    NoteSave(path, written, cause);
    return written;
}

bool cProfileManager::SaveIfDue()
{
    // Writes only when the list file is absent or its last write failed. With the file present and
    // not failing, this returns true without writing.
    return (FileExists(mFolder + kListFileName) && !mFailing.count(mFolder + kListFileName)) || Save();
}

void cProfileManager::WriteWhatFailed() const
{
    // Called from cProfile::SaveSlot after a slot was written, so a list that failed earlier is
    // retried along with every successful save.
    if (mFailing.count(mFolder + kListFileName))
        WriteList();
}

void cProfileManager::Select(const std::u16string& playerName)
{
    // Nothing changes when the name is already current or is not in the list; only the cheat mode
    // is updated.
    if (!(mCurrent && mCurrent->GetPlayerName() == playerName) && mProfiles.count(playerName)) {
        if (mCurrent) {
            // The outgoing profile is saved and deleted before the factory makes the next one, so
            // two profiles never exist at once.
            mCurrent->SaveAndDeactivate();
            // Not written again in this run unless chosen again: told once
            // is enough.
            ForgetFailure(mCurrent->GetSlotPath());
            delete mCurrent;
            mCurrent = nullptr;
        }
        if (mFactory) {
            if (cProfile* profile = mFactory()) {
                profile->SetManager(this);
                profile->SetPlayerName(playerName);
                mCurrent = profile;
                profile->LoadAndActivate();
            }
        }
        // Writes the list so that it records the new current name. If the factory returned null,
        // no profile is current and an empty name is written.
        Save();
    }
    UpdateCheatMode();
}

std::string cProfileManager::FreeSlotFileName() const
{
    std::set<std::string> used;
    for (const auto& entry : mProfiles)
        used.insert(entry.second);
    // Takes the lowest number that neither the list nor a file on disk uses. With slot0 and slot1
    // in the list and a stray slot2.slot on disk, the result is slot3.slot.
    for (uint32_t n = 0;; ++n) {
        std::string name = "slot" + std::to_string(n) + ".slot";
        // A file left behind by someone else is never handed to a new player.
        if (!used.count(name) && !FileExists(mFolder + name))
            return name;
    }
}

bool cProfileManager::Create(const std::u16string& playerName)
{
    // The name is trimmed before the duplicate check, so " Ann" is refused when "Ann" exists. The
    // new player becomes current at once.
    std::u16string name = TrimWhitespace(playerName);
    if (name.empty() || mProfiles.count(name))
        return false;
    mProfiles.emplace(name, FreeSlotFileName());
    Select(name);
    return true;
}

bool cProfileManager::Delete(const std::u16string& playerName)
{
    auto it = mProfiles.find(playerName);
    if (it == mProfiles.end())
        return false;
    std::string slot = it->second;
    bool wasCurrent = mCurrent && mCurrent->GetPlayerName() == playerName;
    std::u16string next;
    // The next current player is the one after the deleted name in map order, else the one before.
    // Deleting "C" from "A", "B", "C" picks "B". Deleting the only player leaves next empty, and
    // Select then makes no profile current.
    if (wasCurrent) {
        auto after = std::next(it);
        if (after != mProfiles.end())
            next = after->first;
        else if (it != mProfiles.begin())
            next = std::prev(it)->first;
        // Deleted without a save: its progress goes with it.
        delete mCurrent;
        mCurrent = nullptr;
    }
    mProfiles.erase(it);
    // The deleted slot is no longer written, so it must not keep the failing state alive.
    ForgetFailure(mFolder + slot);
    // With saving off the list is not written either: the next run has the
    // profile back, with its file.
    if (!mSavingOff)
        RemoveFile(mFolder + slot);
    if (wasCurrent)
        Select(next);
    UpdateCheatMode();
    return true;
}

bool cProfileManager::Rename(const std::u16string& oldName, const std::u16string& newName)
{
    // The new name must not be blank once trimmed, but it is stored exactly as given. Only the map
    // entry changes; the slot file name, and so the file on disk, stays the same.
    if (TrimWhitespace(newName).empty() || mProfiles.count(newName))
        return false;
    auto it = mProfiles.find(oldName);
    if (it == mProfiles.end())
        return false;
    std::string slot = it->second;
    mProfiles.erase(it);
    mProfiles.emplace(newName, slot);
    if (mCurrent && mCurrent->GetPlayerName() == oldName)
        mCurrent->SetPlayerName(newName);
    return true;
}

bool cProfileManager::TakeSavingOffNotice()
{
    // True exactly once after saving was turned off, so the player is told a single time.
    if (!mSavingOff || mSavingOffTold)
        return false;
    mSavingOffTold = true;
    return true;
}

void cProfileManager::NoteSave(const std::string& path, bool written, eWriteFailure cause) const
{
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    if (written) {
        // On success the path leaves the failing set. Once no file fails, Failed news that was not
        // yet taken is dropped; if a failure was already passed on, Resumed news is queued for the
        // folder.
        mFailing.erase(path);
        // Another file still fails: nothing is said yet.
        if (!mFailing.empty())
            return;
        // Saving works again: said once; a failure not told yet is not
        // told any more.
        if (mSaveNews.kind == SaveNews::Kind::Failed)
            mSaveNews = {};
        else if (mFailureTold.kind == SaveNews::Kind::Failed)
            mSaveNews = {SaveNews::Kind::Resumed, eWriteFailure::kNone, folder};
        mFailureTold = {};
        return;
    }
    // Only a failure whose cause or folder differs from the last one queued becomes news, so a
    // repeated failure of the same kind is told once.
    mFailing[path] = cause;
    if (mFailureTold.kind == SaveNews::Kind::Failed && mFailureTold.cause == cause && mFailureTold.folder == folder)
        return;
    mFailureTold = mSaveNews = {SaveNews::Kind::Failed, cause, folder};
}

void cProfileManager::ForgetFailure(const std::string& path)
{
    mFailing.erase(path);
}

cProfileManager::SaveNews cProfileManager::Failing() const
{
    // The ongoing failure is the last one queued as news, else the first failing file in the set's
    // order, reduced to its folder.
    if (mFailing.empty())
        return {};
    return mFailureTold.kind == SaveNews::Kind::Failed
               ? mFailureTold
               : SaveNews{SaveNews::Kind::Failed, mFailing.begin()->second,
                          mFailing.begin()->first.substr(0, mFailing.begin()->first.find_last_of('\\'))};
}

cProfileManager::SaveNews cProfileManager::TakeSaveNews()
{
    // Returned and cleared, so each piece of news is shown once.
    SaveNews news = mSaveNews;
    mSaveNews = {};
    return news;
}

void cProfileManager::SetCheatMode(bool typed)
{
    mTypedCheat = typed;
    UpdateCheatMode();
}

void cProfileManager::UpdateCheatMode()
{
    // Cheat mode is on when the cheat was typed or the current profile calls itself a cheat
    // profile.
    mCheatMode = mTypedCheat || (mCurrent && mCurrent->IsCheatProfile());
}

int cProfileManager::MoveSlotsAside()
{
    std::vector<std::string> folders;
    std::vector<cFilePath> files;
    ListFiles(&folders, &files, mFolder + "*.slot", true);
    if (files.empty())
        return 0;
    // The saves go only into real folders made here: a "backup" that is a
    // link could take them out of the user's folder.
    const std::string root = mFolder + "backup";
    if (!IsRealFolder(root))
        CreateFolder(root);
    std::string backup;
    if (IsRealFolder(root)) {
        // A fresh numbered folder: making it fails for anything already there.
        for (uint32_t n = 1; n <= 10000 && backup.empty(); ++n)
            if (CreateFolder(root + "\\" + std::to_string(n)))
                backup = root + "\\" + std::to_string(n) + "\\";
    }
    if (backup.empty()) {
        ENGINE_REPORT(REPORT_ERROR, kSiteBackupRefused, "'%s' is not a folder of the game's own; the save slot files stay where they are\n",
                      LogPath(root).c_str());
        return 0;
    }
    int moved = 0;
    for (const cFilePath& file : files) {
        cMemoryStream bytes;
        // A file is removed only after its copy has been written. A file that cannot be read,
        // copied or removed stays where it is and is not counted.
        if (!ReadFileToStream(file.GetFullPath(), nullptr, bytes))
            continue;
        const std::string& full = file.GetFullPath();
        std::string name = full.substr(full.find_last_of('\\') + 1);
        if (WriteStreamToFile(backup + name, nullptr, bytes) && RemoveFile(full))
            ++moved;
    }
    return moved;
}

void cProfileManager::RemoveStaleTempFiles()
{
    // What a save killed half-way leaves: "." + the file's name + ".tmp" and
    // six characters, beside the file.
    std::vector<cFilePath> files;
    ListFiles(nullptr, &files, mFolder + ".*.tmp??????", false);
    for (const cFilePath& file : files) {
        const std::string& entry = file.GetFullPath();
        std::string name = entry.substr(entry.find_last_of('\\') + 1);
        // The name must hold the leading dot and the ten-character ".tmp" tail. For
        // ".slot3.slot.tmpAbC123" (21 characters), own is the 10 characters after the dot,
        // "slot3.slot".
        if (name.size() < 1 + 10 || name[0] != '.' || name.compare(name.size() - 10, 4, ".tmp") != 0)
            continue;
        std::string own = name.substr(1, name.size() - 11);
        // A ".bad" ending is stripped before the slot test, so temp files of copies set aside are
        // removed too.
        std::string slot = own.size() > 4 && own.compare(own.size() - 4, 4, ".bad") == 0 ? own.substr(0, own.size() - 4) : own;
        // Only temp files of the list, its .bad copy, config.xml or slot files are removed; other
        // files in the folder are left alone.
        if (own == kListFileName || own == std::string(kListFileName) + ".bad" || own == "config.xml" || IsSlotFileName(slot))
            RemoveFile(mFolder + name);
    }
}
