#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bricks/ArcanoidTypes.h"

namespace arcanoid {

class iArcanoidRandom;

// The four bonuses with their thresholds (thousandths of a percent),
// highest first, and the draw that picks one for a hit brick.
class cArcanoidBonusTable
{
public:
    static constexpr int32_t kDefaultThreshold = 5000;
    static constexpr int32_t kDrawRange = 100000;

    struct sRow
    {
        const char* name;       // "double_ball", ...
        const char* resource;   // "doubleball", ...
        eBonusKind kind;
        int32_t threshold;
    };

    // Defaults, then the record's values by name (others ignored), then a
    // stable sort so equal thresholds keep the defaults' order.
    void Build(const std::map<std::string, int32_t>& record);
    const std::vector<sRow>& Rows() const { return m_rows; }
    std::optional<sRow> Draw(iArcanoidRandom& random) const;

    // A uniform integer in 0 .. n-1 (n up to 2^30) from 15-bit draws:
    // two draws make 30 bits, and values past the last whole multiple of n
    // are drawn again.
    static int32_t UniformInt(iArcanoidRandom& random, int32_t n);

private:
    std::vector<sRow> m_rows;
};

} // namespace arcanoid
