/*
 * Forwards each set to the record at the effect's current index, or to an absent record when out
 * of range.
 */
#include "cEffectParameter.h"

#include "cEffect.h"

cShaderParameter cEffectParameter::Current() const
{
    const uint32_t index = mEffect->GetCurrentIndex();
    return index < mRecords.size() ? mRecords[index] : cShaderParameter{};
}
