#pragma once
#include <array>
#include <string_view>

// The rules of the rings puzzle: twelve pieces (four blue, four white, four
// red) in twelve slots, and five overlapping rings of four slots. Turning a
// ring moves each of its pieces one slot back along the ring (the last slot
// takes the first slot's piece). Solved when every slot holds a piece whose
// name begins with the colour word the slot asks for. Slots, rings and
// pieces are numbered from 0 here; a piece is known by its start slot.
class cRingsPuzzle
{
public:
    static constexpr int kSlots = 12;
    static constexpr int kRings = 5;
    static constexpr int kRingSlots = 4;

    // The start position.
    cRingsPuzzle();
    // Another position: the piece (by start slot) each slot holds.
    explicit cRingsPuzzle(const std::array<int, kSlots>& pieces);

    // Turns the ring one step; false (nothing turned) for a bad ring number.
    bool Turn(int ring);

    int PieceAt(int slot) const { return m_pieces.at(slot); }
    const std::array<int, kSlots>& Pieces() const { return m_pieces; }
    bool IsRight(int slot) const;
    bool IsSolved() const;

    // The slots of a ring, in ring order.
    static const std::array<int, kRingSlots>& RingSlots(int ring);
    // The handle object that turns the ring, and the animation the turn
    // plays on the whole puzzle.
    static const char* HandleName(int ring);
    static const char* RingAnimation(int ring);
    // The object name of a piece.
    static const char* PieceName(int piece);
    // The colour word a slot asks for.
    static const char* SlotColour(int slot);
    // A piece completes a slot when its name begins with the slot's word.
    static bool HasColour(std::string_view pieceName, std::string_view colour);

private:
    std::array<int, kSlots> m_pieces{};
};
