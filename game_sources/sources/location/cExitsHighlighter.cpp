/*
 * Finds every exit under the parent location and places a copy of the matching arrow from the
 * "cursors" scene over each one. It then cycles the arrows: hidden for kWait seconds, then shown
 * for kShow seconds with fades at both ends. Update drives the cycle and PreInput shortens it on a
 * click. While input is not free the arrows are hidden and the clock stops. An arrow shows only
 * while its exit is visible and enabled in the tree.
 */
#include "location/cExitsHighlighter.h"

#include "cGeometry.h"
#include "cSceneResource.h"
#include "cWin32Input.h"
#include "location/cLocationHost.h"
#include "state/iGamePlay.h"

namespace {

bool ExitVisible(const cGameObject* exit)
{
    return exit->HasFlags(cGameObject::kVisibleInTree | cGameObject::kEnabledInTree);
}

// Walks the whole subtree depth first, including the children of exits. It records each object
// whose "cursor" property is one of the directional exit cursors, together with that cursor name.
void CollectExits(cGameObject& object, std::vector<std::pair<cGameObject*, std::string>>& exits)
{
    static const cName cursor("cursor");
    for (cGameObject* child : object.GetChildren()) {
        if (child->GetProperties().Has(cursor)) {
            std::string value;
            child->GetProperties().Get(cursor)->GetText(value);
            if (cExitsHighlighter::IsExitCursor(value))
                exits.emplace_back(child, value);
        }
        CollectExits(*child, exits);
    }
}

} // namespace

bool cExitsHighlighter::IsExitCursor(const std::string& cursor)
{
    static const char* const kNames[] = {"cur_left",    "cur_up",        "cur_down",     "cur_right",
                                         "cur_left_up", "cur_left_down", "cur_right_up", "cur_right_down"};
    for (const char* name : kNames)
        if (cursor == name)
            return true;
    return false;
}

cExitsHighlighter::cExitsHighlighter(const cName& name, cGameObject* parent) : cGameObject(name, parent)
{
    std::vector<std::pair<cGameObject*, std::string>> exits;
    if (parent) {
        CollectExits(*parent, exits);
        parent->UpdateTree(true, true);
    }
    cResourcePtr<cSceneResource> cursors;
    SetSceneResourceByName(cursors, "cursors");
    const cObjectDesc* root = cursors ? cursors->GetRoot() : nullptr;
    static const cName exitName("exit");
    static const cName mainName("main");
    for (const auto& [exit, cursor] : exits) {
        auto* arrow = new cGeometry(exitName, this);
        // An arrow with no matching scene entry stays an empty geometry but is still paired with
        // its exit.
        if (root)
            for (const cObjectDesc& child : root->children)
                if (child.name.GetString() == cursor) {
                    arrow->LoadFromDesc(child);
                    break;
                }
        cMatrix4 world = exit->GetWorld();
        cVector3 at = world.GetTranslation();
        // The arrow takes the exit's full world transform, moved 10 units down in z.
        at.z -= 10.0f;
        world.SetTranslation(at);
        arrow->SetLocal(world);
        arrow->UpdateTree(true, true);
        arrow->ResetMotionBase(true);
        // Starts hidden; ShowArrows reveals it when the cycle turns on.
        arrow->SetVisible(false);
        arrow->GetAnimations().Play(mainName);
        mPairs.emplace_back(exit, arrow);
    }
    mTimer = kWait;
}

cExitsHighlighter::~cExitsHighlighter() = default;

void cExitsHighlighter::PreInput()
{
    cWin32Input* input = cWin32Input::Existing();
    if (!input || !input->WasPressed(0x200))
        return;
    // A press while the arrows are hidden restarts the full wait. While they are shown it jumps to
    // the fade-out, so 1.7 s of showing left becomes 0.5 s.
    if (!mOn)
        mTimer = kWait;
    else if (mTimer > kFade)
        mTimer = kFade;
}

void cExitsHighlighter::ShowArrows(float alpha)
{
    for (auto& [exit, arrow] : mPairs) {
        const bool shown = mOn && ExitVisible(exit);
        if (arrow->IsVisible() != shown)
            arrow->SetVisible(shown);
        // A negative alpha, which Update passes on a toggle, changes visibility only and leaves
        // the colour alone.
        if (alpha >= 0.0f)
            arrow->SetColor(cColor(1, 1, 1, alpha));
    }
}

void cExitsHighlighter::Update(float dt)
{
    cGameObject::Update(dt);
    const cLocationPorts* ports = LocationPorts();
    // While input is not free the arrows are hidden and the timer does not run, so the cycle
    // resumes where it stopped.
    if (ports && !ports->play.IsInputFree()) {
        if (mOn)
            for (auto& pair : mPairs)
                if (pair.second->IsVisible())
                    pair.second->SetVisible(false);
        return;
    }
    mTimer -= dt;
    if (mTimer < 0.0f) {
        mOn = !mOn;
        mTimer = mOn ? kShow : kWait;
        ShowArrows(-1.0f);
    }
    if (mOn) {
        float alpha = 1.0f;
        // Alpha ramps at 2 per second, the inverse of kFade. Fading out with mTimer 0.25 gives
        // 0.5; fading in with mTimer 1.75 gives 2 × (2 − 1.75) = 0.5.
        if (mTimer < kFade)
            alpha = 2.0f * mTimer;
        else if (mTimer > kShow - kFade)
            alpha = 2.0f * (kShow - mTimer);
        ShowArrows(alpha);
    }
}
