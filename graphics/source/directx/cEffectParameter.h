#pragma once
#include <cstddef>
#include <vector>

#include "cShaderParameter.h"

class cEffect;

// A named parameter across every technique of an effect; setting it sets
// the record of the effect's current technique, so a parameter fetched once
// follows later technique changes.
class cEffectParameter
{
public:
    cEffectParameter(const cEffect& effect, std::vector<cShaderParameter> records)
        : mEffect(&effect), mRecords(std::move(records))
    {
    }
    // The record of the current technique (an absent one when out of range).
    cShaderParameter Current() const;
    size_t GetCount() const { return mRecords.size(); }

    void SetMatrix(const cMatrix4& m) const { Current().SetMatrix(m); }
    void SetFloatArray(const float* v, uint32_t n) const { Current().SetFloatArray(v, n); }
    void SetInt(int32_t v) const { Current().SetInt(v); }
    void SetBool(bool v) const { Current().SetBool(v); }
    void SetVectorArray(const float* v, uint32_t n) const { Current().SetVectorArray(v, n); }

private:
    const cEffect* mEffect;
    std::vector<cShaderParameter> mRecords;
};
