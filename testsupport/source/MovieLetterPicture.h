#pragma once
#include <cstdint>
#include <vector>

// A handwritten letter on a desk, as Y'CbCr 4:2:0 planes for a Theora
// frame: a sheet of paper, a greeting, lines of joined-up strokes and a
// signature, written by the pen in reading order as the movie goes on.
// Made from a fixed seed: the same size gives the same bytes.
class MovieLetterPicture
{
public:
    // The coded frame (a multiple of 16) and the picture shown in it.
    MovieLetterPicture(uint32_t frameWidth, uint32_t frameHeight, uint32_t pictureWidth, uint32_t pictureHeight);

    // The letter with the writing done up to `progress` (0 none, 1 all).
    void Draw(float progress, std::vector<uint8_t>& y, std::vector<uint8_t>& cb, std::vector<uint8_t>& cr) const;

private:
    void Write(float x, float y, float reach, float radius);
    void WriteWord(float x, float baseline, float width, float& reach, uint32_t& seed);

    uint32_t mWidth;
    uint32_t mHeight;
    std::vector<uint8_t> mBackY, mBackCb, mBackCr; // desk and paper, no ink
    std::vector<float> mInk;   // ink cover of each luma pixel, 0..1
    std::vector<float> mReach; // how far the pen has written when it gets there
    float mLength = 0.0f;      // the pen's whole way
};
