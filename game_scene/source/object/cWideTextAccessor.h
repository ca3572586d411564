#pragma once
#include <functional>
#include <string>

#include "cTextAccessor.h"

// A wide (UTF-16) text of an owner, as UTF-8 in its text form; numbers read
// and write through that text like any text property. The native value is
// the wide string.
class cWideTextAccessor : public cTextAccessor
{
public:
    using Getter = std::function<void(std::u16string&)>;
    using Setter = std::function<void(const std::u16string&)>;

    cWideTextAccessor(Getter getter, Setter setter) : mGetter(std::move(getter)), mSetter(std::move(setter)) {}

    void GetNative(void* out) const override;
    void SetNative(const void* value) override;

protected:
    bool FetchText(std::string& text) const override;
    void StoreText(const std::string& text) override;

private:
    Getter mGetter;
    Setter mSetter;
};
