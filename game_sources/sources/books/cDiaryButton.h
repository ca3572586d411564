#pragma once
#include "cButton.h"

// "diary_button": the panel's diary button. Its looks are animations
// ("normal", "mouse_over" run forwards and back) instead of a sprite sheet,
// and a "shake" started by the scripts plays out before the hover look
// takes over again.
class cDiaryButton : public cButton
{
public:
    cDiaryButton(const cName& name, cGameObject* parent);

    void Update(float dt) override;
    void OnStateChanged() override;
    const cName& TypeName() const override;

    static cGameObject* Create(const cName& name, cGameObject* parent);
};
