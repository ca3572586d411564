#pragma once
#include "cGameObject.h"

// Creators of the game's own object types for the scene's creator table:
// "inventory" (inventory cell) and "diary_button".
cGameObject* CreateInventoryCell(const cName& name, cGameObject* parent);
cGameObject* CreateDiaryButton(const cName& name, cGameObject* parent);
