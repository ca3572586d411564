#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "cSingleton.h"
#include "state/cProfile.h"

class cMemoryStream;
class cStream;

// Optional data appended to the profile list after the entries.
class cProfileExtraSerializer
{
public:
    virtual ~cProfileExtraSerializer() = default;
    virtual void Write(cStream& stream) = 0;
    virtual bool Read(cStream& stream) = 0;
};

// Keeps the players' profiles: the list "profile_desc.info" (names, their
// slot files, the current name, under a byte-sum checksum) and the current
// profile object, which it creates, loads, saves and switches.
//
// The list is outside input: every count and length is checked against the
// bytes left, and slot file names are taken only in the form "slot" +
// digits + ".slot", each once, so nothing outside the profiles folder is
// ever opened or deleted. A list that cannot be used never destroys saves:
// the slot files are moved into a numbered folder under "backup". A list or
// slot the system would not read (access, a name too long, an I/O error) is
// not damaged: it is left alone and saving is off for the run.
// The singleton is the profiles' default list while it lives.
class cProfileManager : public cSingleton, public cProfileList
{
public:
    // Player name -> slot file name; code-unit order.
    using ProfileMap = std::map<std::u16string, std::string>;
    using Factory = std::function<cProfile*()>;
    enum class ListStatus { Empty, Damaged, OtherVersion, Valid };
    static constexpr const char* kListFileName = "profile_desc.info";
    static constexpr uint32_t kListReserve = 0x19000;

    // Created on first use; a destroyed manager is created again by the next
    // call.
    static cProfileManager* Instance();
    // Null before first use and after destruction.
    static cProfileManager* Existing();

    cProfileManager();
    ~cProfileManager() override;
    const char* GetClassName() const override { return "cProfileManager"; }

    // Stores the setup, creates the profiles folder, loads the list, and
    // orders the manager's destruction before the scene root's.
    void Init(const std::string& makerFolder, const std::string& productFolder, Factory factory,
              cProfileExtraSerializer* extra, uint32_t version);

    // The profiles folder, ending with a backslash.
    const std::string& GetFolder() const { return mFolder; }
    const std::string& GetProductFolder() const { return mProductFolder; }
    std::string GetSlotFileName(const std::u16string& playerName) const;
    std::string GetSlotPath(const std::u16string& playerName) const override;

    // Reads the list and selects the profile it names.
    void Load();
    // Writes the list in one safe replace, making the profiles folder again
    // when it is gone; false (reported, and told as every failed save is)
    // on failure or with saving off.
    bool Save();
    // Save, when the list's file is gone (the user folder removed during
    // play: a slot without its list is moved aside at the next start) or
    // its last write failed.
    bool SaveIfDue();
    void WriteWhatFailed() const override;
    void Select(const std::u16string& playerName);
    bool Create(const std::u16string& playerName);
    bool Delete(const std::u16string& playerName);
    bool Rename(const std::u16string& oldName, const std::u16string& newName);

    cProfile* GetCurrent() const { return mCurrent; }
    const ProfileMap& GetProfiles() const { return mProfiles; }
    bool IsCheatMode() const { return mCheatMode; }
    void SetCheatMode(bool typed);
    bool IsListDamaged() const { return mListDamaged; }
    void ClearListDamaged() { mListDamaged = false; }
    // Set for the rest of the run once a file of the list's could not be
    // read: neither the list nor a slot is written any more.
    bool IsSavingOff() const override { return mSavingOff; }
    void TurnSavingOff() const override { mSavingOff = true; }
    // True once in a run, when saving is off: the player is told then.
    bool TakeSavingOffNotice();

    // What the player is to be told of the saves: a save that could not be
    // written (once for a run of failures, again when the cause or the
    // folder changes), or the first save written after such a failure.
    struct SaveNews
    {
        enum class Kind
        {
            None,
            Failed,
            Resumed,
        };
        Kind kind = Kind::None;
        eWriteFailure cause = eWriteFailure::kNone;
        // The profiles folder, an engine path without the last separator.
        std::string folder;
    };
    // A failure is told once for a run of failures with the same cause and
    // folder; "saved again" once every file that failed has been written.
    void NoteSave(const std::string& path, bool written, eWriteFailure cause) const override;
    // The news not yet told, cleared.
    SaveNews TakeSaveNews();
    // A file that will not be written again in this run (a player left or
    // deleted) no longer keeps saving from counting as working.
    void ForgetFailure(const std::string& path);
    // While a file's last write failed: that failure (kind Failed), as told.
    SaveNews Failing() const;

    // The list format: parse (checksum first) and build (without checksum;
    // the file is the u64 byte sum of this content, then the content).
    // Damaged: `why` gets what was wrong, the outputs are left empty.
    static ListStatus ParseList(cMemoryStream& bytes, uint32_t version, cProfileExtraSerializer* extra,
                                std::u16string& current, ProfileMap& profiles, std::string* why = nullptr);
    static void BuildList(cStream& out, uint32_t version, const std::u16string* current, const ProfileMap& profiles,
                          cProfileExtraSerializer* extra);
    // "slot" + decimal digits + ".slot", nothing else.
    static bool IsSlotFileName(const std::string& name);

private:
    std::string FreeSlotFileName() const;
    // Moves every "*.slot" file of the folder into a fresh backup folder;
    // returns how many were moved.
    int MoveSlotsAside();
    void UpdateCheatMode();
    // Temporary files of the folder's own files that a killed save left.
    void RemoveStaleTempFiles();
    bool WriteList() const;

    ProfileMap mProfiles;
    Factory mFactory;
    cProfileExtraSerializer* mExtra = nullptr;
    uint32_t mVersion = 0;
    cProfile* mCurrent = nullptr;
    std::string mProductFolder;
    std::string mMakerFolder;
    std::string mFolder;
    bool mCheatMode = false;
    bool mTypedCheat = false;
    bool mListDamaged = false;
    mutable bool mSavingOff = false;
    bool mSavingOffTold = false;
    // The failure last told while saves fail (kind None once one works).
    mutable SaveNews mFailureTold;
    mutable SaveNews mSaveNews;
    // The files whose last write failed, and why.
    mutable std::map<std::string, eWriteFailure> mFailing;
};
