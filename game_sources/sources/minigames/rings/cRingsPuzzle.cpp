/*
 * Holds the rings puzzle's position as one array mapping each slot to the piece, known by its
 * start slot, that fills it. Turn rotates a ring's four entries, and IsRight and IsSolved match
 * piece names against slot colours from fixed tables. The static lookups use at(), so a ring, slot
 * or piece number out of range throws std::out_of_range instead of reading past a table.
 */
#include "minigames/rings/cRingsPuzzle.h"

namespace {

// Rings share slots (slot 1 lies in rings 0, 1 and 4), so turning one ring moves pieces that
// belong to others.
constexpr std::array<std::array<int, cRingsPuzzle::kRingSlots>, cRingsPuzzle::kRings> kRingTable = {{
    {0, 1, 2, 3},
    {4, 5, 6, 1},
    {2, 9, 8, 7},
    {6, 11, 10, 9},
    {1, 6, 9, 2},
}};

// The handle of ring 3 is "click_4" and that of ring 4 is "click_3".
constexpr std::array<const char*, cRingsPuzzle::kRings> kHandles = {
    "click_1", "click_2", "click_4", "click_3", "click_5"};
constexpr std::array<const char*, cRingsPuzzle::kRings> kAnimations = {"on1", "on2", "on3", "on4", "on5"};

constexpr std::array<const char*, cRingsPuzzle::kSlots> kPieces = {"blue_1", "white_1", "red_2", "red_1", "blue_2",
    "red_4", "blue_3", "white_4", "red_3", "white_2", "blue_4", "white_3"};

constexpr std::array<const char*, cRingsPuzzle::kSlots> kSlotColours = {
    "blue", "white", "white", "blue", "blue", "blue", "white", "red", "red", "white", "red", "red"};

} // namespace

cRingsPuzzle::cRingsPuzzle()
{
    for (int s = 0; s < kSlots; ++s) {
        // At the start each slot holds its own piece, so slot p holds the piece named kPieces[p].
        m_pieces[s] = s;
    }
}

cRingsPuzzle::cRingsPuzzle(const std::array<int, kSlots>& pieces)
    : m_pieces(pieces)
{}

bool cRingsPuzzle::Turn(int ring)
{
    if (ring < 0 || ring >= kRings) {
        return false;
    }
    const std::array<int, kRingSlots>& slots = kRingTable[ring];
    const int first = m_pieces[slots[0]];
    // Example for ring 0: pieces a, b, c, d in slots 0 to 3 become b, c, d, a, with slot 3 taking
    // the first slot's piece.
    for (int i = 0; i + 1 < kRingSlots; ++i) {
        m_pieces[slots[i]] = m_pieces[slots[i + 1]];
    }
    m_pieces[slots[kRingSlots - 1]] = first;
    return true;
}

bool cRingsPuzzle::IsRight(int slot) const
{
    return HasColour(PieceName(m_pieces.at(slot)), SlotColour(slot));
}

bool cRingsPuzzle::IsSolved() const
{
    for (int s = 0; s < kSlots; ++s) {
        if (!IsRight(s)) {
            return false;
        }
    }
    return true;
}

const std::array<int, cRingsPuzzle::kRingSlots>& cRingsPuzzle::RingSlots(int ring)
{
    return kRingTable.at(ring);
}

const char* cRingsPuzzle::HandleName(int ring)
{
    return kHandles.at(ring);
}

const char* cRingsPuzzle::RingAnimation(int ring)
{
    return kAnimations.at(ring);
}

const char* cRingsPuzzle::PieceName(int piece)
{
    return kPieces.at(piece);
}

const char* cRingsPuzzle::SlotColour(int slot)
{
    return kSlotColours.at(slot);
}

bool cRingsPuzzle::HasColour(std::string_view pieceName, std::string_view colour)
{
    // Prefix test: "red_2" starts with "red", so it suits a slot asking for red.
    return pieceName.starts_with(colour);
}
