#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cCallback.h"
#include "cName.h"
#include "cSndResource.h"

class cBrickBreaker;
class cGameLocation;
class cGameObject;
class cGamePanel;
class cWindow;
struct cIspyRecord;

// The hidden-object search of the location on screen: turns that
// location's list record into lines on the panel's list, decides whether a
// click found a listed object, strikes lines through, sends the found
// object's picture flying to its line and, once the list is empty and the
// fliers have landed, ends the page through the location's list-end
// callback. It also runs the standby event, the wrong-click penalty, the
// switch to the brick-breaker and the list hint. Progress lives only in the
// record, so a rebuilt list (after a reload too) shows found lines struck.
class cIspyManager
{
public:
    static constexpr float kStandbyTime = 15.0f;
    static constexpr float kMissWindow = 3.0f;
    static constexpr int32_t kMissLimit = 5;

    explicit cIspyManager(cGamePanel* panel);
    ~cIspyManager();
    cIspyManager(const cIspyManager&) = delete;
    cIspyManager& operator=(const cIspyManager&) = delete;

    void Update(float dt);
    // True when the search took the click; on a find `hovered` becomes the
    // found object.
    bool OnClick(cGameObject*& hovered);
    void ResetList();
    void FoundByArcanoid();
    void NextPage();
    void FinishPendingPage();
    void RefreshLines(bool instant);
    void SetField(const cName& layout);

    void SwitchToArcanoid();
    void OnSwitchIspy();
    void CloseArcanoid();
    void LeaveArcanoid();
    bool IsArcanoidRunning() const;
    // The pointer is over a shown switch between the list and the game,
    // dimmed or not.
    bool IsMouseOverSwitches() const;
    bool IsWrongClickShown() const;
    bool GiveIspyHint();
    void ShowIspyHint();

    bool IsListShown() const { return mListShown; }
    bool IsPageFinished() const { return mPageFinished; }
    const std::vector<cGameObject*>& GetListed() const { return mListed; }
    const std::vector<cGameObject*>& GetSlots() const { return mSlots; }
    const std::map<std::u16string, int32_t>& GetLines() const { return mLines; }
    float GetStandbyTimer() const { return mStandbyTimer; }
    int32_t GetMissCount() const { return mMissCount; }
    cWindow* GetWrongClickWindow() const { return mWrongClick; }
    cBrickBreaker* GetBrickBreaker() const { return mBrickBreaker; }

    // The active location: the current main location or its deepest open
    // close-up; null without one.
    static cGameLocation* ActiveLocation();
    // ("ispy", "ispy", name).
    static std::u16string DisplayText(std::string_view name);
    static std::u16string SlotText(const std::u16string& text, int32_t count);

private:
    void Rebuild();
    void OnFound(cGameObject* object);
    void StrikeSlot(size_t index);
    void MarkFound(cIspyRecord& record, cGameObject* object, bool lastOfLine);
    int32_t LineIndex(const std::u16string& text) const;
    cGameObject* FirstHintable() const;
    void CloseBrickBreakerWindow();
    void PlayOnPanel(const char* animation);

    std::vector<cGameObject*> mSlots;
    std::vector<cGameObject*> mListed;
    cGameObject* mListPanel = nullptr;
    cWindow* mWrongClick = nullptr;
    cSndResourcePtr mFoundSound;
    cSndResourcePtr mMissSound;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    cSharedPtr<cCallback<void(cGameObject*)>> mZoomHint;
    std::map<cGameObject*, std::string> mAddedNames;
    std::map<cGameObject*, std::string> mGeneratedNames;
    cGameObject* mListField = nullptr;
    cGameObject* mArcanoidField = nullptr;
    cGameObject* mSwitchIspy = nullptr;
    cGameObject* mSwitchArcanoid = nullptr;
    cBrickBreaker* mBrickBreaker = nullptr;
    // Ordered by the texts' UTF-16 code units, compared unsigned.
    std::map<std::u16string, int32_t> mLines;
    cGamePanel* mPanel = nullptr;
    bool mListShown = false;
    float mStandbyTimer = 0.0f;
    float mMissTimer = 0.0f;
    int32_t mMissCount = 0;
    bool mPageFinished = false;
    int32_t mUsualFont = 0;
    int32_t mInteractiveFont = 0;
    // Display text of each listed object, kept beside the list.
    std::map<const cGameObject*, std::u16string> mTexts;
};
