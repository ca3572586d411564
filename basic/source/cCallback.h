#pragma once
#include <cstring>
#include <functional>
#include <type_traits>

#include "cSharedPtr.h"

// A handler: an object and one of its member functions, invoked later with
// the arguments of the signature Sig. Held through cSharedPtr.
template <class Sig>
class cCallback;

template <class R, class... A>
class cCallback<R(A...)>
{
public:
    using Signature = R(A...);
    using Ptr = cSharedPtr<cCallback>;

    virtual const void* GetObject() const = 0;
    // The bound member function as raw bytes (size in GetMethodSize), for
    // equality only.
    virtual const void* GetMethod() const = 0;
    virtual size_t GetMethodSize() const = 0;
    virtual ~cCallback() = default;
    virtual R Invoke(A... args) = 0;

    R operator()(A... args) { return Invoke(std::forward<A>(args)...); }

    // Equal when both the object and the member function are equal.
    bool Equals(const cCallback& other) const
    {
        return GetObject() == other.GetObject() && GetMethodSize() == other.GetMethodSize() &&
               (GetMethodSize() == 0 ? this == &other
                                     : std::memcmp(GetMethod(), other.GetMethod(), GetMethodSize()) == 0);
    }
};

// Binding of an object and a member function of one of its (possibly
// non-first) bases; the pointer adjustment is made once, at binding.
template <class B, class R, class... A>
class cMethodCallback final : public cCallback<R(A...)>
{
public:
    using Method = R (B::*)(A...);
    cMethodCallback(B* object, Method method) : mObject(object), mMethod(method) {}

    const void* GetObject() const override { return mObject; }
    const void* GetMethod() const override { return &mMethod; }
    size_t GetMethodSize() const override { return sizeof(mMethod); }
    R Invoke(A... args) override { return (mObject->*mMethod)(std::forward<A>(args)...); }

private:
    B* mObject;
    Method mMethod;
};

// A callback over any callable (free functions, lambdas): equal only to
// itself.
template <class R, class... A>
class cFunctionCallback final : public cCallback<R(A...)>
{
public:
    explicit cFunctionCallback(std::function<R(A...)> f) : mFunction(std::move(f)) {}
    const void* GetObject() const override { return nullptr; }
    const void* GetMethod() const override { return nullptr; }
    size_t GetMethodSize() const override { return 0; }
    R Invoke(A... args) override { return mFunction(std::forward<A>(args)...); }

private:
    std::function<R(A...)> mFunction;
};

template <class T, class B, class R, class... A>
    requires std::is_base_of_v<B, T>
cSharedPtr<cCallback<R(A...)>> MakeCallback(T* object, R (B::*method)(A...))
{
    return cSharedPtr<cCallback<R(A...)>>(new cMethodCallback<B, R, A...>(static_cast<B*>(object), method));
}

template <class R, class... A>
cCallback<R(A...)>* MakeFunctionCallbackImpl(std::function<R(A...)> f)
{
    return new cFunctionCallback<R, A...>(std::move(f));
}

template <class Sig, class F>
cSharedPtr<cCallback<Sig>> MakeFunctionCallback(F&& f)
{
    return cSharedPtr<cCallback<Sig>>(MakeFunctionCallbackImpl(std::function<Sig>(std::forward<F>(f))));
}

// The shared empty operation used as the body of do-nothing hooks.
inline void NoOp() {}
