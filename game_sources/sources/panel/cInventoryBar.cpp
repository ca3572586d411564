/*
 * Runs the panel's inventory strip. Cells join the free list as they are built, and
 * RecordHomePositions turns their starting places into the slots that used cells glide to.
 * AddOrUpdate, ReleaseCell and Rebuild move cells between the free and used lists, and ReleaseCell
 * lines the free cells up one step past the last used cell. The scroll offset picks which
 * "move<N>" panel animation plays, and the held cell and its name are kept here. Counts are
 * written through to the current player state, whose inventory Rebuild treats as the truth.
 */
#include "panel/cInventoryBar.h"

#include <algorithm>
#include <cmath>

#include "cWin32Input.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryCell.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"

namespace {
// Glide speed in Update: a cell farther than one unit from its slot closes 300 units per second,
// so at dt = 0.02 it moves 6 units a frame.
constexpr float kGlideSpeed = 300.0f; // units per second

int32_t& VisibleCountStore()
{
    // One count for the whole process, starting at 7; every bar reads it through VisibleCount.
    static int32_t count = 7;
    return count;
}

template <class T>
void Erase(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
bool Holds(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

int32_t cInventoryBar::VisibleCount()
{
    return VisibleCountStore();
}

void cInventoryBar::SetVisibleCount(int32_t count)
{
    VisibleCountStore() = count;
}

void cInventoryBar::AddFree(cInventoryCell* cell)
{
    // Cells are handed back from the constructor, ReleaseCell and Rebuild, so a cell already free
    // is not added twice.
    if (!Holds(mFree, cell))
        mFree.push_back(cell);
}

// Called from a cell's destructor, so no list or pointer here keeps a dead cell; losing the held
// cell also clears the held name and mark.
void cInventoryBar::Forget(cInventoryCell* cell)
{
    Erase(mFree, cell);
    Erase(mUsed, cell);
    if (mHovered == cell)
        mHovered = nullptr;
    if (mHeld == cell) {
        mHeld = nullptr;
        mHeldItem.clear();
        mHeldMarkShown = false;
    }
}

void cInventoryBar::RecordHomePositions()
{
    // Slots follow mFree's order and are only appended, so a second call would add a second row of
    // slots.
    for (cInventoryCell* cell : mFree)
        mHome.push_back(cell->GetTransform().GetLocal().GetTranslation());
}

cVector3 cInventoryBar::Step() const
{
    // Spacing of the first two slots, e.g. homes (0,0,0) and (50,0,0) give (50,0,0); with fewer
    // than two slots the step is zero and cells stack.
    return mHome.size() > 1 ? mHome[1] - mHome[0] : cVector3{};
}

cVector3 cInventoryBar::NextPlace() const
{
    // With no used cell the first slot is next; otherwise one step past the last used cell's
    // present position, which may still be gliding.
    if (mUsed.empty())
        return mHome.empty() ? cVector3{} : mHome[0];
    return mUsed.back()->GetTransform().GetLocal().GetTranslation() + Step();
}

void cInventoryBar::PlaceCell(cInventoryCell* cell, const cVector3& position)
{
    cMatrix4 local = cell->GetTransform().GetLocal();
    local.SetTranslationRow(position);
    cell->SetLocal(local);
}

void cInventoryBar::AddOrUpdate(const std::string& item, int32_t delta)
{
    // An item already in a used cell only has its count changed; an emptied held cell is let go at
    // once.
    auto used = std::find_if(mUsed.begin(), mUsed.end(), [&](cInventoryCell* c) { return c->GetItem() == item; });
    if (used != mUsed.end()) {
        cInventoryCell* cell = *used;
        cell->AddCount(delta);
        if (cell == mHeld && cell->GetCount() < 1)
            SetHeld(nullptr);
    } else if (!mFree.empty()) {
        // A new item takes the last free cell, placed after the last used one;
        // ReleaseCell(nullptr) then lines the remaining free cells up behind it.
        cInventoryCell* cell = mFree.back();
        PlaceCell(cell, NextPlace());
        mUsed.push_back(cell);
        mFree.pop_back();
        cell->SetItem(item);
        cell->AddCount(delta);
        ReleaseCell(nullptr);
    } else if (cPlayerState* state = cPlayerState::Current()) {
        // The strip is full: the item is kept in the saved inventory and gets
        // a cell when the strip is rebuilt with one free.
        auto& inventory = state->inventory;
        auto entry = std::find_if(inventory.begin(), inventory.end(), [&](const auto& e) { return e.first == item; });
        // With the strip full the saved count is adjusted directly, starting from zero for an item
        // not yet listed.
        const int32_t count = cPlayerState::AddToCount(entry != inventory.end() ? entry->second : 0, delta);
        state->UpdateInventory(item, count, true);
        if (entry == inventory.end() && count > 0)
            state->UpdateInventory(item, count, false);
        ENGINE_REPORT(REPORT_LOCATED, kSiteInventoryFull, "No free inventory cell for '%s'; kept in the saved game\n",
                      item.c_str());
    }
    UpdateScrollButtons();
}

// The first cell with the item decides; an emptied cell still fading keeps its name, so it answers
// true for count 0 and false for 1.
bool cInventoryBar::Contains(const std::string& item, int32_t count) const
{
    for (cInventoryCell* cell : mUsed)
        if (cell->GetItem() == item)
            return cell->GetCount() >= count;
    return false;
}

void cInventoryBar::ReleaseCell(cInventoryCell* cell)
{
    // The cell leaves mUsed before the row is placed, so free cells start right after the
    // remaining used ones: last used at (100,0,0) with step (50,0,0) puts them at 150, 200 and on.
    if (cell) {
        AddFree(cell);
        Erase(mUsed, cell);
    }
    cVector3 place = NextPlace();
    const cVector3 step = Step();
    for (cInventoryCell* free : mFree) {
        PlaceCell(free, place);
        place += step;
    }
    mHeldMarkShown = false;
    UpdateScrollButtons();
}

void cInventoryBar::UpdateScrollButtons()
{
    // With 9 used and 7 visible, right is enabled at offsets 0 and 1 and disabled at 2.
    const int32_t used = int32_t(mUsed.size());
    const int32_t visible = VisibleCount();
    if (cGameObject* left = mPanel.GetLeftButton())
        left->SetEnabled(mScrollOffset > 0);
    if (cGameObject* right = mPanel.GetRightButton())
        right->SetEnabled(used > visible && mScrollOffset + visible < used);
}

bool cInventoryBar::IsScrollPlaying() const
{
    return !mScrollAnimation.empty() && mPanel.GetAnimations().IsPlaying(cName(mScrollAnimation));
}

void cInventoryBar::ScrollRight()
{
    const int32_t used = int32_t(mUsed.size());
    const int32_t visible = VisibleCount();
    // Refused while a scroll animation runs, which keeps offset and animation in step; offset 0 to
    // 1 plays "move1" forward.
    if (used <= visible || mScrollOffset + visible >= used || IsScrollPlaying())
        return;
    ++mScrollOffset;
    mScrollAnimation = "move" + std::to_string(mScrollOffset);
    const cName name(mScrollAnimation);
    mPanel.GetAnimations().Play(name);
    mPanel.GetAnimations().SetReverse(name, false);
    UpdateScrollButtons();
}

void cInventoryBar::StepBack()
{
    // The name is taken before the decrement: from offset 2 it plays "move2" backward from its
    // end, landing at 1. Both callers make sure the offset is above zero.
    mScrollAnimation = "move" + std::to_string(mScrollOffset);
    --mScrollOffset;
    const cName name(mScrollAnimation);
    mPanel.GetAnimations().Play(name);
    mPanel.GetAnimations().SetReverse(name, true);
    mPanel.GetAnimations().SetProgress(name, 1.0f);
    UpdateScrollButtons();
}

void cInventoryBar::ScrollLeft()
{
    if (mScrollOffset == 0 || IsScrollPlaying())
        return;
    StepBack();
}

void cInventoryBar::Update(float dt)
{
    if (cWin32Input::Instance()->WasPressed(cWin32Input::kMouseSecondary))
        SetHeld(nullptr);
    // After cells are removed the window may reach past the end: offset 2, 7 visible and 8 used
    // gives 8 < 9, so it steps back one.
    if (mScrollOffset > 0 && int32_t(mUsed.size()) < mScrollOffset + VisibleCount() && !IsScrollPlaying())
        StepBack();
    if (mUsed.empty())
        return;
    bool moving = false;
    for (size_t i = 0; i < mUsed.size(); ++i) {
        cInventoryCell* cell = mUsed[i];
        // Cells beyond the recorded slots continue the row: with 7 slots, cell 8 aims at the last
        // slot plus two steps.
        const cVector3 target = i < mHome.size() ? mHome[i] : mHome.empty() ? cVector3{} : mHome.back() + Step() * float(i + 1 - mHome.size());
        cMatrix4 local = cell->GetTransform().GetLocal();
        const cVector3 position = local.GetTranslation();
        const float dx = position.x - target.x, dy = position.y - target.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d <= 1.0f) {
            local.SetTranslationRow(target);
        } else {
            // Distance counts x and y only. The cell moves along the line to its slot: d = 100 and
            // dt = 0.1 leave 70; within one unit it snaps.
            const float left = std::max(d - kGlideSpeed * dt, 0.0f);
            local.SetTranslationRow({target.x + dx / d * left, target.y + dy / d * left, target.z});
            moving = true;
        }
        cell->SetLocal(local);
    }
    // While anything glides the free row is re-lined each frame behind the moving last used cell.
    if (moving)
        ReleaseCell(nullptr);
}

void cInventoryBar::SetHeld(cInventoryCell* cell)
{
    if (cell != mHeld) {
        if (mHeld)
            mHeld->SetSelectionVisible(false);
        mHeld = cell;
        if (cell) {
            mHeldItem = cell->GetItem();
            // The held mark counts as shown only when the cell has a selection child.
            if (cell->SetSelectionVisible(true))
                mHeldMarkShown = true;
            mPanel.SetHeldPicture(&cell->GetPicture());
        } else {
            mHeldItem.clear();
            mHeldMarkShown = false;
            mPanel.SetHeldPicture(nullptr);
        }
    }
    UpdateScrollButtons();
}

int32_t cInventoryBar::HeldCount() const
{
    return mHeld ? mHeld->GetCount() : 1;
}

bool cInventoryBar::FinishUse(int32_t countBefore, bool handled)
{
    // E.g. held count 3 before, not handled and still 3: a wrong click, and the cell is dropped.
    // Handled and now 0: dropped, not wrong. Handled with 2 left: stays held.
    const bool wrong = !handled && mHeld && mHeld->GetCount() == countBefore;
    if (mHeld && (!handled || mHeld->GetCount() <= 0))
        SetHeld(nullptr);
    return wrong;
}

void cInventoryBar::Rebuild()
{
    // The saved list is taken out and rebuilt: entries with a matching cell go back in their
    // order, the rest are later put in front of them.
    cPlayerState* state = cPlayerState::Current();
    std::vector<std::pair<std::string, int32_t>> entries;
    if (state)
        entries.swap(state->inventory);
    std::vector<cInventoryCell*> taken;
    taken.swap(mUsed);

    std::vector<std::pair<std::string, int32_t>> unplaced;
    for (const auto& entry : entries) {
        auto found = std::find_if(taken.begin(), taken.end(), [&](cInventoryCell* c) { return c->GetItem() == entry.first; });
        if (found == taken.end()) {
            unplaced.push_back(entry);
            continue;
        }
        cInventoryCell* cell = *found;
        // Removing the matched cell means a second entry for the same item finds none and goes to
        // unplaced.
        taken.erase(found);
        if (entry.second != cell->GetCount())
            cell->AddCount(entry.second - cell->GetCount());
        if (!Holds(mUsed, cell))
            mUsed.push_back(cell);
        if (state)
            state->inventory.push_back(entry);
    }
    // Cells whose item is not in the saved list are emptied (an empty name zeroes the count) and
    // made free.
    for (cInventoryCell* cell : taken) {
        cell->SetItem("");
        AddFree(cell);
    }
    if (state)
        state->inventory.insert(state->inventory.begin(), unplaced.begin(), unplaced.end());
    for (const auto& entry : unplaced) {
        if (mFree.empty()) {
            ENGINE_REPORT(REPORT_LOCATED, kSiteInventoryFull,
                          "No free inventory cell for '%s'; kept in the saved game\n", entry.first.c_str());
            continue;
        }
        AddOrUpdate(entry.first, entry.second);
    }
    mHeldMarkShown = false;
    UpdateScrollButtons();
}
