#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Byte-exact writers for the profile list and the save-slot files, written
// field by field independently of the game's own writers so each checks
// the other. All numbers little-endian, nothing aligned. A "text" is a u32
// byte count and the bytes (no terminator); "texts" is a u32 count and that
// many texts. Maps are written in the order given: tests pass them in the
// order the game writes them.

// "profile_desc.info":
//   u64 checksum: the sum of every byte value from offset 8 to the end
//   u32 version (1)
//   u32 N, then N UTF-16LE code units: the current player's name
//   u32 count, then per entry: u32 K, K UTF-16LE units of the player name,
//       u32 V, V bytes of the slot file name
struct ProfileListFixtureEntry
{
    std::u16string name;
    std::string slot;
};
// The content after the checksum.
std::string ProfileListBody(const std::u16string& current, const std::vector<ProfileListFixtureEntry>& entries,
                            uint32_t version = 1);
// The checksum of a body.
uint64_t ProfileListChecksum(const std::string& body);
// The whole file: checksum, then the body.
std::string WriteProfileListFixture(const std::u16string& current,
                                    const std::vector<ProfileListFixtureEntry>& entries, uint32_t version = 1);

// The object image of a location record:
//   texts: object names; texts: animation names;
//   u32 node count, then 40 bytes per node: i32 name index, i32 first child,
//   i32 end child, u32 flags (1 visible, 4 enabled), i32 animation index
//   (-1 none), u32 playing (4 or 0), f32 time, i32 drawable animation index,
//   u32 drawable playing, f32 drawable time.
struct ImageNodeFixture
{
    int32_t name = 0;
    int32_t firstChild = 0;
    int32_t endChild = 0;
    uint32_t flags = 5;
    int32_t animation = -1;
    uint32_t animationPlaying = 0;
    float animationTime = 0.0f;
    int32_t drawableAnimation = -1;
    uint32_t drawableAnimationPlaying = 0;
    float drawableAnimationTime = 0.0f;
};
std::string WriteObjectImageFixture(const std::vector<std::string>& names,
                                    const std::vector<std::string>& animationNames,
                                    const std::vector<ImageNodeFixture>& nodes);

// A location record:
//   u32 image byte length, the image bytes;
//   eleven texts: click, inventory, mouse-up, sequence callbacks, open
//   sub-location, exit and timeout callbacks, list-end callback, waiting
//   animation, music, minigame in progress;
//   texts: animation queue; texts: ambient sounds; texts: looped sounds;
//   f32 ambient countdown; f32 timeout delay; u8 exit lock.
struct LocationRecordFixture
{
    std::string image;
    std::vector<std::string> strings = std::vector<std::string>(11);
    std::vector<std::string> animationQueue;
    std::vector<std::string> ambientSounds;
    std::vector<std::string> loopedSounds;
    float ambientCountdown = 0.0f;
    float timeoutDelay = -1.0f;
    uint8_t exitLock = 0;
};
std::string WriteLocationRecordFixture(const LocationRecordFixture& record);

// One hidden-object list inside a slot:
//   u32 byte count and the brick-breaker cell codes; u32 count, per bonus a
//   text key and an i32; texts: generated names; texts: added names; texts:
//   interactive names; texts: found names; text: field layout.
struct IspyFixture
{
    std::string cellCodes;
    std::vector<std::pair<std::string, int32_t>> bonuses;
    std::vector<std::string> generatedNames;
    std::vector<std::string> addedNames;
    std::vector<std::string> interactiveNames;
    std::vector<std::string> foundNames;
    std::string fieldLayout;
};

struct HintFixture
{
    int32_t id = 0;
    int32_t type = 0;
    std::string objectName;
    std::string target;
    int32_t value = 0;
};

using TextPairs = std::vector<std::pair<std::string, std::string>>;

// A save-slot file: the 35 fields below in this order. Defaults are a new
// game's (the 124-byte file).
struct SlotFixture
{
    std::vector<std::pair<std::string, LocationRecordFixture>> locations; //  1 name text + record
    TextPairs dialogQueue;                                                //  2 group, dialogue
    std::vector<std::pair<std::string, IspyFixture>> ispy;                //  3 list name + list
    uint8_t listsChanged = 1;                                             //  4 u8
    std::vector<std::string> comics;                                      //  5 texts
    TextPairs gameEvents;                                                 //  6 event, handler
    std::vector<std::pair<std::string, std::vector<std::string>>> addedParents; // 7 name + texts
    std::vector<std::pair<std::string, int32_t>> inventory;              //  8 item text + i32
    // 9: u32 section count; per section: name text, u32 count, key/value texts
    std::vector<std::pair<std::string, TextPairs>> variables;
    TextPairs reservedPairs;                                              // 10
    std::string currentLocation;                                          // 11 text
    float hintCharge = 0.0f;                                              // 12 f32
    // 13: u32 count; per location: text, u32 count, per hint i32 id, i32 type,
    // text object, text target, i32 value
    std::vector<std::pair<std::string, std::vector<HintFixture>>> hints;
    uint8_t panelShown = 1;                                               // 14 u8
    std::string previousLocation;                                         // 15 text
    std::string pendingMovie;                                             // 16 text
    uint8_t hintsShown = 1;                                               // 17 u8
    uint8_t restart = 0;                                                  // 18 u8
    std::vector<std::string> diaryPages;                                  // 19 texts
    int32_t diaryPage = 0;                                                // 20 i32
    TextPairs diaryBacks;                                                 // 21
    int32_t bonusTotal = 0;                                               // 22 i32
    int32_t bonusFound = 0;                                               // 23 i32
    std::vector<std::pair<std::string, int32_t>> itemCounts;             // 24 text + i32
    std::vector<std::pair<std::string, uint8_t>> specialPanels;          // 25 text + u8
    int32_t difficulty = -1;                                              // 26 i32
    std::vector<std::string> specialHandlers;                             // 27 texts
    uint8_t extrasOpened = 0;                                             // 28 u8
    uint8_t guideAtChapterList = 1;                                       // 29 u8
    uint8_t reservedFlag = 0;                                             // 30 u8
    int32_t guidePage = 0;                                                // 31 i32
    std::string messageTitle;                                             // 32 text, text, u8
    std::string messageText;
    uint8_t messageYesNo = 0;
    std::vector<std::string> mapPages;                                    // 33 texts
    std::vector<std::string> newMapPages;                                 // 34 texts
    std::vector<std::string> disabledMapPages;                            // 35 texts
};
std::string WriteSlotFixture(const SlotFixture& slot);
