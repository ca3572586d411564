#pragma once
#include <memory>
#include <string>
#include <vector>

#include "cModelDrawable.h"
#include "cTextMesh.h"
#include "windows/cModalWindow.h"

// The modal window that shows the items the story hands the player, each
// model with its name under it in a column over "message", and an "ok"
// button. Dismissing it sends every item flying into the inventory and fires
// "on_items_acquired"; items of a window that is destroyed undismissed still
// reach the inventory.
class cFoundItemsWindow : public cModalWindow
{
public:
    cFoundItemsWindow(const cName& name, cGameObject* parent);
    ~cFoundItemsWindow() override;
    // Draws above everything of that "sort" and below.
    void DrawAbove(int32_t sort);

    // The window that exists now; null when there is none.
    static cFoundItemsWindow* Current();

    void AddItem(const std::string& item);
    void FlyToInventory(cGameObject* = nullptr);

    bool HandleInput() override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;
    void Render() override;
    void Show() override;
    void Hide() override;

    const std::vector<std::string>& GetItems() const { return mNames; }
    // The laid-out name of item i; null past the items.
    const cTextMesh* GetNameText(size_t i) const { return i < mTexts.size() ? mTexts[i].get() : nullptr; }
    cGameObject* GetMessage() const { return mMessage; }
    int32_t GetFont() const { return mFont; }

private:
    cGameObject* mBack = nullptr;
    std::vector<std::unique_ptr<cModelDrawable>> mModels;
    std::vector<std::string> mNames;
    std::vector<std::unique_ptr<cTextMesh>> mTexts;
    cGameObject* mMessage = nullptr;
    int32_t mFont = 0;
    bool mDismissed = false;
};
