#pragma once
#include <atomic>
#include <cstdint>

#include "cName.h"

// A global name constant. Constant-initialised (no start-up order to get
// wrong); the text is interned on first read, from any thread, and the id
// never changes afterwards.
class cNameConst
{
public:
    constexpr explicit cNameConst(const char* text) : mText(text) {}
    cNameConst(const cNameConst&) = delete;
    cNameConst& operator=(const cNameConst&) = delete;

    cName Get() const
    {
        int32_t id = mId.load(std::memory_order_acquire);
        if (id == 0) {
            id = cName(mText).GetId();
            mId.store(id, std::memory_order_release);
        }
        return cName::FromId(id);
    }
    operator cName() const { return Get(); }
    const char* Text() const { return mText; }

    friend bool operator==(const cNameConst& a, const cName& b) { return a.Get() == b; }

private:
    const char* mText;
    mutable std::atomic<int32_t> mId{0};
};
