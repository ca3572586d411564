#pragma once
#include <cstdint>
#include <vector>

class cGameObject;

// Parent link and ordered children of an object. `unchanged` is set by a
// pass before it walks the children and cleared by every insertion, removal
// or move, so a pass can tell that the list changed under it.
class cChildList
{
public:
    explicit cChildList(cGameObject* owner) : mOwner(owner) {}
    virtual ~cChildList() = default;

    cGameObject* mOwner;
    cGameObject* mParent = nullptr;
    std::vector<cGameObject*> mChildren;
    uint8_t mUnchanged = 0;
};
