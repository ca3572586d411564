#pragma once
#include <functional>
#include <optional>
#include <vector>

// The rules of the hopping pieces: places in one row hold red pieces on the
// left, one empty place, blue pieces on the right. Red moves only right and
// blue only left, one place into an empty place or two, jumping over one
// piece of either colour. Solved when the colours have changed sides. Places
// count from 0, left to right.
class cHopPuzzle
{
public:
    enum Kind : int
    {
        kEmpty = 0,
        kRed = 1,
        kBlue = 2,
    };
    // The piece's animation for each kind of move.
    enum Step : int
    {
        kRightShort,
        kLeftShort,
        kRight,
        kLeft,
    };
    struct Move
    {
        int from;
        int to;
        Step step;
        int emptyEntry; // the destination's position among the empty places
        bool operator==(const Move&) const = default;
    };

    explicit cHopPuzzle(int reds = 5, int blues = 5);

    int Places() const { return static_cast<int>(m_kinds.size()); }
    int KindAt(int place) const;
    int StartKind(int place) const;
    int TargetKind(int place) const;
    const std::vector<int>& EmptyPlaces() const { return m_empty; }

    // The move a click takes: for each empty place in order, the red piece
    // one place to its left, the blue one to its right, the red two to its
    // left, the blue two to its right; the first whose piece is under the
    // mouse. The piece jumped over may be of either colour.
    std::optional<Move> MoveFor(const std::function<bool(int place)>& underMouse) const;
    std::optional<Move> MoveFor(int place) const;
    // Records a move that MoveFor gave (the piece has arrived).
    void Apply(const Move& move);
    // MoveFor and Apply at once.
    std::optional<Move> Click(int place);
    void Restart();

    // One for the empty place and one for each piece on a place of its
    // target colour: all places when solved.
    int Matches() const;
    bool IsSolved() const { return Matches() == Places(); }
    // No piece can move.
    bool IsStuck() const;

private:
    int m_reds;
    std::vector<int> m_kinds;
    std::vector<int> m_empty;
};
