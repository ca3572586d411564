#pragma once
#include <memory>
#include <string_view>

#include "tRegisteredResource.h"
#include "cScriptState.h"

// The "scripts" resource type (extension "lua"): the first acquisition
// builds the script's state and runs its main chunk; the last release
// closes it, so globals never survive an unload.
class cScriptResource : public tRegisteredResource<cScriptResource>
{
public:
    cScriptResource(const cName& name, cResourceEntry* entry);
    ~cScriptResource() override;

    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    // Null while unloaded.
    cScriptState* GetState() const { return mState.get(); }

    // Registers the type and the extension with the resource manager.
    static void RegisterType();
    // The whole text of the script of that name, without acquiring it;
    // false when there is none or it is empty.
    static bool ReadScriptText(cName name, cMemoryStream& text);

private:
    std::unique_ptr<cScriptState> mState;
};

cResourceRegistry& ScriptRegistry();
void SetScript(cResourcePtr<cScriptResource>& handle, const cName& name);
void SetScriptByName(cResourcePtr<cScriptResource>& handle, std::string_view name);
