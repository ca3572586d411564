#include "GameCreators.h"

#include <new>

#include "cDiaryButton.h"
#include "cInventoryCell.h"

cGameObject* CreateInventoryCell(const cName& name, cGameObject* parent)
{
    return cInventoryCell::Create(name, parent);
}

cGameObject* CreateDiaryButton(const cName& name, cGameObject* parent)
{
    return cDiaryButton::Create(name, parent);
}
