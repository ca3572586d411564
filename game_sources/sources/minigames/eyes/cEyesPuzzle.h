#pragma once
#include <array>
#include <vector>

// The rules of the eyes puzzle: five eyes, nine teeth, every one an on/off
// switch. Clicking an eye flips it and its teeth, then each eye linked to it
// with that eye's teeth; links of a linked eye are not followed. Only the
// teeth decide the win. Eyes and teeth are numbered from 0 here.
class cEyesPuzzle
{
public:
    static constexpr int kEyes = 5;
    static constexpr int kTeeth = 9;

    // One flipped switch, in the order the click flips them.
    struct Flip
    {
        bool eye;
        int index;
        bool operator==(const Flip&) const = default;
    };

    // Everything off.
    cEyesPuzzle();
    // Another start position.
    cEyesPuzzle(const std::array<bool, kEyes>& eyesOn, const std::array<bool, kTeeth>& teethOn);

    // Flips what a click on the eye flips and returns those switches; an
    // eye number out of range flips nothing.
    std::vector<Flip> Click(int eye);

    bool EyeOn(int eye) const { return m_eyeOn.at(eye); }
    bool ToothOn(int tooth) const { return m_toothOn.at(tooth); }
    const std::vector<int>& TeethOf(int eye) const { return m_teeth.at(eye); }
    const std::vector<int>& LinkedEyes(int eye) const { return m_links.at(eye); }
    // The eye and every eye reached from it through links of any depth.
    std::vector<int> LinkClosure(int eye) const;
    // Every tooth is on.
    bool IsSolved() const;

private:
    std::array<bool, kEyes> m_eyeOn {};
    std::array<bool, kTeeth> m_toothOn {};
    std::array<std::vector<int>, kEyes> m_teeth;
    std::array<std::vector<int>, kEyes> m_links;
};
