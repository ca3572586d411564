/*
 * Builds the diary window from its own scene, finds its parts by name or marker, and pairs the
 * player's diary pages into spreads on each Show. The spread index lives in the player state. Show
 * clamps it to the spreads built now, and SetSpread moves between spreads by playing hide and show
 * clips. A static pointer tracks the newest diary for Current, and the destructor clears it only
 * while it still points here. While the global map is open, closing goes through the map, which
 * reports back through OnMapClosed and CloseAfterMap.
 */
#include "books/cDiary.h"

#include <algorithm>
#include <new>

#include "cGameScene.h"
#include "cWin32Input.h"
#include "state/cPlayerState.h"

namespace {

// A function-local static, so the pointer exists before any diary is built.
cDiary*& CurrentDiary()
{
    static cDiary* current = nullptr;
    return current;
}

struct DiaryNames
{
    cName pages{"pages"}, left{"left"}, right{"right"}, map{"map"}, navL{"nav_l"}, navR{"nav_r"};
    cName background{"background"}, backdrop{"kp_dark"}, back{"back"}, onClick{"on_click"};
    cName show{"show"}, hide{"hide"}, stay{"stay"}, blink{"blink"}, mapWindow{"map"};
};

// The names are built once, on first use, and shared by every diary.
const DiaryNames& Names()
{
    static const DiaryNames names;
    return names;
}

// These helpers skip null objects, so a part missing from the scene does not stop the diary.
void PlayAndStop(cGameObject* object, const cName& animation)
{
    if (!object)
        return;
    cAnimationList& animations = object->GetAnimations();
    animations.Play(animation);
    animations.Stop(animation);
}

void Play(cGameObject* object, const cName& animation)
{
    if (object)
        object->GetAnimations().Play(animation);
}

void SetShown(cGameObject* object, bool visible)
{
    if (object)
        object->SetVisible(visible);
}

} // namespace

cDiary* cDiary::Current()
{
    return CurrentDiary();
}

cWindow* cDiary::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cDiary(name, parent);
}

cDiary::cDiary(const cName& name, cGameObject* parent) : cHelpPhases(name, parent)
{
    // Set first, so Current already finds this diary while the rest of construction runs.
    CurrentDiary() = this;
    LoadOwnScene();
    mPages = FindChild(Names().pages);
    mLeft = FindChild(Names().left);
    mRight = FindChild(Names().right);
    mMapButton = FindByMarker(Names().map);
    mBackButton = FindByMarker(Names().back);
    mPrevButton = FindChild(Names().navL);
    mNextButton = FindChild(Names().navR);
    mBackground = FindChild(Names().background);
    mBackdrop = FindByMarker(Names().backdrop);
    // The page objects are captured once here. Show moves them back under mPages before pairing,
    // because pairing moves kept pages under the left or right side.
    if (mPages)
        mPageObjects = mPages->GetChildren();

    const cName& onClick = Names().onClick;
    if (mPrevButton)
        mPrevButton->SetEventHandler(onClick, MakeCallback(this, &cDiary::OnPrevClicked));
    if (mNextButton)
        mNextButton->SetEventHandler(onClick, MakeCallback(this, &cDiary::OnNextClicked));
    BindChildEvent(Names().map, onClick, MakeCallback(this, &cDiary::OnMapClicked));
    BindChildEvent(Names().back, onClick, MakeCallback(this, &cDiary::OnBackClicked));
    SetSound("book_open");
    // The diary deletes itself when closed. The open spread therefore has to live in the player
    // state to survive to the next opening.
    SetDeleteWhenClosed(true);
}

cDiary::~cDiary()
{
    if (CurrentDiary() == this)
        CurrentDiary() = nullptr;
    // The map goes with the diary's children: it must not call back.
    if (mGlobalMap)
        mGlobalMap->ForgetOwner();
}

void cDiary::Show()
{
    cWindow::Show();
    // Spreads are rebuilt from the player state on each Show, so pages added since the last
    // opening appear.
    mSpreads.clear();
    cGameScene* scene = cGameScene::Instance();
    for (cGameObject* page : mPageObjects) {
        if (scene && mPages)
            scene->AttachLater(page, mPages);
        PlayAndStop(page, Names().show);
    }
    for (cGameObject* side : {mLeft, mRight})
        if (side)
            for (cGameObject* child : side->GetChildren())
                PlayAndStop(child, Names().show);

    cPlayerState* state = cPlayerState::Current();
    const std::vector<std::string> none;
    const std::vector<std::string>& pages = state ? state->diaryPages : none;
    const size_t n = pages.size();
    auto child = [](cGameObject* parent, const std::string& name) -> cGameObject* {
        return parent ? parent->FindChildByName(name) : nullptr;
    };
    // Pages pair in list order: with pages a, b, c the spreads are (a, b) and (c, none).
    // Background pair k belongs to the k-th spread kept, not to i/2, because pairs whose pages are
    // both missing are skipped.
    for (size_t i = 0; i < n; i += 2) {
        Spread spread;
        const size_t k = mSpreads.size();
        if (state && k < state->diaryBacks.size()) {
            spread.leftBack = child(mLeft, state->diaryBacks[k].first);
            spread.rightBack = child(mRight, state->diaryBacks[k].second);
        }
        spread.leftPage = child(mPages, pages[i]);
        spread.rightPage = i + 1 < n ? child(mPages, pages[i + 1]) : nullptr;
        if (!spread.leftPage && !spread.rightPage)
            continue;
        // Each kept page starts translated to z -1000, visible and enabled, and is moved under its
        // side.
        cMatrix4 away;
        away.SetTranslation(cVector3(0.0f, 0.0f, -1000.0f));
        for (auto [page, side] : {std::pair{spread.leftPage, mLeft}, std::pair{spread.rightPage, mRight}}) {
            if (!page)
                continue;
            page->SetLocal(away);
            page->SetVisible(true);
            page->SetEnabled(true);
            if (scene && side)
                scene->AttachLater(page, side);
        }
        mSpreads.push_back(spread);
    }
    ResetMotionBase(true);

    // Example: a saved spread 5 with 3 spreads shows spread 2 and writes 2 back. With no spreads
    // the index is 0.
    int32_t index = 0;
    if (!mSpreads.empty())
        index = std::clamp(state ? state->diaryPage : 0, 0, int32_t(mSpreads.size()) - 1);
    if (state)
        state->diaryPage = index;
    ShowNavigation(index);
    if (!mSpreads.empty()) {
        const Spread& shown = mSpreads[size_t(index)];
        for (cGameObject* object : {shown.leftPage, shown.leftBack, shown.rightBack, shown.rightPage})
            PlayAndStop(object, Names().hide);
    }
    ShowMapButton();
}

