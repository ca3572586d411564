#include "GameCreators.h"

#include <new>

#include "cInventoryCell.h"

cGameObject* CreateInventoryCell(const cName& name, cGameObject* parent)
{
    return cInventoryCell::Create(name, parent);
}

// Seam: until the diary button is written, a plain object stands in, so
// descriptions naming this type still build.
cGameObject* CreateDiaryButton(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cGameObject(name, parent);
}
