#pragma once
#include <functional>

#include "cPropertyAccessor.h"

// An accessor bound to its owner's getter and setter. The getter fills a
// value of the native type; without one, reads see the type's zero. The
// setter receives the new value; without one, writes are ignored.
template <class T>
class tFnAccessor : public cPropertyAccessor
{
public:
    using Getter = std::function<void(T&)>;
    using Setter = std::function<void(const T&)>;

    tFnAccessor(Getter getter, Setter setter) : mGetter(std::move(getter)), mSetter(std::move(setter)) {}

    void GetNative(void* out) const override
    {
        if (out)
            *static_cast<T*>(out) = Fetch();
    }
    void SetNative(const void* value) override
    {
        if (value)
            Store(*static_cast<const T*>(value));
    }

protected:
    T Fetch() const
    {
        T value{};
        if (mGetter)
            mGetter(value);
        return value;
    }
    void Store(const T& value)
    {
        if (mSetter)
            mSetter(value);
    }

private:
    Getter mGetter;
    Setter mSetter;
};
