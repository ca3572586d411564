/*
 * Manages the window that counts found bonus items. A static slot remembers the panel constructed
 * last, and Current and IsOpenNow read that slot. Open builds and shows a new panel, then hands it
 * to the scene under a location. The window writes its line when shown and rewrites it only when
 * the found count moves. Its destructor tells the main script once every bonus item is found.
 */
#include "search/cBonusItemsPanel.h"

#include <string>

#include "StringUtils.h"
#include "cGameScene.h"
#include "search/iSearchGame.h"
#include "state/cPlayerState.h"
#include "windows/MenuUtil.h"

namespace {
cBonusItemsPanel*& LastPanel()
{
    static cBonusItemsPanel* panel = nullptr;
    return panel;
}

int32_t Found()
{
    const cPlayerState* state = cPlayerState::Current();
    return state ? state->bonusFound : 0;
}
} // namespace

cBonusItemsPanel* cBonusItemsPanel::Current()
{
    return LastPanel();
}

bool cBonusItemsPanel::IsOpenNow()
{
    cBonusItemsPanel* panel = Current();
    return panel && panel->IsOpen();
}

void cBonusItemsPanel::Open(cGameObject* location)
{
    static const cName name("bonus_items");
    // Constructing the panel already makes it Current, before it is known whether a location will
    // take it.
    auto* panel = new cBonusItemsPanel(name, nullptr);
    panel->Show();
    // Deleting the panel runs its destructor, which clears the slot and may still send
    // onCollectAll.
    if (location)
        cGameScene::Instance()->AttachLater(panel, location);
    else
        delete panel;
}

cBonusItemsPanel::cBonusItemsPanel(const cName& name, cGameObject* parent) : cWindow(name, parent)
{
    LastPanel() = this;
    LoadOwnScene();
    SetDeleteWhenClosed(false);
}

cBonusItemsPanel::~cBonusItemsPanel()
{
    // A newer panel may already sit in the slot, so only this panel's own entry is cleared.
    if (LastPanel() == this)
        LastPanel() = nullptr;
    const cPlayerState* state = cPlayerState::Current();
    // With 0 of 0 found, this test already holds.
    if (state && state->bonusFound >= state->bonusTotal)
        SearchGame().CallMainScript("onCollectAll");
}

void cBonusItemsPanel::Show()
{
    cWindow::Show();
    mShownCount = Found();
    SetText();
}

void cBonusItemsPanel::Update(float dt)
{
    cWindow::Update(dt);
    const int32_t found = Found();
    // Example: shown with 2 found, the count then goes to 3. The line is rewritten once and
    // mShownCount becomes 3.
    if (found != mShownCount && IsOpen()) {
        mShownCount = found;
        SetText();
    }
}

void cBonusItemsPanel::SetText()
{
    const cPlayerState* state = cPlayerState::Current();
    const int32_t found = state ? state->bonusFound : 0;
    const int32_t total = state ? state->bonusTotal : 0;
    const std::string line = Utf16ToUtf8(MenuUtil::Text("bonus_item_1")) + std::to_string(found) +
                             Utf16ToUtf8(MenuUtil::Text("bonus_item_2")) + std::to_string(total) +
                             Utf16ToUtf8(MenuUtil::Text("bonus_item_3"));
    static const cName text("text");
    MenuUtil::SetText(FindByMarker(text), text, line);
}
