#pragma once
#include <functional>
#include <utility>

// A setting whose value belongs to another subsystem, reached through a
// getter and a setter that the owner plugs in when it exists. Until then
// the hook keeps the value itself; a value written while unbound is handed
// to the owner's setter when it binds. Unbinding keeps the owner's last
// value.
template <class T>
class tSettingHook
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    explicit tSettingHook(T initial) : mValue(std::move(initial)) {}

    T Get() const { return mGetter ? mGetter() : mValue; }
    void Set(const T& value)
    {
        mValue = value;
        if (mSetter)
            mSetter(value);
        else if (!mGetter)
            mPending = true;
    }
    bool IsBound() const { return mGetter || mSetter; }

    // Empty functions for both unbind.
    void Bind(Getter getter, Setter setter)
    {
        if (mGetter)
            mValue = mGetter();
        mGetter = std::move(getter);
        mSetter = std::move(setter);
        if (mPending && mSetter) {
            mSetter(mValue);
            mPending = false;
        }
    }

private:
    T mValue;
    Getter mGetter;
    Setter mSetter;
    bool mPending = false;
};