void cDiary::Hide()
{
    cWindow::Hide();
}

// Previous shows from spread 1 on, and next while a later spread exists. Example: with 3 spreads,
// index 2 hides next.
void cDiary::ShowNavigation(int32_t index)
{
    SetShown(mPrevButton, index >= 1);
    SetShown(mNextButton, index + 1 < int32_t(mSpreads.size()));
}

// Clamps the request into range. From spread 0, "previous" asks for -1, clamps to 0 and does
// nothing.
void cDiary::SetSpread(int32_t index)
{
    if (mSpreads.empty())
        return;
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    index = std::clamp(index, 0, int32_t(mSpreads.size()) - 1);
    const int32_t current = std::clamp(state->diaryPage, 0, int32_t(mSpreads.size()) - 1);
    if (index == state->diaryPage)
        return;
    // The old spread is copied before diaryPage changes, because its pages get the hide clip after
    // the new index is stored.
    const Spread old = mSpreads[size_t(current)];
    state->diaryPage = index;
    const Spread& next = mSpreads[size_t(index)];
    ShowNavigation(index);
    Play(old.leftPage, Names().hide);
    Play(old.rightPage, Names().hide);
    Play(next.leftPage, Names().show);
    Play(next.rightPage, Names().show);
    // A background shared by both spreads is left alone, so it is not hidden and shown again.
    if (old.leftBack != next.leftBack) {
        Play(old.leftBack, Names().hide);
        Play(next.leftBack, Names().show);
    }
    if (old.rightBack != next.rightBack) {
        Play(old.rightBack, Names().hide);
        Play(next.rightBack, Names().show);
    }
}

void cDiary::OnPrevClicked(cGameObject*)
{
    if (cPlayerState* state = cPlayerState::Current())
        SetSpread(state->diaryPage - 1);
}

void cDiary::OnNextClicked(cGameObject*)
{
    if (cPlayerState* state = cPlayerState::Current())
        SetSpread(state->diaryPage + 1);
}

// Help phases get the input first. Nothing else happens without background and backdrop parts, or
// while the map is open. A primary press on the backdrop closes the book only when no visible
// button and not the book background is under the pointer. Here the input is never reported as
// used.
bool cDiary::HandleInput()
{
    if (cHelpPhases::HandleInput())
        return true;
    if (!mBackground || !mBackdrop || mGlobalMap)
        return false;
    for (cGameObject* object : {mMapButton, mPrevButton, mNextButton, mBackground})
        if (object && object->IsVisible() && object->HitTestShape())
            return false;
    cWin32Input* input = cWin32Input::Existing();
    if (mBackdrop->HitTestShape() && input && input->WasPressed(cWin32Input::kMousePrimary))
        Hide();
    return false;
}

// Ignored while the map is open; the map's own close is the one used then.
void cDiary::OnBackClicked(cGameObject*)
{
    if (!mGlobalMap)
        Hide();
}

// At most one map exists at a time, and the diary is both its parent and its owner.
void cDiary::OnMapClicked(cGameObject*)
{
    if (mGlobalMap)
        return;
    mGlobalMap = cGlobalMap::Create(Names().mapWindow, this, this);
    if (!mGlobalMap)
        return;
    mGlobalMap->Show();
    if (mMapButton) {
        mMapButton->SetVisible(false);
        Play(mMapButton, Names().stay);
    }
    // The book's own close does nothing while the map is open: the map's
    // close is the one to show.
    if (mBackButton)
        mBackButton->SetVisible(false);
}

// Called from the map's destructor. It restores both buttons and sets the map button's blink or
// stay clip again.
void cDiary::OnMapClosed()
{
    mGlobalMap = nullptr;
    if (mBackButton)
        mBackButton->SetVisible(true);
    if (mMapButton) {
        mMapButton->SetVisible(true);
        ShowMapButton();
    }
}

// The button blinks until the global map help has been shown once, then stays.
void cDiary::ShowMapButton()
{
    Play(mMapButton, IsGlobalMapHelpShown() ? Names().stay : Names().blink);
}

// Help phase 1 points the help at the map button.
void cDiary::OnHelpPhase(int32_t phase)
{
    if (phase == 1)
        SetHelpTarget(FindByMarker(Names().map));
}

void cDiary::HideForMovie()
{
    // Hidden, the book must not keep the input: the movie's skip needs it.
    if (mGlobalMap) {
        mGlobalMap->SetVisible(false);
        mGlobalMap->SetModal(false);
    }
    SetVisible(false);
    SetModal(false);
}

// Undoes HideForMovie in reverse order: the book first, then the map over it.
void cDiary::ShowAfterMovie()
{
    SetVisible(true);
    SetModal(true);
    if (mGlobalMap) {
        mGlobalMap->SetVisible(true);
        mGlobalMap->SetModal(true);
    }
}
