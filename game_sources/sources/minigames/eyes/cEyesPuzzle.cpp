/*
 * Builds per-eye tooth lists and link lists from constant tables. A click then flips the eye's
 * flags and reports every flip in the order it happened. LinkClosure follows links to any depth,
 * while Click follows only one level.
 */
#include "minigames/eyes/cEyesPuzzle.h"

#include <cstddef>

namespace {
// The eye that owns each tooth.
constexpr int kToothOwner[cEyesPuzzle::kTeeth] = {0, 0, 1, 1, 2, 3, 3, 4, 4};
// Two link tables: eye e is linked from eye table[e] unless that is e itself.
constexpr int kLinkFirst[cEyesPuzzle::kEyes] = {1, 2, 2, 4, 0};
constexpr int kLinkSecond[cEyesPuzzle::kEyes] = {0, 1, 2, 3, 2};
} // namespace

cEyesPuzzle::cEyesPuzzle()
{
    for (int t = 0; t < kTeeth; ++t) {
        // This groups the teeth: eye 0 owns teeth 0 and 1, eye 1 owns 2 and 3, eye 2 owns 4, eye 3
        // owns 5 and 6, and eye 4 owns 7 and 8.
        m_teeth[kToothOwner[t]].push_back(t);
    }
    for (const int* table : {kLinkFirst, kLinkSecond}) {
        for (int e = 0; e < kEyes; ++e) {
            if (table[e] != e) {
                // The tables are inverted here. Since kLinkFirst[0] is 1, a click on eye 1 also
                // flips eye 0. These tables give eye 0 {4}, eye 1 {0}, eye 2 {1, 4} and eye 4 {3},
                // with no eye listed twice.
                m_links[table[e]].push_back(e);
            }
        }
    }
}

cEyesPuzzle::cEyesPuzzle(const std::array<bool, kEyes>& eyesOn, const std::array<bool, kTeeth>& teethOn)
    : cEyesPuzzle()
{
    m_eyeOn = eyesOn;
    m_toothOn = teethOn;
}

std::vector<cEyesPuzzle::Flip> cEyesPuzzle::Click(int eye)
{
    std::vector<Flip> flips;
    if (eye < 0 || eye >= kEyes) {
        return flips;
    }
    auto flipEye = [&](int e) {
        m_eyeOn[e] = !m_eyeOn[e];
        flips.push_back({true, e});
        for (int t : m_teeth[e]) {
            m_toothOn[t] = !m_toothOn[t];
            flips.push_back({false, t});
        }
    };
    flipEye(eye);
    // Only the direct links are flipped; links of a linked eye are not followed.
    for (int linked : m_links[eye]) {
        flipEye(linked);
    }
    return flips;
}

std::vector<int> cEyesPuzzle::LinkClosure(int eye) const
{
    std::vector<int> reached;
    if (eye < 0 || eye >= kEyes) {
        return reached;
    }
    std::array<bool, kEyes> seen {};
    reached.push_back(eye);
    seen[eye] = true;
    // Breadth-first; seen stops cycles. From eye 2 it reaches 2, 1, 4, 0, 3.
    for (std::size_t i = 0; i < reached.size(); ++i) {
        for (int linked : m_links[reached[i]]) {
            if (!seen[linked]) {
                seen[linked] = true;
                reached.push_back(linked);
            }
        }
    }
    return reached;
}

bool cEyesPuzzle::IsSolved() const
{
    // The eyes' states play no part in the win.
    for (bool on : m_toothOn) {
        if (!on) {
            return false;
        }
    }
    return true;
}
