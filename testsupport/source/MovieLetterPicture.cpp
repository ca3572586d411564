/*
 * Builds a still image of a handwritten letter on a desk and replays its writing over time. The
 * constructor paints desk, shadow and paper into background Y, Cb and Cr planes. It then lays out
 * a greeting, random words on each line and a signature through WriteWord, which samples each
 * letter loop into pen positions for Write. Write stamps soft discs into a per-pixel ink cover map
 * and records how far along the pen's path each pixel was first reached. Draw later blends ink
 * into the background only for pixels the pen has reached by the given progress.
 */
#include "MovieLetterPicture.h"

#include <algorithm>
#include <cmath>

namespace {

// Y'CbCr (studio range) of the desk, the paper and the ink.
constexpr float kDesk[3] = {60, 118, 140};
constexpr float kShadow[3] = {38, 122, 136};
constexpr float kPaperTop[3] = {214, 115, 134};
constexpr float kPaperBottom[3] = {200, 114, 136};
constexpr float kInk[3] = {52, 140, 126};
constexpr float kPi = 3.14159265f;

// One linear congruential step that wraps modulo 2^32 through unsigned overflow; it returns the
// top 24 bits, where the low bits would repeat with a short period.
uint32_t NextRandom(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// A number in [low, high).
float Between(uint32_t& seed, float low, float high)
{
    // The draw modulo 1000 gives 0..999, so the result never reaches high; Between(s, 0, 10)
    // returns at most 9.99.
    return low + (high - low) * float(NextRandom(seed) % 1000u) / 1000.0f;
}

uint8_t Byte(float v)
{
    // Rounds, then clamps to 0..255, so 255.6 becomes 255 and -0.4 becomes 0.
    return uint8_t(std::clamp(std::lround(v), 0l, 255l));
}

} // namespace

MovieLetterPicture::MovieLetterPicture(uint32_t frameWidth, uint32_t frameHeight, uint32_t pictureWidth,
                                       uint32_t pictureHeight)
    : mWidth(frameWidth), mHeight(frameHeight)
{
    const size_t pixels = size_t(mWidth) * mHeight;
    mBackY.assign(pixels, Byte(kDesk[0]));
    // The chroma planes are 4:2:0, one sample per 2x2 luma block, so each holds a quarter of the
    // pixels.
    mBackCb.assign(pixels / 4, Byte(kDesk[1]));
    mBackCr.assign(pixels / 4, Byte(kDesk[2]));
    mInk.assign(pixels, 0.0f);
    mReach.assign(pixels, 0.0f);

    const float w = float(pictureWidth), h = float(pictureHeight);
    // The paper is placed from the picture size, not the frame size: a 320x240 picture gives left
    // 45, right 275, top 10 and bottom 230.
    const float left = std::round(w * 0.14f), right = std::round(w * 0.86f);
    const float top = std::round(h * 0.04f), bottom = std::round(h * 0.96f);
    // Fills the half-open rectangle [x0, x1) x [y0, y1), clipped to the frame, with either the
    // flat shadow colour or the paper gradient.
    auto paint = [&](float x0, float y0, float x1, float y1, bool paper) {
        for (uint32_t row = 0; row < mHeight; ++row)
            for (uint32_t col = 0; col < mWidth; ++col) {
                if (float(col) < x0 || float(col) >= x1 || float(row) < y0 || float(row) >= y1)
                    continue;
                // t runs 0 at the paper's top row to 1 at its bottom row; max(1, ...) avoids a
                // division by zero on a tiny picture.
                const float t = (float(row) - top) / std::max(1.0f, bottom - top);
                float c[3];
                for (int i = 0; i < 3; ++i)
                    c[i] = paper ? kPaperTop[i] + (kPaperBottom[i] - kPaperTop[i]) * t : kShadow[i];
                mBackY[size_t(row) * mWidth + col] = Byte(c[0]);
                // Chroma takes the colour of the top-left pixel of each 2x2 block.
                if (row % 2 == 0 && col % 2 == 0) {
                    mBackCb[size_t(row / 2) * (mWidth / 2) + col / 2] = Byte(c[1]);
                    mBackCr[size_t(row / 2) * (mWidth / 2) + col / 2] = Byte(c[2]);
                }
            }
    };
    // The shadow, offset 4 pixels down and right, is painted first so the paper drawn after it
    // covers all but its right and bottom edges.
    paint(left + 4, top + 4, right + 4, bottom + 4, false);
    paint(left, top, right, bottom, true);

    // The writing: a greeting, the lines of the letter, a signature.
    uint32_t seed = 20240611u;
    // For the 320x240 example, margin is 16 and spacing 17, so the text spans x 61 to 259 and the
    // greeting baseline is at 37.2.
    const float margin = std::round(w * 0.05f), spacing = std::round(h * 0.07f);
    const float x0 = left + margin, x1 = right - margin;
    float baseline = top + spacing * 1.6f;
    float reach = 0.0f;
    WriteWord(x0, baseline, (x1 - x0) * 0.22f, reach, seed);
    // The space below the greeting minus 2.4 spacings is kept for the signature; in the example,
    // int((230 - 37.2 - 40.8) / 17) gives 8 lines.
    const int lines = std::max(1, int((bottom - baseline - spacing * 2.4f) / spacing));
    for (int line = 0; line < lines; ++line) {
        baseline += spacing;
        float x = x0 + (line == 0 ? margin : 0.0f);
        // The last line stops at 55% of the width; the others end at a random point up to one
        // margin short of the right edge.
        const float end = line + 1 == lines ? x0 + (x1 - x0) * 0.55f : x1 - Between(seed, 0.0f, margin);
        for (;;) {
            const float word = Between(seed, w * 0.025f, w * 0.09f);
            if (x + word > end)
                break;
            WriteWord(x, baseline, word, reach, seed);
            x += word + Between(seed, w * 0.022f, w * 0.032f);
            // Adding path length without drawing gives a pause in Draw's timeline, because no
            // pixel carries a reach inside that gap.
            reach += 4.0f; // the pen lifts between words
        }
        // A longer pause at the end of each line.
        reach += 10.0f;
    }
    baseline += spacing * 1.4f;
    WriteWord(x0 + (x1 - x0) * 0.6f, baseline, (x1 - x0) * 0.3f, reach, seed);
    mLength = reach;
}

void MovieLetterPicture::WriteWord(float x, float baseline, float width, float& reach, uint32_t& seed)
{
    // Joined letters: each a loop up from the baseline and back, some tall,
    // some reaching below; leaning to the right.
    const float end = x + width;
    float px = x, py = baseline;
    while (x < end) {
        const float letter = Between(seed, 4.0f, 6.5f);
        const uint32_t kind = NextRandom(seed) % 10u;
        // Letters are 70% small loops of 3.5 to 5, 20% tall ones of 8 to 10, and 10% loops
        // reaching 6.5 below the baseline.
        const float height = kind < 7 ? Between(seed, 3.5f, 5.0f) : kind < 9 ? Between(seed, 8.0f, 10.0f) : -6.5f;
        for (int step = 1; step <= 24; ++step) {
            const float t = float(step) / 24.0f, u = 2.0f * kPi * t;
            // Over one turn of u, rise goes 0, then |height|, then 0, so each letter starts and
            // ends on the baseline.
            const float rise = std::fabs(height) * (1.0f - std::cos(u)) / 2.0f;
            const float up = height < 0 ? -rise : rise;
            // The sine term swings the pen back and forth to make a loop, and 0.35 * up shifts
            // higher points right, giving the slant.
            const float sx = x + letter * t - 1.4f * std::sin(u) + 0.35f * up;
            const float sy = baseline - up;
            // Reach is the running length of the pen's path. px and py restart at the word's
            // start, so the jump from the previous word is not counted here.
            reach += std::hypot(sx - px, sy - py);
            // The radius varies between 0.55 and 0.85 along the loop, giving the stroke its
            // varying thickness.
            Write(sx, sy, reach, 0.7f + 0.15f * std::sin(u));
            px = sx;
            py = sy;
        }
        x += letter;
    }
}

void MovieLetterPicture::Write(float x, float y, float reach, float radius)
{
    // Only pixels within radius + 1 of the centre can get cover, and the box is clipped to the
    // frame edges.
    const int c0 = std::max(0, int(std::floor(x - radius - 1))), c1 = std::min(int(mWidth) - 1, int(x + radius + 1));
    const int r0 = std::max(0, int(std::floor(y - radius - 1))), r1 = std::min(int(mHeight) - 1, int(y + radius + 1));
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            const float d = std::hypot(float(col) + 0.5f - x, float(row) + 0.5f - y);
            // This is antialiased coverage: full at distance up to radius - 0.5, falling linearly
            // to 0 at radius + 0.5, measured from the pixel's centre.
            const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            const size_t i = size_t(row) * mWidth + size_t(col);
            if (cover <= 0.0f)
                continue;
            // A pixel keeps the reach of the first stroke that inks it, so where strokes overlap
            // it appears when the pen first passes.
            if (mInk[i] == 0.0f)
                mReach[i] = reach;
            mInk[i] = std::max(mInk[i], cover);
        }
}

