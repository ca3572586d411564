#pragma once
#include <optional>
#include <string>

#include "cCallback.h"
#include "cGameObject.h"

class cOkBox;
class cTextInputBox;
class cWindow;
class cYesNoBox;

// The game's three message boxes (OK, yes/no, text entry), made once from
// the scene resources "window_ok", "window_yn" and "window_create" and
// reused for every question. One box is up at a time: a request while a
// box is open is dropped and none of its callbacks runs. Every answer hides
// its box first and then runs the callback with a null argument, so the
// callback may ask the next question. Main thread only.
using MessageBoxAnswer = cGameObject::HandlerPtr;
// An answer that takes no argument (the application's and the game's own).
using MessageBoxPlainAnswer = cSharedPtr<cCallback<void()>>;

// Where the boxes draw: above the game's windows and its panel, which their
// backdrop dims. Other pop-ups with such a backdrop draw there too.
constexpr int32_t kMessageBoxSort = 1000;

// Makes the boxes whose resources exist, hidden, and queues them for the
// scene's camera object (attached at the scene's next update).
void CreateMessageBoxes();

// The Show functions restart the frame clock in every case.
void ShowOkBox(const std::u16string& title, const std::u16string& message, const MessageBoxAnswer& onOk);
void ShowOkBox(const std::u16string& title, const std::u16string& message, const MessageBoxPlainAnswer& onOk);
// Without a yes/no box the answer is yes at once (an error is reported),
// whether or not another box is open.
void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const MessageBoxAnswer& onYes,
                  const MessageBoxAnswer& onNo);
void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const MessageBoxPlainAnswer& onYes,
                  const MessageBoxPlainAnswer& onNo);
// The edit field starts with `initial`; "ok" is enabled while its trimmed
// text is not empty.
void ShowTextInputBox(const std::u16string& title, const std::u16string& message, const std::u16string& initial,
                      const MessageBoxAnswer& onAccept, const MessageBoxAnswer& onClose);
void ShowTextInputBox(const std::u16string& title, const std::u16string& message, const std::u16string& initial,
                      const MessageBoxPlainAnswer& onAccept, const MessageBoxPlainAnswer& onClose);
// The text-entry box's text without leading and trailing blanks; empty
// without that box.
std::u16string GetTextInputBoxText();
// Hides the current box when it is open; otherwise changes nothing.
void CloseCurrentMessageBox();
// True while the box shown last is visible and appearing or shown.
bool IsMessageBoxOpen();

// Whether a message, laid out as the OK and the yes/no box lay it out (a
// long path broken after its separators), stays inside each one's message
// field: no word wider than the field, no line above or below it. Empty
// when neither box can lay text out (no box, or no font).
std::optional<bool> MessageFitsBoxes(const std::u16string& message);

// The boxes (null when their resource is missing or they were destroyed)
// and the box shown last.
cOkBox* GetOkBox();
cYesNoBox* GetYesNoBox();
cTextInputBox* GetTextInputBox();
cWindow* GetCurrentMessageBox();

// For the boxes themselves: a dying box is forgotten; an answer hides the
// box and runs the callback bound to `event` with a null argument. An
// answer counts only while the box is open, so a box answers once per show;
// false when it did not count.
void ForgetMessageBox(const cWindow* box);
bool AnswerMessageBox(cWindow& box, const cName& event);
