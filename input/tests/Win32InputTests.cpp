/*
 * Drives cWin32Input through a scripted HeadlessWindow: each Fixture poll first applies a step
 * that changes the window's keys, buttons, cursor, focus or pointer flag, then calls Update, so
 * every check reads the state of one poll. The tests cover the device list Init builds and the
 * edge rules of WasPressed, WasReleased and IsDown, including the merged Enter, Alt, Ctrl and
 * Shift codes. They also cover double-click timing from summed frame times, the sign of mouse
 * movement, button swapping, the two text reads, and reads while focus is lost or no source is
 * given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatHeadlessWindow.h"
#include "PlatKeyCodes.h"
#include "cMouseDevice.h"
#include "cWin32Input.h"

namespace {

using plat::HeadlessWindow;
namespace key = plat::key;

struct Fixture
{
    // Declared before input, so the window is built first and destroyed last, outliving the input
    // that reads from it through the pointer given to Init.
    HeadlessWindow window;
    cWin32Input input;
    // With a live window Init must succeed; otherwise the devices would stay at rest and every
    // later expectation in the test would fail for that reason alone.
    Fixture() { EXPECT_TRUE(input.Init(&window)); }
    // Runs one poll after the step has changed the input.
    void Poll(const std::function<void(HeadlessWindow&)>& step, float dt = 1.0f / 60)
    {
        // The step runs before Update, so this Update is the first poll to see the change; the
        // default dt of 1/60 s also feeds the double-click timing.
        window.ScriptPoll(step);
        input.Update(dt);
    }
};

TEST(Win32Input, InitListsKeyboardModifiersMouse)
{
    Fixture f;
    // Codes are device index * 256 + key, so raw keys below 0x100 put the keyboard at index 0,
    // kEnter (0x100) puts the modifiers at 1, and kMousePrimary (0x200) puts the mouse at 2, as
    // GetPosition(2) below relies on.
    EXPECT_EQ(f.input.DeviceCount(), 3);
    EXPECT_EQ(f.input.CountDevicesOfType(cInputDevice::kKeyboard), 1);
    EXPECT_EQ(f.input.CountDevicesOfType(cInputDevice::kModifierKeys), 1);
    EXPECT_EQ(f.input.CountDevicesOfType(cInputDevice::kMouse), 1);
    // One of each: a second mouse is refused.
    EXPECT_EQ(f.input.AddDevice(new cMouseDevice(&f.window)), -1);
    EXPECT_EQ(f.input.DeviceCount(), 3);
    // Devices without a position read the zero vector.
    EXPECT_EQ(f.input.GetPosition(0)[0], 0.0f);
    // The keyboard has no position table, so index 0 reads the shared zero vector, while the mouse
    // at index 2 has its own table at a different address.
    EXPECT_NE(f.input.GetPosition(2), f.input.GetPosition(0));
}

// One row: what the step does before the poll, and the codes expected
// pressed, released and down after it.
struct Row
{
    const char* name;
    std::function<void(HeadlessWindow&)> step;
    // Codes are compared across the whole watched list, so a watched code missing from all three
    // vectors is expected up, not pressed and not released.
    std::vector<int32_t> pressed;
    std::vector<int32_t> released;
    std::vector<int32_t> down;
};

TEST(Win32Input, ScriptedKeyboardAndModifierTable)
{
    Fixture f;
    // Raw left and right keys and the merged modifier codes are both watched, so each row shows
    // the merge and also proves that all eleven codes not named in the row stay quiet.
    const std::vector<int32_t> watched = {key::A,   key::Escape,  key::F10,  key::Return, key::NumpadEnter,
                                          key::LShift, key::RShift, cWin32Input::kEnter, cWin32Input::kAlt,
                                          cWin32Input::kCtrl, cWin32Input::kShift};
    // The rows run in order on one fixture, each starting from the keys the previous row left
    // held.
    const std::vector<Row> rows = {
        {"A down", [](HeadlessWindow& w) { w.SetKey(key::A, true); }, {key::A}, {}, {key::A}},
        {"A held", [](HeadlessWindow&) {}, {}, {}, {key::A}},
        {"A up", [](HeadlessWindow& w) { w.SetKey(key::A, false); }, {}, {key::A}, {}},
        {"nothing", [](HeadlessWindow&) {}, {}, {}, {}},
        {"keypad Enter is Enter", [](HeadlessWindow& w) { w.SetKey(key::NumpadEnter, true); },
         {key::NumpadEnter, cWin32Input::kEnter}, {}, {key::NumpadEnter, cWin32Input::kEnter}},
        {"main Enter too: Enter stays down", [](HeadlessWindow& w) {
             // Keypad Enter goes up while main Enter goes down in one poll, so kEnter, down before
             // and after, shows no edge while the two raw keys each show theirs.
             w.SetKey(key::NumpadEnter, false);
             w.SetKey(key::Return, true);
         },
         {key::Return}, {key::NumpadEnter}, {key::Return, cWin32Input::kEnter}},
        {"right Alt, left Ctrl", [](HeadlessWindow& w) {
             w.SetKey(key::Return, false);
             // RMenu and LControl are not watched themselves, so only the merged kAlt and kCtrl
             // show these presses.
             w.SetKey(key::RMenu, true);
             w.SetKey(key::LControl, true);
         },
         {cWin32Input::kAlt, cWin32Input::kCtrl}, {key::Return, cWin32Input::kEnter},
         {cWin32Input::kAlt, cWin32Input::kCtrl}},
        {"left Shift", [](HeadlessWindow& w) {
             w.SetKey(key::RMenu, false);
             w.SetKey(key::LControl, false);
             w.SetKey(key::LShift, true);
         },
         {key::LShift, cWin32Input::kShift}, {cWin32Input::kAlt, cWin32Input::kCtrl},
         {key::LShift, cWin32Input::kShift}},
        {"right Shift added", [](HeadlessWindow& w) { w.SetKey(key::RShift, true); }, {key::RShift}, {},
         {key::LShift, key::RShift, cWin32Input::kShift}},
        {"left Shift up: Shift held", [](HeadlessWindow& w) { w.SetKey(key::LShift, false); }, {},
         {key::LShift}, {key::RShift, cWin32Input::kShift}},
        {"F10 and Escape", [](HeadlessWindow& w) {
             // Right Shift was the last Shift held, so only now does kShift report its release.
             w.SetKey(key::RShift, false);
             w.SetKey(key::F10, true);
             w.SetKey(key::Escape, true);
         },
         {key::F10, key::Escape}, {key::RShift, cWin32Input::kShift}, {key::F10, key::Escape}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        f.Poll(row.step);
        // Membership test over a row's expected list.
        auto in = [](const std::vector<int32_t>& v, int32_t c) { return std::find(v.begin(), v.end(), c) != v.end(); };
        for (int32_t code : watched) {
            // On a failure the trace prints the numeric code, since the loop runs over all watched
            // codes.
            SCOPED_TRACE(code);
            EXPECT_EQ(f.input.WasPressed(code), in(row.pressed, code));
            EXPECT_EQ(f.input.WasReleased(code), in(row.released, code));
            EXPECT_EQ(f.input.IsDown(code), in(row.down, code));
        }
    }
    // The window must have no scripted step left pending, so every step was consumed by exactly
    // one poll.
    EXPECT_EQ(f.window.PendingPollSteps(), 0u);
}

TEST(Win32Input, DoubleClickWithinAQuarterSecond)
{
    // Polls of the primary button: down or up, the frame time, and whether
    // code 0x205 is down after the poll.
    struct Poll
    {
        bool down;
        float dt;
        // Expected for both IsDown and WasPressed: the double-click code is down only on the poll
        // that makes the second press.
        bool doubleClick;
    };
    struct Case
    {
        const char* name;
        std::vector<Poll> polls;
    };
    // Time is summed from the frame times after a press: in the first case 0.1 + 0.1 = 0.2 s
    // counts as a double click, while 0.3 s in the second does not. A press that completes a pair
    // does not count as the first of the next, so the third quick click needs a fourth. A press
    // too slow to pair becomes the new first click.
    const std::vector<Case> cases = {
        {"0.2 s apart", {{true, 0.016f, false}, {false, 0.1f, false}, {true, 0.1f, true}, {true, 0.016f, false}}},
        {"0.3 s apart", {{true, 0.016f, false}, {false, 0.1f, false}, {false, 0.1f, false}, {true, 0.1f, false}}},
        {"third quick click starts anew",
         {{true, 0.016f, false}, {false, 0.05f, false}, {true, 0.05f, true}, {false, 0.05f, false},
          {true, 0.05f, false}, {false, 0.05f, false}, {true, 0.05f, true}}},
        {"slow first click, then a quick pair",
         {{true, 0.016f, false}, {false, 0.3f, false}, {true, 0.05f, false}, {false, 0.05f, false},
          {true, 0.05f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so no click time carries into the next case.
        Fixture f;
        for (size_t i = 0; i < c.polls.size(); ++i) {
            const Poll& p = c.polls[i];
            // The step captures p by reference; that is sound only because Poll runs the step
            // before returning.
            f.Poll([&](HeadlessWindow& w) { w.SetButton(0, p.down); }, p.dt);
            EXPECT_EQ(f.input.IsDown(cWin32Input::kMouseDoubleClick), p.doubleClick) << "poll " << i;
            EXPECT_EQ(f.input.WasPressed(cWin32Input::kMouseDoubleClick), p.doubleClick) << "poll " << i;
        }
    }
}

TEST(Win32Input, MouseMovementIsPreviousMinusNew)
{
    Fixture f;
    f.Poll([](HeadlessWindow& w) { w.SetCursorPosition(100, 50); });
    f.Poll([](HeadlessWindow& w) { w.SetCursorPosition(110, 45); });
    // Movement is previous minus new: x 100 - 110 = -10, y 50 - 45 = 5; neither step touches the
    // third axis, so it stays 0.
    const float* pos = f.input.GetPosition(2);
    const float* move = f.input.GetMovement(2);
    EXPECT_EQ(pos[0], 110.0f);
    EXPECT_EQ(pos[1], 45.0f);
    EXPECT_EQ(pos[2], 0.0f);
    EXPECT_EQ(move[0], -10.0f); // moving right gives a negative dx
    EXPECT_EQ(move[1], 5.0f);
    EXPECT_EQ(move[2], 0.0f);
}

// The pointer away from the window is told by the poll that follows,
// whether or not the window has the focus.
TEST(Win32Input, PointerLeavingTheWindowIsReadAtThePoll)
{
    Fixture f;
    EXPECT_TRUE(f.input.IsPointerInWindow());
    f.window.SetPointerInWindow(false);
    // Changing the window's flag alone is not visible until the next Update reads it.
    EXPECT_TRUE(f.input.IsPointerInWindow());
    f.Poll([](HeadlessWindow&) {});
    EXPECT_FALSE(f.input.IsPointerInWindow());
    f.Poll([](HeadlessWindow& w) { w.SetFocus(false); });
    EXPECT_FALSE(f.input.IsPointerInWindow());
    f.Poll([](HeadlessWindow& w) { w.SetPointerInWindow(true); });
    EXPECT_TRUE(f.input.IsPointerInWindow());
    // An instance without a source still answers true, even after a poll.
    cWin32Input none;
    none.Init(nullptr);
    none.Update(0.1f);
    EXPECT_TRUE(none.IsPointerInWindow());
}

TEST(Win32Input, ButtonsInPhysicalOrderAndSwapped)
{
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        HeadlessWindow window;
        // The swap is set before Init and before any poll, so the first read already reflects it.
        window.SetButtonsSwapped(swapped);
        cWin32Input input;
        input.Init(&window);
        window.SetButton(1, true); // the physical right button
        input.Update(0.016f);
        // When swapped, the physical right button reads as primary; otherwise it reads as
        // secondary.
        EXPECT_EQ(input.IsDown(cWin32Input::kMousePrimary), swapped);
        EXPECT_EQ(input.IsDown(cWin32Input::kMouseSecondary), !swapped);
        window.SetButton(1, false);
        window.SetButton(2, true);
        // Physical buttons 2 and 3 map to the third and fourth codes whether or not the buttons
        // are swapped.
        window.SetButton(3, true);
        input.Update(0.016f);
        EXPECT_TRUE(input.IsDown(cWin32Input::kMouseThird));
        EXPECT_TRUE(input.IsDown(cWin32Input::kMouseFourth));
        // The release is reported under whichever logical code the physical right button stood
        // for.
        EXPECT_TRUE(input.WasReleased(swapped ? cWin32Input::kMousePrimary : cWin32Input::kMouseSecondary));
    }
}

TEST(Win32Input, TypedTextPerHeldKeyInKeyCodeOrder)
{
    Fixture f;
    std::u16string text;
    // Before any poll nothing is typed, so the call returns false and text stays empty.
    EXPECT_FALSE(f.input.GetTypedText(text));
    // Shift held with A types a capital; Shift itself types nothing.
    f.Poll([](HeadlessWindow& w) {
        w.SetKey(key::LShift, true);
        // The third argument is the text the key types while held.
        w.SetKey(key::A, true, u"A");
    });
    EXPECT_TRUE(f.input.GetTypedText(text));
    EXPECT_EQ(text, u"A");
    // Held keys type again every poll; appended in key-code order (Q 0x10
    // before A 0x1E), whatever the order of pressing.
    f.Poll([](HeadlessWindow& w) { w.SetKey(key::Q, true, u"Q"); });
    // Prefilled text shows that the call appends rather than replaces.
    text = u">";
    EXPECT_TRUE(f.input.GetTypedText(text));
    EXPECT_EQ(text, u">QA");
    f.Poll([](HeadlessWindow& w) {
        w.SetKey(key::Q, false);
        w.SetKey(key::A, false);
        w.SetKey(key::LShift, false);
        w.SetKey(0x03, true, u"\u00E9"); // the 2 key
    });
    text.clear();
    // Only keys held in this poll type, so the released Q and A contribute nothing.
    EXPECT_TRUE(f.input.GetTypedText(text));
    EXPECT_EQ(text, u"\u00E9");
}

// Pressed text: what presses typed in this poll, in the order pressed; a
// key held on from the poll before types nothing there, a key tapped twice
// between polls types twice, and nothing typed without the focus is kept.
TEST(Win32Input, PressedTextInPressOrderWithoutHeldKeys)
{
    Fixture f;
    std::u16string text;
    f.Poll([](HeadlessWindow& w) {
        w.SetKey(key::N, true, u"n");
        w.SetKey(key::A, true, u"A");
    });
    // Both keys were newly pressed in this poll, so both type, in the order pressed.
    EXPECT_TRUE(f.input.GetPressedText(text));
    EXPECT_EQ(text, u"nA");
    text.clear();
    f.Poll([](HeadlessWindow& w) { w.SetKey(key::A, true, u"A"); }); // held on
    EXPECT_FALSE(f.input.GetPressedText(text));
    // Two release-and-press pairs between polls are counted as two presses, typing n twice.
    f.Poll([](HeadlessWindow& w) {
        w.SetKey(key::A, false);
        for (int i = 0; i < 2; ++i) {
            w.SetKey(key::N, false);
            w.SetKey(key::N, true, u"n");
        }
    });
    EXPECT_TRUE(f.input.GetPressedText(text));
    EXPECT_EQ(text, u"nn");
    text.clear();
    f.Poll([](HeadlessWindow& w) {
        w.SetKey(key::N, false);
        w.SetFocus(false);
        // The key goes down while the window has no focus, and the check after focus returns shows
        // the text is not delivered later.
        w.SetKey(key::B, true, u"b");
    });
    EXPECT_FALSE(f.input.GetPressedText(text));
    f.Poll([](HeadlessWindow& w) { w.SetFocus(true); });
    EXPECT_FALSE(f.input.GetPressedText(text));
}

TEST(Win32Input, UnfocusedReadsKeepThePreviousPoll)
{
    Fixture f;
    f.Poll([](HeadlessWindow& w) {
        w.SetKey(key::S, true, u"s");
        w.SetButton(0, true);
    });
    f.Poll([](HeadlessWindow& w) {
        w.SetFocus(false); // reads fail from here
        w.SetKey(key::S, false);
        w.SetButton(0, false);
    });
    // The first iteration checks the poll where the reads already fail, and each iteration then
    // adds another failed poll.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // No false edges while the reads fail, and the held state stays.
        EXPECT_FALSE(f.input.WasPressed(key::S));
        EXPECT_FALSE(f.input.WasReleased(key::S));
        // A failed read keeps the previous poll's state, so the released S and primary button
        // still read as held.
        EXPECT_TRUE(f.input.IsDown(key::S));
        EXPECT_FALSE(f.input.WasReleased(cWin32Input::kMousePrimary));
        EXPECT_TRUE(f.input.IsDown(cWin32Input::kMousePrimary));
        EXPECT_FALSE(f.input.IsDown(cWin32Input::kMouseDoubleClick));
        std::u16string text;
        // Held state is kept, but a failed poll still types nothing.
        EXPECT_FALSE(f.input.GetTypedText(text));
        f.Poll([](HeadlessWindow&) {});
    }
    f.Poll([](HeadlessWindow& w) { w.SetFocus(true); });
    // Once focus returns, the releases made while unfocused appear as edges on that first good
    // poll.
    EXPECT_TRUE(f.input.WasReleased(key::S));
    EXPECT_TRUE(f.input.WasReleased(cWin32Input::kMousePrimary));
}

TEST(Win32Input, WithoutASourceTheDevicesStayAtRest)
{
    cWin32Input input;
    // Init without a source reports false, yet the three devices are still listed.
    EXPECT_FALSE(input.Init(nullptr));
    ASSERT_EQ(input.DeviceCount(), 3);
    for (int i = 0; i < 3; ++i)
        input.Update(0.1f);
    for (int32_t code : {int32_t(key::A), cWin32Input::kShift, cWin32Input::kMousePrimary,
                         cWin32Input::kMouseDoubleClick}) {
        EXPECT_FALSE(input.IsDown(code));
        EXPECT_FALSE(input.WasPressed(code));
    }
    // The mouse at index 2 keeps its own position and movement tables, which stay at zero without
    // a source.
    EXPECT_EQ(input.GetPosition(2)[0], 0.0f);
    EXPECT_EQ(input.GetMovement(2)[1], 0.0f);
    // Indices beyond the list read the zero record.
    EXPECT_FALSE(input.IsDown(0x7FF));
    std::u16string text;
    EXPECT_FALSE(input.GetTypedText(text));
}

} // namespace
