/*
 * Implements the difficulty window. It ticks "easy" when shown and closes on "ok". On hide, it
 * turns the easy and medium check states into a difficulty number stored in the player state. Its
 * destructor hands the on-closed handler the value 0.
 */
#include "menus/cDifficultyWindow.h"

#include <new>

#include "StringUtils.h"
#include "state/cPlayerState.h"
#include "windows/MenuUtil.h"

namespace {
const cName& CheckName()
{
    static const cName name("check");
    return name;
}
} // namespace

cDifficultyWindow::cDifficultyWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    LoadOwnScene();
    SetDeleteWhenClosed(true);
    BindChildEvent(cName("ok"), cName("on_click"),
                   MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { Hide(); }));
}

cDifficultyWindow::~cDifficultyWindow()
{
    // Moved out first so the member is already empty while the handler runs. The handler always
    // gets 0, whatever was chosen.
    ClosedHandler handler = std::move(mOnClosed);
    if (handler)
        handler->Invoke(0);
}

cGameObject* cDifficultyWindow::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cDifficultyWindow(name, parent);
}

void cDifficultyWindow::Show()
{
    cWindow::Show();
    MenuUtil::SetBool(FindByMarkerName("easy"), CheckName(), true);
}

void cDifficultyWindow::Hide()
{
    cWindow::Hide();
    const bool easy = MenuUtil::GetBool(FindByMarkerName("easy"), CheckName());
    const bool medium = MenuUtil::GetBool(FindByMarkerName("medium"), CheckName());
    // Easy wins over medium. Easy false and medium true gives 1; both unticked gives 2.
    const int32_t difficulty = easy ? 0 : (medium ? 1 : 2);
    if (cPlayerState* state = cPlayerState::Current()) {
        state->difficulty = difficulty;
        // The "global" variable holds the same number as decimal text, for example "2".
        state->variables[cName("global")]["difficulty"] = FormatStdString("%i", difficulty);
    }
}
