#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cVector3.h"

class cGamePanel;
class cInventoryCell;

// The inventory strip of the panel: hands cells out to items, glides them
// into their places, scrolls with the panel's "move<N>" animations, keeps
// the held item and keeps the player state's inventory in step with what it
// shows. The player state holds the saved truth; Rebuild brings the strip in
// line with it.
class cInventoryBar
{
public:
    explicit cInventoryBar(cGamePanel& panel) : mPanel(panel) {}
    cInventoryBar(const cInventoryBar&) = delete;
    cInventoryBar& operator=(const cInventoryBar&) = delete;

    // How many cells the strip shows at a time (process-wide).
    static int32_t VisibleCount();
    static void SetVisibleCount(int32_t count);

    void AddOrUpdate(const std::string& item, int32_t delta);
    bool Contains(const std::string& item, int32_t count) const;
    void SetHeld(cInventoryCell* cell);
    void ScrollLeft();
    void ScrollRight();
    void Update(float dt);
    void Rebuild();
    void ReleaseCell(cInventoryCell* cell);
    void UpdateScrollButtons();
    void RecordHomePositions();
    // After the location's inventory callback ran for a click with the held
    // item: true when the use did nothing (not handled and the held count
    // unchanged: a wrong click). A held cell is dropped unless the use was
    // handled and left some of the item. `countBefore` is the held cell's
    // count before the callback (1 without a held cell).
    bool FinishUse(int32_t countBefore, bool handled);
    int32_t HeldCount() const;

    // Cells register and leave themselves.
    void AddFree(cInventoryCell* cell);
    void Forget(cInventoryCell* cell);

    cInventoryCell* GetHovered() const { return mHovered; }
    void SetHovered(cInventoryCell* cell) { mHovered = cell; }
    cInventoryCell* GetHeld() const { return mHeld; }
    const std::string& GetHeldItem() const { return mHeldItem; }
    // A location object attached to the cursor is held by its path.
    void SetHeldItem(const std::string& item) { mHeldItem = item; }
    bool IsHeldMarkShown() const { return mHeldMarkShown; }
    int32_t GetScrollOffset() const { return mScrollOffset; }
    const std::vector<cInventoryCell*>& GetFreeCells() const { return mFree; }
    const std::vector<cInventoryCell*>& GetUsedCells() const { return mUsed; }
    const std::vector<cVector3>& GetHomePositions() const { return mHome; }

private:
    cVector3 Step() const;
    cVector3 NextPlace() const;
    void PlaceCell(cInventoryCell* cell, const cVector3& position);
    bool IsScrollPlaying() const;
    void StepBack();

    cGamePanel& mPanel;
    std::vector<cInventoryCell*> mFree;
    std::vector<cInventoryCell*> mUsed;
    std::vector<cVector3> mHome;
    int32_t mScrollOffset = 0;
    std::string mHeldItem;
    cInventoryCell* mHeld = nullptr;
    cInventoryCell* mHovered = nullptr;
    bool mHeldMarkShown = false;
    std::string mScrollAnimation;
};
