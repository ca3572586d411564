/*
 * Keeps at most one cPanelSearch, the one of the panel attached last, in a function-local slot,
 * and routes the calls of the panel's, the locations' and the brick-breaker's ports to it.
 * Functions that take a panel act only when that panel is the one in the slot. The static
 * functions, the location port and the brick-breaker port act on whatever search the slot holds. A
 * panel must be attached before its other calls do anything, and detaching the current panel
 * empties the slot. The three ports are function-local singletons handed out by reference.
 */
#include "search/cPanelSearch.h"

#include "location/cLocationHost.h"
#include "panel/cGamePanel.h"
#include "panel/iPanelSearch.h"
#include "search/cBrickBreaker.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"

namespace {
// Pairs the attached panel with its search, so calls keyed by panel can turn away any other panel.
struct Slot
{
    cGamePanel* panel = nullptr;
    std::unique_ptr<cPanelSearch> search;
};

Slot& TheSlot()
{
    // Function-local, so the slot is built on first use rather than during static initialization.
    static Slot slot;
    return slot;
}

// Null for any panel but the one in the slot, including a panel that was detached or replaced by a
// later attach.
cPanelSearch* For(cGamePanel* panel)
{
    Slot& slot = TheSlot();
    return slot.panel == panel ? slot.search.get() : nullptr;
}
} // namespace

cPanelSearch* cPanelSearch::Current()
{
    // The panel attached last holds the search until it detaches.
    return TheSlot().search.get();
}

void cPanelSearch::FinishPendingIspyPage()
{
    if (cPanelSearch* search = Current())
        search->ispy.FinishPendingPage();
}

void cPanelSearch::LeaveBrickBreaker()
{
    if (cPanelSearch* search = Current())
        search->ispy.LeaveArcanoid();
}

bool cPanelSearch::IsBrickBreakerRunning()
{
    cPanelSearch* search = Current();
    return search && search->ispy.IsArcanoidRunning();
}

void AttachPanelSearch(cGamePanel* panel)
{
    Slot& slot = TheSlot();
    // The previous search is destroyed before the new one is built, so two never exist at once.
    // Attaching the same panel again rebuilds its search from scratch.
    slot.search.reset();
    slot.panel = panel;
    slot.search = std::make_unique<cPanelSearch>(panel);
}

void DetachPanelSearch(cGamePanel* panel)
{
    Slot& slot = TheSlot();
    // A panel replaced by a later attach leaves the newer search in place when it detaches.
    if (slot.panel != panel)
        return;
    slot.search.reset();
    slot.panel = nullptr;
}

void PanelSearchShown(cGamePanel* panel)
{
    cPanelSearch* search = For(panel);
    if (!search)
        return;
    search->ispy.ResetList();
    search->hints.DeleteEffects();
    cPlayerState* state = cPlayerState::Current();
    // Without a player state the hints start shown.
    search->hints.SetShown(state ? state->hintsShown : true);
    search->hints.Reset();
    search->hints.SetManualMode(false);
    search->hints.ApplyDifficulty();
}

void PanelSearchHidden(cGamePanel* panel)
{
    if (cPanelSearch* search = For(panel))
        search->hints.DeleteEffects();
}

void PanelSearchUpdate(cGamePanel* panel, float dt)
{
    cPanelSearch* search = For(panel);
    if (!search)
        return;
    // The list rests while the player may not act (comics page, movie,
    // blocking dialogue, running brick-breaker): no standby, no penalty, no
    // page end. The brick-breaker ends a page it empties itself.
    if (GamePlay().IsInputFree())
        search->ispy.Update(dt);
    search->hints.Step(dt);
}

bool PanelSearchBlocksInput(cGamePanel* panel)
{
    cPanelSearch* search = For(panel);
    return search && search->ispy.IsWrongClickShown();
}

namespace {
class cPanelSearchPort : public iPanelSearch
{
public:
    void Attach(cGamePanel* panel) override { AttachPanelSearch(panel); }
    void Detach(cGamePanel* panel) override { DetachPanelSearch(panel); }
    void Shown(cGamePanel* panel) override { PanelSearchShown(panel); }
    void Hidden(cGamePanel* panel) override { PanelSearchHidden(panel); }
    void Update(cGamePanel* panel, float dt) override { PanelSearchUpdate(panel, dt); }
    bool BlocksInput(cGamePanel* panel) override { return PanelSearchBlocksInput(panel); }
    bool UseHint(cGamePanel* panel) override
    {
        // Only the panel being played gives hints.
        cPanelSearch* search = For(panel);
        return search && search == cPanelSearch::Current() && search->hints.UseHint();
    }
    bool AreHintsOff(cGamePanel* panel) override
    {
        cPanelSearch* search = For(panel);
        return search && search->hints.AreHintsOff();
    }
};
} // namespace

iPanelSearch& PanelSearchPort()
{
    // One port per process, built on the first call and returned by reference after that.
    static cPanelSearchPort port;
    return port;
}

namespace {
class cBrickBreakerSearch : public iBrickBreakerSearch
{
public:
    int32_t ListedCount() const override
    {
        cPanelSearch* search = cPanelSearch::Current();
        return search ? static_cast<int32_t>(search->ispy.GetListed().size()) : 0;
    }
    // Credits one listed object to the brick-breaker. When that empties the list, the page turns
    // here rather than in Update, which rests while the brick-breaker runs.
    void FlowerFreed() override
    {
        cPanelSearch* search = cPanelSearch::Current();
        if (!search)
            return;
        search->ispy.FoundByArcanoid();
        if (search->ispy.GetListed().empty())
            search->ispy.NextPage();
    }
    bool IsMouseOverPanel() const override
    {
        cPanelSearch* search = cPanelSearch::Current();
        // The switches stand beside the panel's strip; a dimmed one lets
        // clicks through.
        return search && (search->panel->IsMouseOver() || search->ispy.IsMouseOverSwitches());
    }
};
} // namespace

namespace {
class cLocationSearchPort : public iLocationSearch
{
public:
    bool IsIspyPageOpen() const override
    {
        cPanelSearch* search = cPanelSearch::Current();
        return search && search->ispy.IsListShown() && !search->ispy.IsPageFinished();
    }
    // candidate is a copy, so a found object that OnClick writes back stays here. The caller
    // learns only whether the click was taken.
    bool IspyTakesClick(cGameObject* candidate) override
    {
        cPanelSearch* search = cPanelSearch::Current();
        return search && search->ispy.OnClick(candidate);
    }
    void FinishPendingIspyPage() override { cPanelSearch::FinishPendingIspyPage(); }
    void DeleteHintEffects() override
    {
        if (cPanelSearch* search = cPanelSearch::Current())
            search->hints.DeleteEffects();
    }
};
} // namespace

iLocationSearch& LocationSearchPort()
{
    static cLocationSearchPort port;
    return port;
}

iBrickBreakerSearch& BrickBreakerSearch()
{
    static cBrickBreakerSearch port;
    return port;
}
