#include "FakeResource.h"

#include <mutex>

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
    if (onLoad)
        onLoad(*this);
    if (failLoad)
        return false;
    cMemoryStream data;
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

namespace {
std::mutex gReportMutex;
std::vector<std::string> gReports;
void Collect(const std::string& text)
{
    std::lock_guard<std::mutex> lock(gReportMutex);
    gReports.push_back(text);
}
} // namespace

ReportCapture::ReportCapture()
{
    std::lock_guard<std::mutex> lock(gReportMutex);
    gReports.clear();
    SetResourceReportObserver(&Collect);
}

ReportCapture::~ReportCapture()
{
    SetResourceReportObserver(nullptr);
}

std::vector<std::string> ReportCapture::Reports() const
{
    std::lock_guard<std::mutex> lock(gReportMutex);
    return gReports;
}
