/*
 * Keeps each place's kind plus a list of the empty places. MoveFor searches for moves into each
 * listed empty place, Apply writes one move into both the kinds and the list, and Matches counts
 * the pieces standing on their target colour. The list stays in step with the kinds because Apply
 * replaces the destination's entry with the source place.
 */
#include "minigames/hop/cHopPuzzle.h"

#include <algorithm>

// m_reds is declared first, so it is set before the place count uses it. With 5 and 5 there are 11
// places and the empty one is place 5.
cHopPuzzle::cHopPuzzle(int reds, int blues) : m_reds(std::max(reds, 0)), m_kinds(m_reds + std::max(blues, 0) + 1)
{
    Restart();
}

int cHopPuzzle::KindAt(int place) const
{
    return place >= 0 && place < Places() ? m_kinds[place] : kEmpty;
}

int cHopPuzzle::StartKind(int place) const
{
    if (place < 0 || place >= Places() || place == m_reds)
        return kEmpty;
    return place < m_reds ? kRed : kBlue;
}

// With 2 reds and 2 blues there are 5 places, and place 0's target is the start kind of place 4,
// which is blue.
int cHopPuzzle::TargetKind(int place) const
{
    // The start seen in a mirror.
    return place >= 0 && place < Places() ? StartKind(Places() - 1 - place) : kEmpty;
}

std::optional<cHopPuzzle::Move> cHopPuzzle::MoveFor(const std::function<bool(int)>& underMouse) const
{
    const int places = Places();
    for (size_t entry = 0; entry < m_empty.size(); ++entry) {
        const int e = m_empty[entry];
        const int entryIndex = static_cast<int>(entry);
        // The place is passed to underMouse only after bounds and colour have been checked, so the
        // callback sees only legal sources.
        if (e >= 1 && m_kinds[e - 1] == kRed && underMouse(e - 1))
            return Move{e - 1, e, kRightShort, entryIndex};
        if (e <= places - 2 && m_kinds[e + 1] == kBlue && underMouse(e + 1))
            return Move{e + 1, e, kLeftShort, entryIndex};
        if (e >= 2 && m_kinds[e - 2] == kRed && underMouse(e - 2))
            return Move{e - 2, e, kRight, entryIndex};
        if (e <= places - 3 && m_kinds[e + 2] == kBlue && underMouse(e + 2))
            return Move{e + 2, e, kLeft, entryIndex};
    }
    return std::nullopt;
}

std::optional<cHopPuzzle::Move> cHopPuzzle::MoveFor(int place) const
{
    return MoveFor([place](int p) { return p == place; });
}

void cHopPuzzle::Apply(const Move& move)
{
    // A move is ignored if its entry is out of range, if that entry no longer names its
    // destination, or if its source is empty.
    if (move.emptyEntry < 0 || move.emptyEntry >= static_cast<int>(m_empty.size()) ||
        m_empty[move.emptyEntry] != move.to || KindAt(move.from) == kEmpty)
        return;
    m_kinds[move.to] = m_kinds[move.from];
    m_kinds[move.from] = kEmpty;
    m_empty[move.emptyEntry] = move.from;
}

std::optional<cHopPuzzle::Move> cHopPuzzle::Click(int place)
{
    std::optional<Move> move = MoveFor(place);
    if (move)
        Apply(*move);
    return move;
}

void cHopPuzzle::Restart()
{
    m_empty.clear();
    for (int p = 0; p < Places(); ++p) {
        m_kinds[p] = StartKind(p);
        if (m_kinds[p] == kEmpty)
            m_empty.push_back(p);
    }
}

int cHopPuzzle::Matches() const
{
    // The count starts at 1 for the single empty place, so a solved row reaches Places().
    int matches = 1;
    for (int p = 0; p < Places(); ++p)
        if (m_kinds[p] != kEmpty && m_kinds[p] == TargetKind(p))
            ++matches;
    return matches;
}

bool cHopPuzzle::IsStuck() const
{
    // A callback that accepts every place turns MoveFor into the question of whether any legal
    // move exists.
    return !MoveFor([](int) { return true; });
}
