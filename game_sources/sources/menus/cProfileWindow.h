#pragma once
#include <vector>

#include "windows/cModalWindow.h"

// "window_profile": the players' profiles in fixed list slots ("user_text_"
// 0, 1, ... under the marker "profile"), with create, rename and delete
// through the global message boxes. Fires "on_create_new" after a profile
// was created and selected, "on_select" after a slot was picked and when
// the create dialog opens. The main menu also uses its create dialog and
// its damaged-profile notice.
class cProfileWindow : public cModalWindow
{
public:
    cProfileWindow(const cName& name, cGameObject* parent);
    ~cProfileWindow() override;

    void Show() override;
    void Hide() override;

    // Rebuilds the slots from the profile manager (name order).
    void Refresh();
    void CreateProfileDialog();
    void ShowProfileCorrupted();

    void OnSlotClicked(cGameObject* slot);
    void OnCreateAccepted();
    void OnCreateClosed();
    // A click passes the button, the question's answer passes null.
    void OnDelete(cGameObject* argument);
    void OnRename(cGameObject* argument);

    const std::vector<cGameObject*>& GetSlots() const { return mSlots; }

    static const cName& OnCreateNewName();
    static const cName& OnSelectName();

private:
    void OnDeleteAnswered();
    void OnRenameAccepted();

    std::vector<cGameObject*> mSlots;
};
