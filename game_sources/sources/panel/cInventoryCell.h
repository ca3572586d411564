#pragma once
#include <string>

#include "cGameObject.h"
#include "cModelDrawable.h"

class cInventoryBar;

// One cell of the inventory strip ("inventory" objects of the panel's
// scene): an item's picture from the 3-D scene "inventory", an optional
// "text" counter of held and needed pieces and an optional "selection" mark.
// Cells are recycled through the bar's free list; an emptied cell keeps the
// name of its last item.
class cInventoryCell : public cGameObject
{
public:
    cInventoryCell(const cName& name, cGameObject* parent);
    ~cInventoryCell() override;

    void OnLoaded() override;
    const cName& TypeName() const override;
    bool HandleInput() override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;
    void Update(float dt) override;
    void Render() override;

    void SetItem(const std::string& name);
    void AddCount(int32_t delta);
    // How many the item needs; shows the counter of a cell holding it.
    void SetNeeded(int32_t needed);
    // False when the cell has no selection mark.
    bool SetSelectionVisible(bool visible);

    const std::string& GetItem() const { return mItem; }
    int32_t GetCount() const { return mCount; }
    int32_t GetNeeded() const { return mNeeded; }
    float GetScale() const { return mScale; }
    float GetFadeTimer() const { return mFadeTimer; }
    cGameObject* GetCounter() const { return mCounter; }
    const cModelDrawable& GetPicture() const { return mPicture; }
    // The drawing alpha: fading in while held, out once emptied.
    float GetAlpha() const;

    static const cName& TypeNameStatic();
    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    cInventoryBar* Bar() const;

    cGameObject* mCounter = nullptr;
    cGameObject* mSelection = nullptr;
    cModelDrawable mPicture;
    float mScale = 1.0f;
    std::string mItem;
    int32_t mCount = 0;
    int32_t mNeeded = 0;
    float mFadeTimer = 0.0f;
};
