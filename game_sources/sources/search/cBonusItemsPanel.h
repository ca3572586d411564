#pragma once
#include <cstdint>

#include "windows/cWindow.h"

// The small window "bonus_items" that a found bonus item shows: one line
// with the found count and the total. It does not block the game's input
// and stays, hidden, under its location after closing; when it goes with
// the location and every bonus item has been found, the main script hears
// "onCollectAll".
class cBonusItemsPanel : public cWindow
{
public:
    cBonusItemsPanel(const cName& name, cGameObject* parent);
    ~cBonusItemsPanel() override;

    void Show() override;
    void Update(float dt) override;
    // Never takes a click, not even while it comes and goes.
    bool HandleInput() override { return false; }

    int32_t GetShownCount() const { return mShownCount; }

    // The panel built last while it exists, else null.
    static cBonusItemsPanel* Current();
    // That panel is visible and appearing or shown.
    static bool IsOpenNow();
    // A new panel, shown under `location`; without one it is dropped at once
    // rather than left without an owner.
    static void Open(cGameObject* location);

private:
    void SetText();

    int32_t mShownCount = 0;
};
