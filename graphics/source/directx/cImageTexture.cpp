/*
 * Builds and fills the engine's image textures on the graphics device. The constructors and Upload
 * all end in CreateSized or LoadFromMemory, which store the new device texture in mResource and
 * then call ReadDescription so that mDesc describes it. Lock and Unlock act only on that texture
 * and do nothing without one. LoadFromMemory falls back to the PVR loader when the general decoder
 * fails, then sorts the outcome into a LoadResult. Swap exchanges every field this file sets, so
 * two objects trade their whole textures.
 */
#include "cImageTexture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ErrorReport.h"
#include "GfxDevice.h"
#include "GfxTexture.h"
#include "GfxX.h"
#include "GraphicsReportSites.h"
#include "GraphicsState.h"
#include "PvrTexture.h"
#include "cStream.h"

cImageTexture::cImageTexture(cStream& stream, int32_t formatCode, uint32_t pool)
{
    const int64_t start = stream.GetPosition();
    const uint64_t size = stream.GetSize();
    std::vector<uint8_t> bytes;
    // Reads only when the position is non-negative and before the end, and at most 4 GiB - 1 bytes
    // remain, since Read takes a 32-bit count. Otherwise the buffer stays empty and LoadFromMemory
    // gets size 0.
    if (start >= 0 && uint64_t(start) < size && size - uint64_t(start) <= 0xFFFFFFFFu) {
        bytes.resize(size_t(size - uint64_t(start)));
        // Shrinks the buffer to what Read returned, so a short read passes on only the bytes that
        // arrived.
        bytes.resize(stream.Read(bytes.data(), uint32_t(bytes.size())));
    }
    LoadFromMemory(bytes.data(), uint32_t(bytes.size()), formatCode, pool);
}

cImageTexture::cImageTexture(uint32_t width, uint32_t height, int32_t formatCode, uint32_t pool, bool renderTarget)
{
    // The image size is recorded before creation, so it holds even if CreateSized fails.
    mImageWidth = width;
    mImageHeight = height;
    CreateSized(width, height, formatCode, renderTarget ? uint32_t(plat::GFXUSAGE_RENDERTARGET) : 0u, pool);
}

bool cImageTexture::CreateSized(uint32_t width, uint32_t height, int32_t formatCode, uint32_t usage, uint32_t pool)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    plat::GfxTexture* texture = nullptr;
    // With no device this counts as an invalid call and is reported like any other creation
    // failure.
    plat::GfxResult r = device ? device->CreateTexture(width, height, 1, usage, FormatOfCode(formatCode), pool,
                                                       &texture)
                               : plat::GFXERR_INVALIDCALL;
    if (r != plat::GFX_OK) {
        ENGINE_REPORT(REPORT_ERROR, kSiteImageTextureCreate, "Create texture failed( %x )\n", uint32_t(r));
        return false;
    }
    mResource = texture;
    // Runs after mResource is set so that mDesc, which Lock takes its height from, describes this
    // texture.
    ReadDescription();
    return true;
}

