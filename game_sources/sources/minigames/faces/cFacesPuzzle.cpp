/*
 * Keeps the face on each place, with kEmpty for the gap. A clicked face moves to the empty linked
 * place at once in the array. The move stays open until Advance has added up kMoveTime.
 */
#include "minigames/faces/cFacesPuzzle.h"

cFacesPuzzle::cFacesPuzzle()
    : m_faces {kEmpty, '3', '4', '1', '5', '2'}
    , m_links {{
          {1, 2, 4, 5},
          {0, 2, 4},
          {1, 3, 4, 5, 0},
          {2, 4},
          {3, 5, 0, 1, 2},
          {0, 2, 4},
      }}
{
}

std::optional<cFacesPuzzle::Move> cFacesPuzzle::Click(int place)
{
    if (m_move || place < 0 || place >= kPlaces || m_faces[place] == kEmpty) {
        return std::nullopt;
    }
    // Five faces fill six places, so exactly one place is empty and the first empty link is the
    // only one.
    for (int linked : m_links[place]) {
        if (m_faces[linked] == kEmpty) {
            m_move = Move {m_faces[place], place, linked};
            // FaceAt already shows the destination while the face is still gliding.
            m_faces[linked] = m_faces[place];
            m_faces[place] = kEmpty;
            m_elapsed = 0.0f;
            return m_move;
        }
    }
    return std::nullopt;
}

bool cFacesPuzzle::Advance(float dt)
{
    if (!m_move) {
        return false;
    }
    m_elapsed += dt;
    // With dt 0.2 the time goes 0.2, 0.4, 0.6, so the third call ends the move.
    if (m_elapsed < kMoveTime) {
        return false;
    }
    m_move.reset();
    return true;
}

float cFacesPuzzle::Progress() const
{
    // Stays below 1 while a move is open, because Advance closes it once kMoveTime is reached.
    return m_move ? m_elapsed / kMoveTime : 1.0f;
}

bool cFacesPuzzle::IsSolved() const
{
    if (m_move) {
        return false;
    }
    // Place 0 is not checked; once 1 to 5 hold their faces it must be the empty one.
    for (int p = 1; p < kPlaces; ++p) {
        if (m_faces[p] != static_cast<char>('0' + p)) {
            return false;
        }
    }
    return true;
}
