#pragma once
#include <vector>

#include "books/cGlobalMap.h"
#include "windows/cHelpPhases.h"

// The player's book: the diary pages two at a time (a spread), a background
// on each side per spread, previous and next buttons, and a button that
// opens the global map over the book. Every opening builds a new diary (it
// deletes itself when closed); the spread shown last lives in the player
// state.
class cDiary : public cHelpPhases, public cGlobalMapOwner
{
public:
    struct Spread
    {
        cGameObject* leftBack = nullptr;
        cGameObject* rightBack = nullptr;
        cGameObject* leftPage = nullptr;
        cGameObject* rightPage = nullptr;
    };

    cDiary(const cName& name, cGameObject* parent);
    ~cDiary() override;

    bool HandleInput() override;
    void Show() override;
    void Hide() override;
    void OnHelpPhase(int32_t phase) override;

    void SetSpread(int32_t index);
    void OnMapClosed() override;
    void CloseAfterMap() override { Hide(); }
    void HideForMovie();
    void ShowAfterMovie();

    void OnPrevClicked(cGameObject* button);
    void OnNextClicked(cGameObject* button);
    void OnMapClicked(cGameObject* button);
    void OnBackClicked(cGameObject* button);

    const std::vector<Spread>& GetSpreads() const { return mSpreads; }
    cGlobalMap* GetGlobalMap() const { return mGlobalMap; }

    // The diary shown now, if any (the newest one built).
    static cDiary* Current();
    static cWindow* Create(const cName& name, cGameObject* parent);

private:
    void ShowNavigation(int32_t index);
    void ShowMapButton();

    cGameObject* mPages = nullptr;
    cGameObject* mLeft = nullptr;
    cGameObject* mRight = nullptr;
    cGlobalMap* mGlobalMap = nullptr;
    cGameObject* mMapButton = nullptr;
    cGameObject* mBackButton = nullptr;
    cGameObject* mPrevButton = nullptr;
    cGameObject* mNextButton = nullptr;
    cGameObject* mBackground = nullptr;
    cGameObject* mBackdrop = nullptr;
    std::vector<cGameObject*> mPageObjects;
    std::vector<Spread> mSpreads;
};
