#include "cPackedEntry.h"

bool cPackedEntry::ReadAll(cMemoryStream& out)
{
    out.LoadFrom(mStream); // rewinds the window first
    return out.GetSize() != 0;
}
