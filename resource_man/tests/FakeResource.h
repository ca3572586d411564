#pragma once
#include <string>
#include <vector>

#include "PlatPath.h"
#include "ResourceReport.h"
#include "cResourceManager.h"
#include "cResourceRegistry.h"

// A resource type for life-cycle tests: counts its loads and unloads, can be
// told to fail loading, and remembers the bytes it loaded.
class cFakeResource : public cResource
{
public:
    cFakeResource(const cName& name, cResourceEntry* entry);
    ~cFakeResource() override;

    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    static cResource* Create(const cName& name, cResourceEntry* entry) { return new cFakeResource(name, entry); }
    // Registers type "fake" with the extension "fake".
    static void Register();

    int loads = 0;
    int unloads = 0;
    bool failLoad = false;
    std::string bytes;
    // Run inside Load (re-entrancy tests).
    void (*onLoad)(cFakeResource&) = nullptr;
};

cResourceRegistry& FakeRegistry();
void SetFakeResource(cResourcePtr<cFakeResource>& handle, const cName& name);

// Collects resource reports while alive.
class ReportCapture
{
public:
    ReportCapture();
    ~ReportCapture();
    std::vector<std::string> Reports() const;
};

// Engine form of a native path.
inline std::string EnginePath(const std::string& native)
{
    return plat::ToEnginePath(native);
}
