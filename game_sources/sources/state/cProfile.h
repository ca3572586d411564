#pragma once
#include <cstdint>
#include <string>

#include "cScopedLock.h"
#include "win32.h"

class cMemoryStream;
class cStream;

// Removes code units of value 32 or less (spaces, control characters) from
// the front, then from the back.
std::u16string TrimWhitespace(const std::u16string& text);

// The list of players that gives each profile its slot file.
class cProfileList
{
public:
    // The profiles folder followed by the player's slot file name; empty
    // when the player has no entry in the list.
    virtual std::string GetSlotPath(const std::u16string& playerName) const = 0;
    // A file of the list's that could not be read turns saving off for the
    // run, so that nothing is written over it.
    virtual bool IsSavingOff() const { return false; }
    virtual void TurnSavingOff() const {}
    // Every write made for the player that was due and tried, by its file
    // (an engine path): written, or not and why.
    virtual void NoteSave(const std::string& /*path*/, bool /*written*/, eWriteFailure /*cause*/) const {}
    // After a save was written: the list's own file again, when its last
    // write failed.
    virtual void WriteWhatFailed() const {}

protected:
    ~cProfileList() = default;
};

// A player's saved profile: it owns its slot file, writes it whole and reads
// it back; a slot file that cannot be read whole resets the profile to a new
// game on the spot.
class cProfile
{
public:
    cProfile() = default;
    cProfile(const cProfile&) = delete;
    cProfile& operator=(const cProfile&) = delete;

    // Right after the profile was loaded as the current one.
    virtual void Activate() = 0;
    // Right after the outgoing profile was saved, before it is deleted.
    virtual void Deactivate() = 0;
    virtual void Write(cStream& stream) = 0;
    // True when the whole profile was read; damaged data throws
    // cSaveDamaged (a false return is taken the same way).
    virtual bool Read(cStream& stream) = 0;
    virtual bool IsCheatProfile() const { return false; }
    virtual uint32_t GetSaveSizeHint() const = 0;
    virtual ~cProfile() = default;
    // Back to a new game.
    virtual void Clear() = 0;

    // The profiles folder followed by this player's slot file name; empty
    // when the player has no entry in the profile list.
    std::string GetSlotPath() const;
    // Writes the slot file in one safe replace, making the profiles folder
    // again when it is gone; false (reported) when the file could not be
    // written, when the profile has no slot file, when saving is off, or
    // when an unusable slot file that could not be moved aside is in its
    // place.
    bool Save();
    // Whether Save could write the slot file now: the same bytes written to
    // a file of their own beside it, which is removed. The slot file is
    // never touched; a failure counts as Save's would (LastSaveFailed, the
    // list told).
    bool TrySave();
    // The last Save or TrySave was due and its file could not be written (too large,
    // the write failed): what it held is not on disk. A save refused on
    // purpose (saving off, a kept file, no slot) is no failure.
    bool LastSaveFailed() const { return mLastSaveFailed; }
    // Why the last failed save failed (kOther for a save too large).
    eWriteFailure LastSaveFailure() const { return mLastSaveFailure; }
    // Reads the slot file. A damaged or unusable file is kept as
    // "<slot>.bad", the profile is cleared and saved at once, and the reset
    // flag is set. A file the system would not read (access, a name too
    // long, an I/O error) is left as it is: the profile starts a new game
    // and saving is off for the run. True when a slot file was read whole.
    bool Load();
    void SaveAndDeactivate();
    void LoadAndActivate();

    // The largest slot file Load reads, and so the largest Save writes: a
    // save the next start would refuse is never made. One limit for both;
    // by default the engine's whole-file limit.
    static const uint64_t kDefaultSlotLimit;
    void SetSlotLimit(uint64_t bytes) { mSlotLimit = bytes; }
    uint64_t GetSlotLimit() const { return mSlotLimit; }

    cCriticalSection& GetLock() { return mLock; }
    bool WasResetAfterFailedLoad() const { return mResetAfterFailedLoad; }
    // Once the player has been told about the reset.
    void ClearResetAfterFailedLoad() { mResetAfterFailedLoad = false; }
    bool WasSlotFileRead() const { return mSlotFileRead; }
    const std::u16string& GetPlayerName() const { return mPlayerName; }
    void SetPlayerName(const std::u16string& name) { mPlayerName = name; }
    // The list that names this profile (the default list when none is set).
    void SetManager(const cProfileList* list) { mManager = list; }
    // The list a profile without its own uses; null for none.
    static void SetDefaultList(const cProfileList* list);
    static const cProfileList* GetDefaultList();

private:
    bool SaveSlot(bool trial);
    // The one way out of a slot file that cannot be used: reported, kept
    // aside, and the profile starts over.
    // `bytes` is null when the file could not be read at all.
    void RefuseSlot(const std::string& path, cMemoryStream* bytes, const std::string& why);
    // What a failed save leaves the player, for its report.
    static const char* PreviousSave(const std::string& path);
    // A save that was due and is not on disk: recorded and told to the list.
    bool Failed(const cProfileList* list, eWriteFailure cause, const std::string& path);

    cCriticalSection mLock;
    bool mResetAfterFailedLoad = false;
    bool mSlotFileRead = false;
    std::u16string mPlayerName;
    const cProfileList* mManager = nullptr;
    // A slot file that could not be read nor moved aside: never written over.
    bool mSlotHeld = false;
    bool mLastSaveFailed = false;
    eWriteFailure mLastSaveFailure = eWriteFailure::kNone;
    uint64_t mSlotLimit = kDefaultSlotLimit;
};
