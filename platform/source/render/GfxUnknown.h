#pragma once
#include <atomic>
#include <cstdint>

namespace plat {

// Reference counting of device objects. Callers hold external references
// (AddRef/Release, Release answers what is left of them); the device holds
// binding references while an object is set as a texture, stream, index
// buffer or render target. An object dies when both are gone, but only the
// external ones count as "alive" to the caller, like the platform's device.
class GfxUnknown
{
public:
    GfxUnknown(const GfxUnknown&) = delete;
    GfxUnknown& operator=(const GfxUnknown&) = delete;

    uint32_t AddRef();
    uint32_t Release();
    uint32_t RefCount() const { return mRefs.load(); }

    // Device-side references: keep the object without making it alive.
    void AddBind();
    void ReleaseBind();

protected:
    GfxUnknown() = default;
    virtual ~GfxUnknown() = default;
    // Runs when the last external reference goes, and when a reference is
    // taken again afterwards (through a getter of the device).
    virtual void OnUnreferenced() {}
    virtual void OnReferencedAgain() {}

private:
    std::atomic<uint32_t> mRefs{1};
    std::atomic<uint32_t> mTotal{1};
};

// Swaps a counted device pointer for another with binding references.
template <class T>
void GfxRebind(T*& slot, T* value)
{
    if (slot == value)
        return;
    if (value)
        value->AddBind();
    T* old = slot;
    slot = value;
    if (old)
        old->ReleaseBind();
}

} // namespace plat
