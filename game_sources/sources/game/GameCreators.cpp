/*
 * Each function has the scene creator signature and returns the object its class's Create builds.
 */
#include "game/GameCreators.h"

#include <new>

#include "books/cDiaryButton.h"
#include "panel/cInventoryCell.h"

cGameObject* CreateInventoryCell(const cName& name, cGameObject* parent)
{
    return cInventoryCell::Create(name, parent);
}

cGameObject* CreateDiaryButton(const cName& name, cGameObject* parent)
{
    return cDiaryButton::Create(name, parent);
}
