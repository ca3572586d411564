#pragma once
#include <string>
#include <string_view>

#include "cGameObject.h"

// Small helpers the menus share: texts by key and typed property access.
namespace MenuUtil {

// The text under a key of the text tables ("a\b\c", "b\c" or "c").
std::u16string Text(std::string_view key);

void SetText(cGameObject* object, const cName& property, const std::string& utf8);
std::string GetText(cGameObject* object, const cName& property);
void SetBool(cGameObject* object, const cName& property, bool value);
bool GetBool(cGameObject* object, const cName& property);
void SetInt(cGameObject* object, const cName& property, int32_t value);
float GetFloat(cGameObject* object, const cName& property);

// Binds `event` of the first descendant of `root` marked `marker`.
bool Bind(cGameObject* root, const cName& marker, const cName& event, const cGameObject::HandlerPtr& handler);
// The same for "on_click".
bool BindClick(cGameObject* root, const cName& marker, const cGameObject::HandlerPtr& handler);

// Where the game's global windows hang: the scene's camera object, else
// the root.
cGameObject* CameraObject();

} // namespace MenuUtil
