#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cName.h"
#include "state/cHintRecord.h"
#include "state/cIspyRecord.h"
#include "state/cLocationState.h"
#include "state/cProfile.h"

// The saved game of the current profile and the only store of progress the
// scripts see. Its slot file is exactly what Write produces: little-endian,
// no header; maps in key order (name-keyed maps in name-id order, the key
// written as text). Write and Read walk one list of the fields. Read checks
// every count and length against the bytes left, so a damaged file fails
// instead of allocating without bound.
class cPlayerState : public cProfile
{
public:
    static constexpr uint32_t kSaveSizeHint = 0x80000;
    // More entries in one list than any game keeps: a slot that has them is
    // refused as damaged.
    static constexpr uint32_t kMaxEntries = 65536;
    // The most of anything counted (items held or needed, bonus coins): a
    // saved count above it is taken as this, and adding stops there.
    static constexpr int32_t kMaxCount = 1000000;
    // count + delta, kept within -kMaxCount..kMaxCount.
    static int32_t AddToCount(int32_t count, int64_t delta);

    // The active player state; null while no profile is selected.
    static cPlayerState* Current();
    // Runs at the start of every Write with the lock held, so the game can
    // store the live scene (the current location and its close-ups) into
    // the records first.
    using StoreStatesHook = std::function<void(cPlayerState&)>;
    static void SetStoreStatesHook(StoreStatesHook hook);

    cPlayerState();
    ~cPlayerState() override;

    void Activate() override;
    void Deactivate() override;
    void Write(cStream& stream) override;
    // True when read whole; throws cSaveDamaged on any damaged count,
    // length or record. After a failure the state is partly filled (the
    // caller clears it).
    bool Read(cStream& stream) override;
    bool IsCheatProfile() const override;
    uint32_t GetSaveSizeHint() const override { return kSaveSizeHint; }
    void Clear() override;

    // The next hint for a location (see the hint search rules in the .cpp).
    bool FindHint(const cName& location, cHintRecord& result, std::vector<cName>* visited);
    bool AddHint(const std::string& location, const std::string& type, int32_t id, const std::string& objectName,
                 const std::string& target, int32_t value);
    bool RemoveHint(const std::string& location, int32_t id);
    void UpdateInventory(const std::string& item, int32_t count, bool mayRemove);
    void RestartLocation(const std::string& location);

    // Find-or-create access used by the script functions.
    cLocationState& Location(const cName& name) { return locations[name]; }
    cIspyRecord& Ispy(const std::string& list) { return ispy[list]; }

    struct MessageBox
    {
        std::string title;
        std::string message;
        bool yesNo = false;
    };

    // Fields; the comments give the slot-file order where it differs from
    // the declaration order.
    std::map<cName, cLocationState> locations;                    // 1
    std::vector<cName> visited;                                   // not saved
    std::vector<std::pair<std::string, std::string>> dialogQueue; // 2: group, dialogue
    bool listsChanged = true;                                     // 4
    std::vector<std::string> comics;                              // 5
    std::map<std::string, cIspyRecord> ispy;                      // 3
    std::map<std::string, std::string> gameEvents;                // 6: event -> "script.function"
    std::map<cName, std::vector<std::string>> addedParents;       // 7
    std::map<std::string, uint8_t> specialPanels;                 // 25
    std::string minigamePanel;                                    // not saved
    std::map<std::string, std::vector<cHintRecord>> hints;        // 13
    std::string pendingMovie;                                     // 16
    bool restart = false;                                         // 18
    std::vector<std::string> diaryPages;                          // 19
    std::map<std::string, int32_t> itemCounts;                    // 24
    std::vector<std::pair<std::string, std::string>> diaryBacks;  // 21
    int32_t diaryPage = 0;                                        // 20
    std::vector<std::string> specialHandlers;                     // 27
    std::vector<std::string> mapPages;                            // 33
    std::vector<std::string> newMapPages;                         // 34
    std::vector<std::string> disabledMapPages;                    // 35
    std::vector<std::pair<std::string, int32_t>> inventory;       // 8
    std::map<cName, std::map<std::string, std::string>> variables; // 9: section -> key -> value
    std::vector<std::pair<std::string, std::string>> reservedPairs; // 10
    bool panelShown = true;                                       // 14
    bool hintsShown = true;                                       // 17
    int32_t bonusTotal = 0;                                       // 22
    int32_t bonusFound = 0;                                       // 23
    int32_t difficulty = -1;                                      // 26: -1 none, 0 easy, 1 medium, 2 hard
    bool extrasOpened = false;                                    // 28
    bool guideAtChapterList = true;                               // 29
    bool reservedFlag = false;                                    // 30
    int32_t guidePage = 0;                                        // 31
    MessageBox pendingMessageBox;                                 // 32
    std::string currentLocation;                                  // 11
    std::string previousLocation;                                 // 15
    float hintCharge = 0.0f;                                      // 12

private:
    // The saved fields in file order, for writing and for reading.
    template <class Io>
    void VisitSlot(Io& io);
};
