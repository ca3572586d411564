#pragma once
#include "cTextAccessor.h"

// Holds one text itself, initially empty. A read-only one (the property
// table's shared default) ignores every write.
class cTextValueAccessor : public cTextAccessor
{
public:
    explicit cTextValueAccessor(bool readOnly = false) : mReadOnly(readOnly) {}
    bool IsReadOnly() const { return mReadOnly; }

protected:
    bool FetchText(std::string& text) const override
    {
        text = mText;
        return true;
    }
    void StoreText(const std::string& text) override
    {
        if (!mReadOnly)
            mText = text;
    }

private:
    std::string mText;
    bool mReadOnly;
};
