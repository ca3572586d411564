/*
 * Each frame this finds the top window of the modal stack and whether it is shown, and counts
 * every change of that owner. A change also drops the clicks held back in the input. A primary
 * press read in the frame of a change, or outside the picture, is ignored until release. Any other
 * press records the current owner count. A held or released button whose recorded count differs
 * from the current one is then ignored.
 */
#include "windows/cClickOwner.h"

#include "GfxTypes.h"
#include "GraphicsLink.h"
#include "cDirectGraphics.h"
#include "cGameScene.h"
#include "cWin32Input.h"
#include "windows/cWindow.h"

namespace {
// The window that takes the input; null for the scene. A slider on the
// stack while it is dragged belongs to its window.
const cWindow* InputWindow(const cGameScene& scene)
{
    // The search runs from the top of the stack, so a non-window entry above its window resolves
    // to that window.
    const auto& stack = scene.GetModalStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (const auto* window = dynamic_cast<const cWindow*>(*it))
            return window;
    return nullptr;
}

// Whether the pointer is on the bars around the picture.
bool OutsidePicture(const cWin32Input& input)
{
    const cDirectGraphics* graphics = GetGraphicsObject();
    if (!graphics)
        return false;
    const plat::GfxViewport& picture = graphics->GetViewport();
    // Before the viewport has a size, no press counts as outside the picture.
    if (picture.width == 0 || picture.height == 0)
        return false;
    // Positions are read per device, and the primary button's code shifted down by 8 gives the
    // mouse's device number.
    constexpr int32_t kMouseDevice = cWin32Input::kMousePrimary >> 8;
    const float* mouse = input.GetPosition(kMouseDevice);
    const float x = mouse[0], y = mouse[1];
    return x < float(picture.x) || y < float(picture.y) || x >= float(picture.x + picture.width) ||
           y >= float(picture.y + picture.height);
}
} // namespace

void cClickOwner::BeforeInput(cWin32Input& input, const cGameScene& scene)
{
    const cWindow* window = InputWindow(scene);
    // The same window counts as a different owner while appearing than once shown, so its becoming
    // shown is a change, and a press read in that frame is ignored.
    const Owner now{window, !window || window->GetState() == cWindow::kShown};
    const bool changed = !mKnown || !(now == mOwner);
    if (changed) {
        mOwner = now;
        mKnown = true;
        ++mOwnerCount;
        input.DropHeldBackClicks();
    }
    constexpr int32_t button = cWin32Input::kMousePrimary;
    if (input.WasPressed(button)) {
        if (changed || OutsidePicture(input))
            input.IgnoreUntilReleased(button);
        else
            mPressOwner = mOwnerCount;
    } else if ((input.IsDown(button) || input.WasReleased(button)) && mPressOwner != mOwnerCount) {
        input.IgnoreUntilReleased(button);
    }
}
