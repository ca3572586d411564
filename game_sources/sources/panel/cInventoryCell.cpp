/*
 * Draws and drives one inventory cell: it joins the free list of the panel for new cells when
 * built and leaves the current panel's bar when destroyed. SetItem swaps the picture from the
 * "inventory" scene and restarts the fade, and AddCount changes the count and writes it to the
 * player state. Update grows the hovered cell and, once an emptied cell's fade runs out, hands it
 * back to the bar as free. HandleInput hovers and picks cells, and Render draws the picture scaled
 * and faded.
 */
#include "panel/cInventoryCell.h"

#include <algorithm>
#include <new>

#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "cDirectGraphics.h"
#include "cSceneDevice.h"
#include "cWin32Input.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryBar.h"
#include "state/cPlayerState.h"

namespace {
// A fade lasts half a second; GetAlpha doubles the timer, so the alpha spans 0 to 1 over exactly
// this time.
constexpr float kFadeTime = 0.5f;
// Scale change per second: going from 1.0 to the 1.2 cap takes about a third of a second.
constexpr float kGrowRate = 0.6f;
constexpr float kMaxScale = 1.2f;
constexpr int32_t kLinearFilter = 2;

void SetText(cGameObject* object, const std::string& text)
{
    static const cName textName("text");
    SetPropertyString(object->GetProperties().Get(textName), text);
}
} // namespace

const cName& cInventoryCell::TypeNameStatic()
{
    static const cName name("inventory");
    return name;
}

const cName& cInventoryCell::TypeName() const
{
    return TypeNameStatic();
}

cGameObject* cInventoryCell::Create(const cName& name, cGameObject* parent)
{
    // Nothrow new: a failed allocation yields null instead of an exception.
    return new (std::nothrow) cInventoryCell(name, parent);
}

cInventoryCell::cInventoryCell(const cName& name, cGameObject* parent) : cGameObject(name, parent)
{
    static const cName effect("default");
    if (GraphicsState().shadersEnabled)
        mPicture.SetEffect(effect);
    // Registers with ForNewCells(), while every later lookup goes through Current().
    if (cGamePanel* panel = cGamePanel::ForNewCells())
        panel->GetInventoryBar().AddFree(this);
}

cInventoryCell::~cInventoryCell()
{
    if (cInventoryBar* bar = Bar())
        bar->Forget(this);
}

cInventoryBar* cInventoryCell::Bar() const
{
    cGamePanel* panel = cGamePanel::Current();
    return panel ? &panel->GetInventoryBar() : nullptr;
}

void cInventoryCell::OnLoaded()
{
    static const cName text("text"), selection("selection");
    // Counter and selection stay hidden until used; either child may be missing, so every use
    // checks for null.
    mCounter = FindChild(text);
    if (mCounter)
        mCounter->SetVisible(false);
    mSelection = FindChild(selection);
    if (mSelection)
        mSelection->SetVisible(false);
}

void cInventoryCell::SetItem(const std::string& name)
{
    cPlayerState* state = cPlayerState::Current();
    // An empty name empties the cell; the same name again keeps the picture and fade, and a new
    // name restarts the fade.
    if (name.empty())
        mCount = 0;
    if (name != mItem) {
        mFadeTimer = kFadeTime;
        static const cName scene("inventory");
        mPicture.SetModel(scene, cName(name));
        mItem = name;
        if (mCounter) {
            // The counter is shown only for items listed in the player's itemCounts, whose value
            // becomes the needed count.
            mNeeded = 0;
            auto it = state ? state->itemCounts.find(name) : decltype(state->itemCounts.end()){};
            if (state && it != state->itemCounts.end()) {
                mNeeded = it->second;
                mCounter->SetVisible(true);
            } else {
                mCounter->SetVisible(false);
            }
        }
    }
    if (!name.empty() && state)
        state->UpdateInventory(name, 0, false);
}

void cInventoryCell::SetNeeded(int32_t needed)
{
    mNeeded = needed;
    if (!mCounter || mItem.empty())
        return;
    mCounter->SetVisible(true);
    // Text is written only for a positive need, e.g. count 2 with 5 needed shows "2/5".
    if (mNeeded > 0)
        SetText(mCounter, std::to_string(mCount) + "/" + std::to_string(mNeeded));
}

