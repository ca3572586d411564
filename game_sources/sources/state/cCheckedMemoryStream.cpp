/*
 * Throws cStreamUnderflow for any read larger than what remains; otherwise it reads normally.
 */
#include "state/cCheckedMemoryStream.h"

uint32_t cCheckedMemoryStream::Read(void* buffer, uint32_t count)
{
    if (count > Remaining())
        throw cStreamUnderflow();
    return cMemoryStream::Read(buffer, count);
}