void MovieLetterPicture::Draw(float progress, std::vector<uint8_t>& y, std::vector<uint8_t>& cb,
                              std::vector<uint8_t>& cr) const
{
    // With progress 0.5 and a path of 4000, pixels first reached at up to 2000 show ink.
    const float written = progress * mLength;
    auto cover = [&](size_t i) { return mInk[i] > 0.0f && mReach[i] <= written ? mInk[i] : 0.0f; };
    y.resize(mBackY.size());
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = Byte(mBackY[i] + (kInk[0] - mBackY[i]) * cover(i));
    cb.resize(mBackCb.size());
    cr.resize(mBackCr.size());
    const uint32_t half = mWidth / 2;
    for (uint32_t row = 0; row < mHeight / 2; ++row)
        for (uint32_t col = 0; col < half; ++col) {
            const size_t i = size_t(row * 2) * mWidth + col * 2;
            // Chroma ink is the mean cover of the block's four luma pixels, so a block with one
            // fully inked pixel moves a quarter of the way toward the ink colour.
            const float c = (cover(i) + cover(i + 1) + cover(i + mWidth) + cover(i + mWidth + 1)) / 4.0f;
            const size_t j = size_t(row) * half + col;
            cb[j] = Byte(mBackCb[j] + (kInk[1] - mBackCb[j]) * c);
            cr[j] = Byte(mBackCr[j] + (kInk[2] - mBackCr[j]) * c);
        }
}
