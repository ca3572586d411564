#pragma once
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PlatPath.h"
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

// The error reports written to a fresh log while alive, each as it follows
// its "Error: " line ("file(line):Error!text\n").
class ReportCapture
{
public:
    std::vector<std::string> Reports() const;
    std::string LogText() const { return mLog.Text(); }

private:
    LogCapture mLog;
};

// Engine form of a native path.
inline std::string EnginePath(const std::string& native)
{
    return plat::ToEnginePath(native);
}
