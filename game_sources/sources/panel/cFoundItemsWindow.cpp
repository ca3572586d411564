/*
 * Shows the items handed to the player in a modal window, each item's inventory model with its
 * localised name under it, in a column centred on the "message" marker. AddItem fills three lists
 * (models, names, texts) kept index for index; FlyToInventory, from the "ok" button or a click
 * outside "back", turns them into fliers on the panel or gives the items at once. The destructor
 * gives whatever was never dismissed. Current() names the most recently built window and is null
 * once that one is destroyed.
 */
#include "panel/cFoundItemsWindow.h"

#include <algorithm>
#include <cmath>

#include "GraphicsState.h"
#include "PropertyConvert.h"
#include "cDirectGraphicsText.h"
#include "cGameScene.h"
#include "cSceneDevice.h"
#include "cSceneResource.h"
#include "cTextManager.h"
#include "cWin32Input.h"
#include "panel/cFlier.h"
#include "panel/cGamePanel.h"
#include "panel/iPanelGame.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"

namespace {
cFoundItemsWindow*& CurrentWindow()
{
    static cFoundItemsWindow* window = nullptr;
    return window;
}

float Width(const cModelInstance& model)
{
    const cGSceneModel* m = model.GetModel();
    return m ? m->box.max.x - m->box.min.x : 0.0f;
}

float Height(const cModelInstance& model)
{
    const cGSceneModel* m = model.GetModel();
    return m ? m->box.max.y - m->box.min.y : 0.0f;
}

// A name is laid out as wide as the backing panel, centred under its
// model: a model narrower than its name would break it onto two lines.
cTextMesh::Rect NameRect(const cModelInstance& model, const cGameObject* back)
{
    float width = Width(model);
    if (back) {
        const cBox& box = back->GetTransform().GetBounds().GetLocalBox();
        if (!box.IsEmpty())
            width = std::max(width, box.max.x - box.min.x);
    }
    // Sizes are cut to whole units; a model 80 wide over a back 240 wide gets a rect 240 wide.
    return {0.0f, 0.0f, float(int32_t(width)), float(int32_t(Height(model)))};
}

float Height(const cTextMesh& text)
{
    const cBox& box = text.GetExtents();
    return box.IsEmpty() ? 0.0f : box.max.y - box.min.y;
}

// Without a panel the item still reaches the saved inventory.
void GiveItem(const std::string& item)
{
    // With a panel the inventory strip takes it; else the saved count goes up by one, from 0 when
    // absent; with neither, nothing happens.
    if (cGamePanel* panel = cGamePanel::Current()) {
        panel->GetInventoryBar().AddOrUpdate(item, 1);
    } else if (cPlayerState* state = cPlayerState::Current()) {
        auto& inventory = state->inventory;
        auto it = std::find_if(inventory.begin(), inventory.end(), [&](const auto& e) { return e.first == item; });
        state->UpdateInventory(item, (it != inventory.end() ? it->second : 0) + 1, false);
    }
}
} // namespace

cFoundItemsWindow* cFoundItemsWindow::Current()
{
    return CurrentWindow();
}

cFoundItemsWindow::cFoundItemsWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    static const cName scene("window_found"), back("back"), message("message"), fontId("font_id"), ok("ok"),
        click("on_click");
    cResourcePtr<cSceneResource> description;
    SetSceneResource(description, scene);
    if (description && description->GetRoot())
        LoadFromDesc(*description->GetRoot());
    mBack = FindByMarker(back);
    mMessage = FindByMarker(message);
    if (mMessage)
        mFont = ParseDecimalText(GetPropertyString(mMessage->GetProperties().Get(fontId)));
    SetSort(1, true);
    SetSort(2);
    BindChildEvent(ok, click, MakeCallback(this, &cFoundItemsWindow::FlyToInventory));
    CurrentWindow() = this;
    SetSound("excellent");
    SetDeleteWhenClosed(true);
}

void cFoundItemsWindow::DrawAbove(int32_t sort)
{
    // It only ever raises the window: for sort 3, a window at 2 moves to 4 and 5, one already at 5
    // stays.
    if (GetSort() > sort + 1)
        return;
    SetSort(sort + 1, true);
    SetSort(sort + 2);
}

cFoundItemsWindow::~cFoundItemsWindow()
{
    if (CurrentWindow() == this)
        CurrentWindow() = nullptr;
    mTexts.clear();
    // Dismissal clears the names, so only undismissed items are given here.
    for (const std::string& item : mNames)
        GiveItem(item);
}

