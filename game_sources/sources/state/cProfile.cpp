/*
 * Moves a profile between memory and its slot file. SaveSlot serializes through the subclass's
 * Write into a buffer, checks the buffer against mSlotLimit and writes it under mLock. Load reads
 * the file under the same limit and lock and hands the bytes to Read. The profile's own list, else
 * the default list, gives the path, can turn saving off and hears of each due write through
 * NoteSave. A slot that cannot be used ends in RefuseSlot, and once mSlotHeld is set every later
 * save is refused.
 */
#include "state/cProfile.h"
#include "state/GameReportSites.h"

#include <new>

#include "ErrorReport.h"
#include "FileFolders.h"
#include "LogPath.h"
#include "state/cCheckedMemoryStream.h"
#include "state/cGrowingStream.h"
#include "state/cSaveDamaged.h"
#include "win32.h"

// Scans inward from both ends while the code unit is 32 or below. A tab, a space, "Ann", a space
// and a newline (length 7) give begin 2 and end 5, so "Ann". An empty or all-blank text returns an
// empty string.
std::u16string TrimWhitespace(const std::u16string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    return text.substr(begin, end - begin);
}

namespace {

// Returned by reference so that SetDefaultList can assign through it. It stays null until a list
// registers, which cProfileManager::Instance does on its first call.
const cProfileList*& DefaultList()
{
    static const cProfileList* list = nullptr;
    return list;
}

} // namespace

const uint64_t cProfile::kDefaultSlotLimit = kMaxWholeFileBytes;

void cProfile::SetDefaultList(const cProfileList* list)
{
    DefaultList() = list;
}

const cProfileList* cProfile::GetDefaultList()
{
    return DefaultList();
}

std::string cProfile::GetSlotPath() const
{
    // The profile's own list wins over the default one. With neither, or with no entry for the
    // player, the path is empty, and Save and Load return false at once without a report.
    const cProfileList* list = mManager ? mManager : DefaultList();
    return list ? list->GetSlotPath(mPlayerName) : std::string();
}

bool cProfile::Save()
{
    return SaveSlot(false);
}

bool cProfile::TrySave()
{
    return SaveSlot(true);
}

bool cProfile::SaveSlot(bool trial)
{
    // Only a real save clears the reset flag; a trial leaves the slot file as it was.
    if (!trial)
        mResetAfterFailedLoad = false;
    // Cleared before any early return, so the refusals below (no path, a held slot, saving off)
    // leave LastSaveFailed false; only Failed sets it.
    mLastSaveFailed = false;
    mLastSaveFailure = eWriteFailure::kNone;
    std::string path = GetSlotPath();
    if (path.empty())
        return false;
    if (mSlotHeld) {
        ENGINE_REPORT(REPORT_ERROR, kSiteProfileNotSaved,
                      "The profile was not saved to '%s': the file there, which could not be loaded, is kept\n",
                      LogPath(path).c_str());
        return false;
    }
    const cProfileList* list = mManager ? mManager : DefaultList();
    if (list && list->IsSavingOff()) {
        ENGINE_REPORT(REPORT_PLAIN, kSiteProfileNotSaved, "The profile was not saved to '%s': saving is off for this run\n",
                      LogPath(path).c_str());
        return false;
    }
    // The buffer starts at the subclass's size hint and grows as Write needs. The position after
    // Write is the byte count, and the size is cut to it so that only written bytes reach the
    // file.
    cMemoryStream stream;
    stream.Reserve(GetSaveSizeHint());
    cGrowingStream writer(stream);
    Write(writer);
    const uint64_t size = static_cast<uint64_t>(stream.GetPosition());
    stream.SetSize(size);
    // A file the next start would refuse is no save: the last good one stays.
    if (size > mSlotLimit) {
        ENGINE_REPORT(REPORT_ERROR, kSiteProfileNotSaved,
                      "The profile was not saved to '%s': it takes %llu bytes, more than the %llu bytes a save slot "
                      "may hold; %s\n",
                      LogPath(path).c_str(), static_cast<unsigned long long>(size),
                      static_cast<unsigned long long>(mSlotLimit), PreviousSave(path));
        return Failed(list, eWriteFailure::kOther, path);
    }
    // As at the start: a profiles folder removed while the game ran is made
    // again.
    CreateFolderPath(path.substr(0, path.find_last_of('\\')));
    eWriteFailure cause = eWriteFailure::kNone;
    // A passing trial calls neither NoteSave nor WriteWhatFailed, so it does not clear a failure
    // the list has recorded for this slot; only a failed trial is recorded.
    if (trial) {
        if (TryWritingStreamToFile(path, &mLock, stream, &cause))
            return true;
        ENGINE_REPORT(REPORT_ERROR, kSiteProfileNotSaved, "The profile could not be saved to '%s' now; %s\n",
                      LogPath(path).c_str(), PreviousSave(path));
        return Failed(list, cause, path);
    }
    if (WriteStreamToFile(path, &mLock, stream, &cause)) {
        if (list) {
            list->NoteSave(path, true, eWriteFailure::kNone);
            // Whatever of the list's could not be written before is tried
            // again with every save.
            list->WriteWhatFailed();
        }
        return true;
    }
    ENGINE_REPORT(REPORT_ERROR, kSiteProfileNotSaved, "The profile was not saved to '%s'; %s\n", LogPath(path).c_str(),
                  PreviousSave(path));
    return Failed(list, cause, path);
}

