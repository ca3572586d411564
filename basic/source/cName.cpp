/*
 * Assigning text interns it in the process-wide name table. Reading a name's text looks its id up
 * while holding that table's lock.
 */
#include "cName.h"

#include "cNameTable.h"

void cName::Assign(std::string_view text)
{
    mId = cNameTable::Instance().Intern(text);
}

const std::string& cName::GetString() const
{
    cNameTable& table = cNameTable::Instance();
    // The reference outlives the lock because table entries are never removed.
    cScopedLock lock(table.Lock());
    return table.GetString(mId);
}