cImageTexture::LoadResult cImageTexture::LoadFromMemory(const uint8_t* data, uint32_t size, int32_t formatCode,
                                                        uint32_t pool, std::string_view source)
{
    plat::GfxDevice* device = GetGraphicsDevice();
    plat::GfxImageInfo info{};
    plat::GfxTexture* texture = nullptr;
    std::string why;
    // Asks for one level with no load or mip filtering. Info receives the decoded image's size and
    // why receives a readable reason on failure.
    plat::GfxResult r = plat::GfxX::CreateTextureFromFileInMemoryEx(
        device, data, size, plat::GFX_DEFAULT_NONPOW2, plat::GFX_DEFAULT_NONPOW2, 1, 0, FormatOfCode(formatCode),
        pool, plat::GFXFILTER_NONE, plat::GFXFILTER_NONE, 0, &info, nullptr, &texture, &why);
    std::string quoted;
    // The source name is quoted only when one was given, so messages with no name keep no stray
    // quotes or separators.
    if (!source.empty())
        quoted.append("'").append(LogText(source)).append("'");
    if (r == plat::GFXERR_ABORT) {
        // Not the file's fault, and nothing for the terminal.
        ENGINE_REPORT(REPORT_PLAIN, kSiteImageLoad, "Loading image %s%sgiven up: the program is closing\n",
                      quoted.c_str(), quoted.empty() ? "" : " ");
        return LoadResult::kGivenUp;
    }
    if (r != plat::GFX_OK || !texture) {
        // Any other failure, or success with no texture, tries the same bytes as a PVR texture
        // before reporting. A PVR success returns kLoaded without an error report.
        if (LoadPvrTexture(*this, data, size))
            return LoadResult::kLoaded;
        ENGINE_REPORT(REPORT_ERROR, kSiteImageLoad, "Loading image failed: 0x%x\n%s%s%s; not loaded\n", uint32_t(r),
                      quoted.c_str(), quoted.empty() ? "" : ": ", LogText(why).c_str());
        // Only GFXERR_INVALIDDATA counts as a refusal, meaning the same bytes would fail again.
        // Every other code is kFailed.
        return r == plat::GFXERR_INVALIDDATA ? LoadResult::kRefused : LoadResult::kFailed;
    }
    mResource = texture;
    mImageWidth = info.width;
    mImageHeight = info.height;
    ReadDescription();
    return LoadResult::kLoaded;
}

void cImageTexture::Lock(void*& data, uint32_t& pitch, uint32_t& height, uint32_t level, bool discard)
{
    // Clears the outputs first so that every early return leaves data null.
    data = nullptr;
    pitch = 0;
    height = 0;
    plat::GfxTexture* texture = GetTexture();
    if (!texture)
        return;
    plat::GfxLockedRect locked{};
    if (texture->LockRect(level, &locked, nullptr, discard ? uint32_t(plat::GFXLOCK_DISCARD) : 0u) != plat::GFX_OK)
        return;
    data = locked.bits;
    pitch = uint32_t(locked.pitch);
    // Always the top level's height from mDesc, even when a lower level is locked.
    height = mDesc.height;
}

void cImageTexture::Unlock(uint32_t level)
{
    if (plat::GfxTexture* texture = GetTexture())
        texture->UnlockRect(level);
}

void cImageTexture::Upload(const uint32_t* pixels, uint32_t width, uint32_t height)
{
    // A size change or a missing texture rebuilds it. For example, uploading 256x128 into a
    // 128x128 texture releases it, clears the description and matrix, and creates a 256x128
    // texture.
    if (width != mImageWidth || height != mImageHeight || !GetTexture()) {
        ReleaseResource();
        mDesc = {};
        mImageWidth = width;
        mImageHeight = height;
        mMatrix = cMatrix4();
        // Managed: lockable with DISCARD on every upload.
        if (!CreateSized(width, height, 2, 0, plat::GFXPOOL_MANAGED))
            return;
    }
    void* data = nullptr;
    uint32_t pitch = 0, rows = 0;
    Lock(data, pitch, rows, 0, true);
    if (!data)
        return;
    // Copies at most width x 4 bytes per row and never more than the pitch. For example, width 100
    // copies 400 bytes into rows that start every pitch bytes, and no more rows than the lock
    // reported.
    const uint32_t rowBytes = std::min(width * 4u, pitch);
    for (uint32_t y = 0; y < std::min(height, rows); ++y)
        std::memcpy(static_cast<uint8_t*>(data) + size_t(y) * pitch, pixels + size_t(y) * width, rowBytes);
    Unlock(0);
}

void cImageTexture::Swap(cImageTexture& other)
{
    // Swaps the same five fields that CreateSized, LoadFromMemory and Upload set.
    std::swap(mResource, other.mResource);
    std::swap(mDesc, other.mDesc);
    std::swap(mImageWidth, other.mImageWidth);
    std::swap(mImageHeight, other.mImageHeight);
    std::swap(mMatrix, other.mMatrix);
}