void cInventoryCell::AddCount(int32_t delta)
{
    mCount = cPlayerState::AddToCount(mCount, delta);
    if (cPlayerState* state = cPlayerState::Current())
        state->UpdateInventory(mItem, mCount, true);
    if (mCounter && mNeeded > 0)
        SetText(mCounter, std::to_string(mCount) + "/" + std::to_string(mNeeded));
    // At zero or below the fade restarts; at exactly zero GetAlpha reads it as fading out and
    // Update frees the cell when it ends.
    if (mCount <= 0) {
        if (mCounter)
            mCounter->SetVisible(false);
        mFadeTimer = kFadeTime;
        // An emptied cell takes no input, so it must not stay the hovered one.
        if (cInventoryBar* bar = Bar())
            if (bar->GetHovered() == this)
                bar->SetHovered(nullptr);
    }
}

bool cInventoryCell::SetSelectionVisible(bool visible)
{
    if (!mSelection)
        return false;
    mSelection->SetVisible(visible);
    return true;
}

void cInventoryCell::Update(float dt)
{
    cGameObject::Update(dt);
    cInventoryBar* bar = Bar();
    if (bar && bar->GetHovered() == this)
        mScale = std::clamp(mScale + kGrowRate * dt, 1.0f, kMaxScale);
    else if (mScale > 1.0f)
        mScale = std::clamp(mScale - kGrowRate * dt, 1.0f, kMaxScale);
    if (mFadeTimer > 0.0f) {
        mFadeTimer -= dt;
        // Only a cell at exactly zero is released when its fade ends, so a cell refilled during
        // the fade stays.
        if (mCount == 0 && mFadeTimer <= 0.0f && bar)
            bar->ReleaseCell(this);
    }
}

float cInventoryCell::GetAlpha() const
{
    // Held cell: timers 0.5, 0.25 and 0 give alpha 0, 0.5 and 1. Emptied cell: the same timers
    // give 1, 0.5 and 0.
    return mCount != 0 ? std::clamp(1.0f - 2.0f * mFadeTimer, 0.0f, 1.0f) : std::clamp(2.0f * mFadeTimer, 0.0f, 1.0f);
}

void cInventoryCell::Render()
{
    if (!mPicture.GetModel())
        return;
    if (cDirectGraphics* graphics = GetGraphicsObject())
        if (graphics->GetTextureFilter() != kLinearFilter)
            graphics->SetTextureFilter(kLinearFilter);
    cMatrix4 scale;
    scale.SetTranslationScale({0.0f, 0.0f, 0.0f}, {mScale, mScale, mScale});
    cSceneDevice::Current().SetWorldMatrix(scale * GetWorld());
    const cColor& world = GetTransform().GetWorldColor();
    const float alpha = GetAlpha();
    // Colour channels are capped at 1, and alpha also at the fade alpha.
    mPicture.Draw(cColor{std::min(world.r, 1.0f), std::min(world.g, 1.0f), std::min(world.b, 1.0f), std::min(world.a, alpha)});
}

void cInventoryCell::CollectRender(RenderList& list, cRenderContext*& context)
{
    // The cell enters the render list ahead of its children.
    list.emplace_back(context, this);
    cGameObject::CollectRender(list, context);
}

bool cInventoryCell::HandleInput()
{
    // An emptied cell takes no input; every path returns false, so the input still goes on to
    // other objects.
    if (mCount == 0)
        return false;
    cInventoryBar* bar = Bar();
    cGamePanel* panel = cGamePanel::Current();
    if (!bar || !panel)
        return false;
    // The panel lets its children see the mouse while a dialogue holds the
    // player; the strip must take nothing then.
    if (!panel->MayPlayerAct()) {
        // While the player may not act, a hovered cell gives up its hover and clears the tooltip.
        if (bar->GetHovered() == this) {
            bar->SetHovered(nullptr);
            panel->SetTooltip("");
        }
        return false;
    }
    bool hovered = false;
    if (const cGSceneModel* model = mPicture.GetModel()) {
        cGameObject* clip = panel->GetClipArea();
        const cRay ray = GetPickRay();
        // Hovered only when the mouse is in the panel's clip area, if it has one, and the pick ray
        // crosses the model's box, so cells scrolled outside the clip cannot be picked.
        hovered = (!clip || clip->HitTestBox()) && model->box.IntersectSegment(cSegment{ray.origin, ray.direction});
    }
    if (hovered && bar->GetHovered() != this) {
        bar->SetHovered(this);
        panel->SetTooltip(mItem);
    } else if (!hovered && bar->GetHovered() == this) {
        bar->SetHovered(nullptr);
        panel->SetTooltip("");
    }
    // A primary click on the hovered cell makes it the held one.
    if (bar->GetHovered() == this && cWin32Input::Instance()->WasPressed(cWin32Input::kMousePrimary))
        bar->SetHeld(this);
    return false;
}
