/*
 * Holds the one registered brick-breaker creator in a function-local static, which stays null
 * until SetCreator; each SetCreator call replaces the previous creator.
 */
#include "search/cBrickBreaker.h"

namespace {
cBrickBreaker::Creator& CreatorSlot()
{
    static cBrickBreaker::Creator creator = nullptr;
    return creator;
}
} // namespace

void cBrickBreaker::SetCreator(Creator creator)
{
    CreatorSlot() = creator;
}

cBrickBreaker::Creator cBrickBreaker::GetCreator()
{
    return CreatorSlot();
}
