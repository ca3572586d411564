/*
 * Shared menu helpers: texts looked up by key, typed property reads and writes, and event binding
 * by marker. Every property helper ignores a null object; the getters then return an empty string,
 * false or 0.0f. Bind searches below `root` for the marker and reports whether a handler was set.
 */
#include "windows/MenuUtil.h"

#include "cGameScene.h"
#include "cTextManager.h"

namespace MenuUtil {

std::u16string Text(std::string_view key)
{
    return cTextManager::Instance()->FindByPath(key);
}

void SetText(cGameObject* object, const cName& property, const std::string& utf8)
{
    // The property is fetched from the object's property set and set in place.
    if (object)
        object->GetProperties().Get(property)->SetText(utf8);
}

std::string GetText(cGameObject* object, const cName& property)
{
    std::string text;
    if (object)
        object->GetProperties().Get(property)->GetText(text);
    return text;
}

void SetBool(cGameObject* object, const cName& property, bool value)
{
    if (object)
        object->GetProperties().Get(property)->SetBool(value);
}

bool GetBool(cGameObject* object, const cName& property)
{
    bool value = false;
    if (object)
        object->GetProperties().Get(property)->GetBool(value);
    return value;
}

void SetInt(cGameObject* object, const cName& property, int32_t value)
{
    if (object)
        object->GetProperties().Get(property)->SetI32(value);
}

float GetFloat(cGameObject* object, const cName& property)
{
    float value = 0.0f;
    if (object)
        object->GetProperties().Get(property)->GetFloat(value);
    return value;
}

bool Bind(cGameObject* root, const cName& marker, const cName& event, const cGameObject::HandlerPtr& handler)
{
    // A null root or no marked descendant returns false and sets nothing.
    cGameObject* target = root ? root->FindByMarker(marker) : nullptr;
    if (!target)
        return false;
    target->SetEventHandler(event, handler);
    return true;
}

bool BindClick(cGameObject* root, const cName& marker, const cGameObject::HandlerPtr& handler)
{
    // Built once, on the first call.
    static const cName onClick("on_click");
    return Bind(root, marker, onClick, handler);
}

cGameObject* CameraObject()
{
    cGameScene* scene = cGameScene::Instance();
    // Same parent choice MakeBox uses for the message boxes.
    return scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot();
}

} // namespace MenuUtil
