#include "GameCreators.h"

#include <new>

// Seam: until the inventory cell and the diary button are written, a plain
// object stands in, so descriptions naming these types still build.
cGameObject* CreateInventoryCell(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cGameObject(name, parent);
}

cGameObject* CreateDiaryButton(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cGameObject(name, parent);
}
