/*
 * Implements the "scripts" resource. Load reads the entry's whole text and builds a cScriptState
 * from it, which compiles and runs the main chunk. Unload and the destructor drop that state.
 * RegisterType ties the type to the "lua" extension. ReadScriptText reads a registered script's
 * bytes without acquiring it.
 */
#include "cScriptResource.h"

#include "cResourceManager.h"

cResourceRegistry& ScriptRegistry()
{
    return cScriptResource::Registry();
}

cScriptResource::cScriptResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cScriptResource::~cScriptResource()
{
    mState.reset();
}

bool cScriptResource::Load()
{
    cMemoryStream text;
    // With no entry, a failed read or an empty text, mState stays null and the load fails.
    if (!mEntry || !mEntry->ReadAll(text) || text.GetSize() == 0)
        return false;
    // A script that fails to compile or run still gives a state.
    mState = std::make_unique<cScriptState>(mName, text);
    return true;
}

bool cScriptResource::Unload()
{
    mState.reset();
    return true;
}

const cName& cScriptResource::TypeName() const
{
    static const cName type("scripts");
    return type;
}

void cScriptResource::RegisterType()
{
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterCreator(cName("scripts"), &cScriptResource::Create);
    manager->RegisterExtension("lua", cName("scripts"));
}

bool cScriptResource::ReadScriptText(cName name, cMemoryStream& text)
{
    // After the manager is gone, this returns false instead of reaching into the registry.
    if (!cResourceManager::IsAlive())
        return false;
    cResource* resource = FindRegisteredResource(ScriptRegistry(), name);
    if (!resource || !resource->GetEntry())
        return false;
    // Clears the stream first, so bytes from an earlier read cannot remain ahead of the new text.
    text.SetSize(0);
    return resource->GetEntry()->ReadAll(text) && text.GetSize() != 0;
}

void SetScript(cResourcePtr<cScriptResource>& handle, const cName& name)
{
    handle.Assign(ScriptRegistry(), name);
}

void SetScriptByName(cResourcePtr<cScriptResource>& handle, std::string_view name)
{
    SetScript(handle, cName(name));
}
