#pragma once
#include <cstdint>

class cGameScene;
class cWin32Input;
class cWindow;

// Gives each press of the primary mouse button to the window that takes the
// input when the press is read (the top window of the modal stack, or the
// scene when there is none) and keeps it there: while the button is held
// or released under another window, that window does not see it. A press
// read in the first frame a window takes the input is nobody's: it may have
// been made before the window was on screen (a long frame holds a click
// back), and so is a press outside the picture (on the bars around it).
// The clicks held back behind it are dropped with it: on a slow frame a
// burst of clicks (through the logos) would be read one per frame, long
// after, by the window that came up in the meantime.
// Runs once a frame, between the input poll and the input pass.
class cClickOwner
{
public:
    void BeforeInput(cWin32Input& input, const cGameScene& scene);

private:
    struct Owner
    {
        const cWindow* window = nullptr;
        bool shown = false;
        bool operator==(const Owner&) const = default;
    };

    Owner mOwner;
    bool mKnown = false;
    // Counts the changes of owner; the press belongs to the owner of its count.
    uint64_t mOwnerCount = 0;
    uint64_t mPressOwner = UINT64_MAX;
};
