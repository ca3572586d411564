#include "menus/cLogoWindow.h"

#include <algorithm>

#include "PlatKeyCodes.h"
#include "cGameScene.h"
#include "cSceneResource.h"
#include "cWin32Input.h"
#include "menus/iMenuGame.h"

namespace {
// One queued entry: a plain window that deletes itself after closing.
class cLogoEntry : public cWindow
{
public:
    cLogoEntry(const cName& name, cGameObject* parent) : cWindow(name, parent) { SetDeleteWhenClosed(true); }
};
} // namespace

const cName& cLogoWindow::OnMainMenuName()
{
    static const cName name("on_main_menu");
    return name;
}

const cName& cLogoWindow::OnSkipLogoName()
{
    static const cName name("on_skip_logo");
    return name;
}

cLogoWindow::cLogoWindow(const cName& name, cGameObject* parent) : cModalWindow(name, nullptr)
{
    EventSlot(OnMainMenuName());
    EventSlot(OnSkipLogoName());
    SetDeleteWhenClosed(true);
    cGameScene::Instance()->AttachLater(this, parent);
}

cLogoWindow::~cLogoWindow() = default;

void cLogoWindow::AddLogo(const cName& name)
{
    cResourcePtr<cSceneResource> scene;
    SetSceneResource(scene, name);
    if (!scene || !scene->GetRoot())
        return;
    auto* entry = new cLogoEntry(name, this);
    mQueue.push_back(entry);
    entry->SetSound(name.GetString());
    entry->LoadFromDesc(*scene->GetRoot());
}

void cLogoWindow::Show()
{
    cWindow::Show();
    SetState(kShown);
    if (mQueue.empty())
        Hide();
    else
        ShowEntry(mQueue.front());
}

bool cLogoWindow::ShownStep(float)
{
    // The entries' own "working" animations are in this tree too: the
    // container never closes by itself.
    return false;
}

void cLogoWindow::Update(float dt)
{
    // Entries that closed are deleted by this update; none may stay queued
    // (a message box may hold the queue while an entry finishes).
    mQueue.erase(std::remove_if(mQueue.begin(), mQueue.end(),
                                [this](cWindow* entry) {
                                    const bool closed = entry->HasFlags(kDeletePending);
                                    if (closed && entry == mShownEntry)
                                        mShownEntry = nullptr;
                                    return closed;
                                }),
                 mQueue.end());
    const bool hadEntries = !mQueue.empty();
    cWindow::Update(dt);
    if (!hadEntries) {
        if (GetState() == kShown)
            Hide();
        return;
    }
    if (MenuGame().IsMessageBoxOpen() || mQueue.empty())
        return;
    cWindow* front = mQueue.front();
    if (front != mShownEntry) {
        // Its predecessor left the queue while a box held the sequence.
        ShowEntry(front);
        return;
    }
    if (front->IsOpen())
        return;
    mQueue.erase(mQueue.begin());
    if (!mQueue.empty())
        ShowEntry(mQueue.front());
}

void cLogoWindow::ShowEntry(cWindow* entry)
{
    mShownEntry = entry;
    entry->Show();
}

bool cLogoWindow::HandleInput()
{
    cWin32Input* input = cWin32Input::Existing();
    if (input && input->WasPressed(cWin32Input::kMousePrimary)) {
        FireEvent(OnSkipLogoName());
        if (mQueue.empty())
            Hide();
        else if (mQueue.front()->IsOpen())
            mQueue.front()->Hide();
    } else if (mEscapeCloses && input && input->WasPressed(plat::key::Escape)) {
        Hide();
    }
    return cWindow::HandleInput();
}

void cLogoWindow::Hide()
{
    if (!IsOpen())
        return;
    cWindow::Hide();
    FireEvent(OnMainMenuName());
}
