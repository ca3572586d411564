/*
 * Exposes a UTF-16 string property through getter and setter functions. The native calls pass the
 * std::u16string through unchanged, while the text calls convert to and from UTF-8. A missing
 * function makes each call do nothing.
 */
#include "cWideTextAccessor.h"

#include "StringUtils.h"

void cWideTextAccessor::GetNative(void* out) const
{
    // The caller must pass a std::u16string, because the pointer is cast to one without any check.
    if (out && mGetter)
        mGetter(*static_cast<std::u16string*>(out));
}

void cWideTextAccessor::SetNative(const void* value)
{
    if (value && mSetter)
        mSetter(*static_cast<const std::u16string*>(value));
}

bool cWideTextAccessor::FetchText(std::string& text) const
{
    // With no getter, this returns false and leaves the text unchanged.
    if (!mGetter)
        return false;
    std::u16string wide;
    mGetter(wide);
    text = Utf16ToUtf8(wide);
    return true;
}

void cWideTextAccessor::StoreText(const std::string& text)
{
    if (mSetter)
        mSetter(Utf8ToWide(text));
}