// Returns false so that each failing branch can end by returning it.
bool cProfile::Failed(const cProfileList* list, eWriteFailure cause, const std::string& path)
{
    mLastSaveFailed = true;
    mLastSaveFailure = cause;
    if (list)
        list->NoteSave(path, false, cause);
    return false;
}

const char* cProfile::PreviousSave(const std::string& path)
{
    // A failed write never touches the old file, so what is there now is
    // what the player has.
    return FileExists(path) ? "the previous save is kept" : "there is no previous save";
}

bool cProfile::Load()
{
    mResetAfterFailedLoad = false;
    mSlotFileRead = false;
    std::string path = GetSlotPath();
    if (path.empty())
        return false;
    cMemoryStream raw;
    std::string why;
    eFileRead file = ReadFileToStreamChecked(path, &mLock, raw, &why, mSlotLimit);
    // A missing slot means a new player, not damage: nothing is reported and the profile keeps the
    // state it had.
    if (file == eFileRead::kMissing)
        return false;
    if (file == eFileRead::kUnreadable) {
        // Not damage: the file may be whole. It stays as it is, and nothing
        // of this run is written over it.
        mSlotHeld = true;
        if (const cProfileList* list = mManager ? mManager : DefaultList())
            list->TurnSavingOff();
        ENGINE_REPORT(REPORT_ERROR, kSiteSlotUnreadable,
                      "Save slot '%s' cannot be read (%s); it is left as it is, the profile starts a new game and "
                      "saving is off for this run\n",
                      LogPath(path).c_str(), why.c_str());
        Clear();
        return false;
    }
    if (file == eFileRead::kRefused) {
        RefuseSlot(path, nullptr, why);
        return false;
    }
    try {
        // Read either throws or returns false, and false is turned into the same exception so one
        // path handles both. std::bad_alloc is caught as well: a count that passed the checks but
        // does not fit in memory refuses the slot instead of ending the program.
        cCheckedMemoryStream stream(raw.GetData(), static_cast<uint32_t>(raw.GetSize()));
        if (!Read(stream))
            throw cSaveDamaged("not read whole");
        mSlotFileRead = true;
        return true;
    } catch (const cSaveDamaged& damage) {
        why = damage.what();
    } catch (const std::bad_alloc&) {
        why = "more than memory can hold";
    }
    RefuseSlot(path, &raw, why);
    return false;
}

void cProfile::RefuseSlot(const std::string& path, cMemoryStream* bytes, const std::string& why)
{
    // Keep the damaged file for a look later, then start over. A file that
    // could not be read is moved aside whole; when even that fails it stays
    // where it is and this profile never writes over it.
    std::string bad = path + ".bad";
    // When the bytes are in memory, a copy goes to .bad and the original stays to be replaced by
    // the save below. Otherwise the file itself is renamed, and only a failed rename leaves the
    // damaged file in place.
    bool kept = bytes ? WriteStreamToFile(bad, &mLock, *bytes) : RenameFile(path, bad);
    if (!bytes && !kept) {
        mSlotHeld = true;
        ENGINE_REPORT(REPORT_ERROR, kSiteSlotDamaged,
                      "Save slot '%s' is damaged (%s); the profile starts a new game that is not saved, the file is left "
                      "untouched\n",
                      LogPath(path).c_str(), why.c_str());
        Clear();
        mResetAfterFailedLoad = true;
        return;
    }
    ENGINE_REPORT(REPORT_ERROR, kSiteSlotDamaged, "Save slot '%s' is damaged (%s); the profile starts a new game%s%s\n",
                  LogPath(path).c_str(), why.c_str(), kept ? ", the old file is kept as " : "", kept ? LogPath(bad).c_str() : "");
    // Clear then Save writes the new game over the damaged slot. The flag is set after Save
    // because Save clears it.
    Clear();
    Save();
    mResetAfterFailedLoad = true;
}

void cProfile::SaveAndDeactivate()
{
    Save();
    Deactivate();
}

void cProfile::LoadAndActivate()
{
    Load();
    Activate();
}
