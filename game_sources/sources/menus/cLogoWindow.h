#pragma once
#include <vector>

#include "windows/cModalWindow.h"

// A queue of full-screen entries (logos, splash screens, the credits) shown
// one after another; each entry is a window built from the scene resource
// of its name that paces itself with its own animations and deletes itself
// after closing. A primary-button click skips the current entry; the keys
// never do, though Esc may be let close the whole sequence. Fires "on_main_menu" once when the sequence closes and
// "on_skip_logo" on every skip click.
class cLogoWindow : public cModalWindow
{
public:
    // Joins the scene under `parent` at the next scene update.
    cLogoWindow(const cName& name, cGameObject* parent);
    ~cLogoWindow() override;

    bool HandleInput() override;
    void Update(float dt) override;
    bool ShownStep(float dt) override;
    void Show() override;
    void Hide() override;

    // Queues the entry of that name; a name without a scene resource adds
    // nothing.
    void AddLogo(const cName& name);
    // Esc closes the whole sequence (the credits); off by default.
    void SetEscapeCloses(bool on) { mEscapeCloses = on; }
    const std::vector<cWindow*>& GetQueue() const { return mQueue; }

    static const cName& OnMainMenuName();
    static const cName& OnSkipLogoName();

private:
    void ShowEntry(cWindow* entry);

    std::vector<cWindow*> mQueue;
    // The entry shown last; only compared, never followed.
    const cWindow* mShownEntry = nullptr;
    bool mEscapeCloses = false;
};