void cFoundItemsWindow::AddItem(const std::string& item)
{
    static const cName inventory("inventory"), effect("default");
    auto model = std::make_unique<cModelDrawable>();
    model->SetModel(inventory, cName(item));
    if (GraphicsState().shadersEnabled)
        model->SetEffect(effect);
    auto text = std::make_unique<cTextMesh>();
    SetFontById(text->FontHandle(), mFont);
    text->SetFlags(cTextMesh::kCentre);
    const std::u16string& label = cTextManager::Instance()->Find(cTextKey(inventory, inventory, cName(item)));
    text->SetText(NameRect(*model, mBack), label);
    // Pushed together, so index i labels, draws and names the same item in all three lists.
    mTexts.push_back(std::move(text));
    mModels.push_back(std::move(model));
    mNames.push_back(item);
}

void cFoundItemsWindow::Show()
{
    cModalWindow::Show();
    PanelGame().CloseMessageBox();
}

void cFoundItemsWindow::Hide()
{
    cModalWindow::Hide();
}

bool cFoundItemsWindow::HandleInput()
{
    // A press outside the back's box dismisses the window as the ok button does.
    if (mBack && IsOpen() && cWin32Input::Instance()->WasPressed(cWin32Input::kMousePrimary) && !mBack->HitTestBox())
        FlyToInventory();
    return GetState() != kShown;
}

void cFoundItemsWindow::FlyToInventory(cGameObject*)
{
    // The first dismissal counts; a second click while it fades does nothing.
    if (mDismissed)
        return;
    mDismissed = true;
    Hide();
    cGamePanel* panel = cGamePanel::Current();
    if (!mNames.empty() && mMessage && panel) {
        cMatrix4 m = mMessage->GetWorld();
        float rest = 0.0f;
        // The row is shifted left by half the width of every item after the first: widths 40, 60
        // and 20 start the fliers at -40, 0 and +60 from the message.
        for (size_t i = 1; i < mModels.size(); ++i)
            rest += Width(*mModels[i]);
        cVector3 at = m.GetTranslation();
        at.x -= rest / 2.0f;
        static const cObjectPath title("inv_panel\\inv_panel_title");
        cGameObject* target = panel->FindChildByPath(title);
        for (size_t i = 0; i < mNames.size(); ++i) {
            m.SetTranslationRow(at);
            panel->AddFlier(cFlier(mNames[i], 1, *mModels[i], m, target, true));
            at.x += Width(*mModels[i]);
        }
        // Clearing the names keeps the destructor from giving these items a second time.
        mModels.clear();
        mNames.clear();
    } else {
        for (const std::string& item : mNames)
            GiveItem(item);
        mModels.clear();
        mNames.clear();
    }
    mTexts.clear();
    // The event fires whether the items fly or are given at once.
    GamePlay().FireEvent("on_items_acquired");
}

void cFoundItemsWindow::CollectRender(RenderList& list, cRenderContext*& context)
{
    // Adds itself ahead of its children, so its Render comes before theirs in the list.
    list.emplace_back(context, this);
    cGameObject::CollectRender(list, context);
}

void cFoundItemsWindow::Render()
{
    // After dismissal the lists are empty and nothing more is drawn.
    if (mModels.empty() || !mMessage)
        return;
    cMatrix4 m = mMessage->GetWorld();
    const cVector3 axis = m.GetRow(1);
    const float s = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const float a = mTexts.empty() ? 0.0f : Height(*mTexts[0]);
    float h = 0.0f;
    for (size_t i = 1; i < mModels.size(); ++i)
        h += s * (a + Height(*mModels[i]));
    // h sums, for each item after the first, its model height plus the first name's height, less
    // one name height, all scaled by the message's y axis: heights 50, 30, 20 with a name 10 high
    // and scale 1 give 70 - 10 = 60, so the column starts 30 below the message.
    h -= s * a;
    cVector3 at = m.GetTranslation();
    at.y -= h / 2.0f;
    // The window's world colour is used, so models and names fade with it.
    const cColor& colour = GetTransform().GetWorldColor();
    for (size_t i = 0; i < mModels.size(); ++i) {
        cModelDrawable& model = *mModels[i];
        m.SetTranslationRow(at);
        const cGSceneModel* record = model.GetModel();
        if (i < mTexts.size() && record) {
            cTextMesh& text = *mTexts[i];
            const float t = Height(text);
            const cTextMesh::Rect rect = NameRect(model, mBack);
            const float wider = (rect.right - rect.left) - float(int32_t(Width(model)));
            cMatrix4 place;
            // The name is centred under the model by moving left half the rect's extra width, and
            // sits 0.8 of its scaled height below the model's box.
            place.SetTranslation(
                {record->box.min.x - wider / 2.0f, record->box.min.y - 0.8f * s * t, record->box.min.z});
            text.ApplyTransform(rect, place * m);
            cDirectGraphicsText::DrawLayout(text, colour);
        }
        if (record) {
            cSceneDevice::Current().SetWorldMatrix(m);
            model.Draw(colour);
        }
        at.y += s * Height(model);
    }
}
