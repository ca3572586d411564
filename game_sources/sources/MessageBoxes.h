#pragma once
#include <string>

#include "cCallback.h"

// The game's three message boxes (OK, yes/no, text entry), made from the
// scene resources "window_ok", "window_yn" and "window_create".
void CreateMessageBoxes();
// Shows the yes/no box unless a box is up already; without a yes/no box
// the answer is yes at once. Resets the frame clock.
void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const cSharedPtr<cCallback<void()>>& onYes,
                  const cSharedPtr<cCallback<void()>>& onNo);
// Shows the OK box unless a box is up already.
void ShowOkBox(const std::u16string& title, const std::u16string& message, const cSharedPtr<cCallback<void()>>& onOk);
// A box exists, is visible and is appearing or shown.
bool IsMessageBoxOpen();
