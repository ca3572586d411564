#pragma once
#include <array>
#include <optional>
#include <vector>

// The rules of the faces board: six places joined by fixed links hold five
// faces, one place stays empty. A face moves from a clicked place to the
// first empty place among that place's links and glides there for
// kMoveTime; no other face moves meanwhile. A face is named by the last
// character of its object's name ('1' for "face_1"); the board is solved
// when no face moves and places 1 to 5 each hold the face with their own
// digit.
class cFacesPuzzle
{
public:
    static constexpr int kPlaces = 6;
    static constexpr char kEmpty = '\0';
    static constexpr float kMoveTime = 0.5f;

    struct Move
    {
        char face;
        int from;
        int to;
    };

    // The start layout: place 0 empty, then faces 3, 4, 1, 5, 2.
    cFacesPuzzle();

    // The move a click on the place starts, or none: while a face moves, for
    // an empty place, or when none of its links is empty.
    std::optional<Move> Click(int place);
    // Lets the moving face glide on; true when its move ended in this step.
    bool Advance(float dt);
    bool IsMoving() const { return m_move.has_value(); }
    const std::optional<Move>& CurrentMove() const { return m_move; }
    // How far the moving face is on its way, 0 to 1 (1 when none moves).
    float Progress() const;

    char FaceAt(int place) const { return m_faces.at(place); }
    const std::vector<int>& Links(int place) const { return m_links.at(place); }
    bool IsSolved() const;

private:
    std::array<char, kPlaces> m_faces {};
    std::array<std::vector<int>, kPlaces> m_links;
    std::optional<Move> m_move;
    float m_elapsed = 0.0f;
};
