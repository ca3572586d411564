#pragma once
#include <functional>
#include <type_traits>

// Adapts an owner's getter and setter to the accessors' function types.
// Accepted getters: a member or free function returning the value
// (`T Get() const`, `T Get(O*)`), or filling it through a pointer
// (`void Get(T*)`, `void Get(O*, T*)`). Accepted setters take the value
// (`void Set(T)`, `void Set(const T&)`, `void Set(O*, T)`) or a pointer to
// it (`void Set(const T*)`, `void Set(O*, const T*)`). nullptr or a null
// function pointer gives no function.

template <class T, class O, class G>
std::function<void(T&)> BindPropertyGetter(O* owner, G getter)
{
    if constexpr (std::is_null_pointer_v<G>) {
        return {};
    } else {
        if constexpr (std::is_pointer_v<G> || std::is_member_function_pointer_v<G>)
            if (!getter)
                return {};
        if constexpr (std::is_invocable_v<G, O*>)
            return [owner, getter](T& out) { out = std::invoke(getter, owner); };
        else {
            static_assert(std::is_invocable_v<G, O*, T*>, "getter must return the value or fill a pointer");
            return [owner, getter](T& out) { std::invoke(getter, owner, &out); };
        }
    }
}

template <class T, class O, class S>
std::function<void(const T&)> BindPropertySetter(O* owner, S setter)
{
    if constexpr (std::is_null_pointer_v<S>) {
        return {};
    } else {
        if constexpr (std::is_pointer_v<S> || std::is_member_function_pointer_v<S>)
            if (!setter)
                return {};
        // The value form first: a pointer converts to bool.
        if constexpr (std::is_invocable_v<S, O*, const T&>)
            return [owner, setter](const T& value) { std::invoke(setter, owner, value); };
        else {
            static_assert(std::is_invocable_v<S, O*, const T*>, "setter must take the value or a pointer to it");
            return [owner, setter](const T& value) { std::invoke(setter, owner, &value); };
        }
    }
}
