#pragma once
#include <cstdint>
#include <vector>

namespace plat {

// A view of a finished frame: X8R8G8B8 pixels (alpha ignored), rows of
// pitch pixels. Valid only during GfxPresenter::Show.
struct GfxFrame {
    const uint32_t* pixels;
    uint32_t width;
    uint32_t height;
    uint32_t pitch;
};

// Where the device shows its back buffer: the "device window" of the
// presentation parameters. A window owner makes one for its window (see
// GfxSdlPresenter) and passes it as GfxPresentParameters::deviceWindow.
class GfxPresenter
{
public:
    virtual ~GfxPresenter() = default;
    // Shows the frame; false when it could not be shown (the device goes on).
    virtual bool Show(const GfxFrame& frame) = 0;
    // Size of the drawable area in pixels, used for windowed back buffers of size 0.
    virtual bool GetClientSize(uint32_t& width, uint32_t& height) const = 0;
    // The size of the frames the device shows from now on, told when it
    // makes its swap chain, before the first of them.
    virtual void ExpectFrames(uint32_t, uint32_t) {}
    // A presenter that keeps frames may be lent the pixels instead of
    // copying them (true: it took the loan). They stay as they are until
    // EndLoan, which either hands it `storage` (the frame's own) to keep in
    // exchange for storage of its own, of any size, or, when null, has it
    // copy the pixels. True when the storage given in exchange is the one
    // handed over at the loan before, untouched since.
    virtual bool Lend(const GfxFrame&) { return false; }
    // Whether Lend takes loans.
    virtual bool Lends() const { return false; }
    virtual bool EndLoan(std::vector<uint32_t>*) { return false; }
};

} // namespace plat
