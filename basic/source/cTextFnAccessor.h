#pragma once
#include <functional>

#include "cTextAccessor.h"

// A text of an owner, through a getter that fills a text and a setter that
// takes one. Either may be missing: without a getter the numbers read 0 (u32
// reads leave their output), bools false, and GetText leaves its output;
// without a setter writes are ignored.
class cTextFnAccessor : public cTextAccessor
{
public:
    using Getter = std::function<void(std::string&)>;
    using Setter = std::function<void(const std::string&)>;

    cTextFnAccessor(Getter getter, Setter setter) : mGetter(std::move(getter)), mSetter(std::move(setter)) {}

protected:
    bool FetchText(std::string& text) const override
    {
        if (!mGetter)
            return false;
        mGetter(text);
        return true;
    }
    void StoreText(const std::string& text) override
    {
        if (mSetter)
            mSetter(text);
    }

private:
    Getter mGetter;
    Setter mSetter;
};
