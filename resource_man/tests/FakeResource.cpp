/*
 * Supplies a resource type whose life cycle tests can watch, plus a reader for error reports in a
 * captured log. Every fake joins one shared registry when built and leaves it when destroyed, so
 * handles filled through SetFakeResource find fakes by name. Load counts the call, runs the
 * optional hook, then copies the entry's bytes.
 */
#include "FakeResource.h"


cResourceRegistry& FakeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

void SetFakeResource(cResourcePtr<cFakeResource>& handle, const cName& name)
{
    handle.Assign(FakeRegistry(), name);
}

cFakeResource::cFakeResource(const cName& name, cResourceEntry* entry) : cResource(name, entry)
{
    RegisterResource(FakeRegistry(), this);
}

cFakeResource::~cFakeResource()
{
    UnregisterResource(FakeRegistry(), this);
}

bool cFakeResource::Load()
{
    ++loads;
    // The hook runs before the failure check, so a load told to fail still runs it and is still
    // counted.
    if (onLoad)
        onLoad(*this);
    if (failLoad)
        return false;
    cMemoryStream data;
    // With no entry, or a failed read, bytes keep what they held and the load still succeeds.
    if (mEntry && mEntry->ReadAll(data))
        bytes.assign(data.View());
    return true;
}

bool cFakeResource::Unload()
{
    ++unloads;
    bytes.clear();
    return true;
}

const cName& cFakeResource::TypeName() const
{
    static const cName type("fake");
    return type;
}

void cFakeResource::Register()
{
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterCreator(cName("fake"), &cFakeResource::Create);
    manager->RegisterExtension("fake", cName("fake"));
}

std::vector<std::string> ReportCapture::Reports() const
{
    const std::string marker = "Error: \n";
    std::string text = mLog.Text();
    std::vector<std::string> out;
    // Text before the first marker is dropped; "Error: \nA\nError: \nB" gives "A\n" and "B".
    for (size_t pos = text.find(marker); pos != std::string::npos;) {
        size_t next = text.find(marker, pos + marker.size());
        out.push_back(text.substr(pos + marker.size(), next == std::string::npos ? std::string::npos
                                                                                  : next - pos - marker.size()));
        pos = next;
    }
    return out;
}
