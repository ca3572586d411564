/*
 * Builds the bonus rows from a record's thresholds and draws at most one bonus per hit brick,
 * using its own rejection-sampled uniform integers.
 */
#include "bricks/cArcanoidBonusTable.h"

#include <algorithm>

#include "bricks/iArcanoidRandom.h"

namespace arcanoid {

void cArcanoidBonusTable::Build(const std::map<std::string, int32_t>& record)
{
    m_rows = {
        {"double_ball", "doubleball", eBonusKind::DoubleBall, kDefaultThreshold},
        {"fire_ball", "devilball", eBonusKind::FireBall, kDefaultThreshold},
        {"back_wall", "backing", eBonusKind::BackWall, kDefaultThreshold},
        {"inc_platform", "platform", eBonusKind::IncPlatform, kDefaultThreshold},
    };
    for (const auto& [name, value] : record)
        for (sRow& row : m_rows)
            if (name == row.name)
                row.threshold = value;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const sRow& a, const sRow& b) { return a.threshold > b.threshold; });
}

int32_t cArcanoidBonusTable::UniformInt(iArcanoidRandom& random, int32_t n)
{
    if (n <= 1)
        return 0;
    const bool wide = n > 32768;
    const uint32_t span = wide ? (1u << 30) : (1u << 15);
    // E.g. n 100: 32768 % 100 is 68, so draws of 32700 and up are rejected, leaving 327 equal
    // copies of each value.
    const uint32_t limit = span - span % static_cast<uint32_t>(n);
    // A generator stuck past the limit still ends (a sound one almost never
    // draws past it twice running).
    uint32_t v = 0;
    for (int tries = 0; tries < 64; ++tries) {
        v = static_cast<uint32_t>(random.Next()) & 0x7fffu;
        if (wide)
            v = (v << 15) | (static_cast<uint32_t>(random.Next()) & 0x7fffu);
        if (v < limit)
            break;
    }
    return static_cast<int32_t>(v % static_cast<uint32_t>(n));
}

std::optional<cArcanoidBonusTable::sRow> cArcanoidBonusTable::Draw(iArcanoidRandom& random) const
{
    // v falls in 0..99999; each row whose threshold is at least v gets a coin flip, highest
    // threshold first, and the first win is returned. With all defaults at 5000, any v up to 5000
    // offers all four rows in default order.
    const int32_t v = UniformInt(random, kDrawRange);
    for (const sRow& row : m_rows) {
        if (v > row.threshold)
            continue;
        // Values 0..99 taken mod 4 are below 2 in exactly 50 cases, an even chance.
        if (UniformInt(random, 100) % 4 < 2)
            return row;
    }
    // No row qualified or every flip was lost: no bonus for this brick.
    return std::nullopt;
}

} // namespace arcanoid
