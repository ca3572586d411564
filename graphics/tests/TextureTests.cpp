/*
 * Tests texture resources and image textures against a TexRig, which supplies a graphics device
 * and a log. A resource is made as a container makes it: by extension, through the resource
 * manager. Each test acquires it with AddRef, which loads it, reads it through GetTexture and
 * TexturePixels, and ends with Release. The cases cover each image kind, padding to powers of two
 * and the texture matrix, undecodable data, refusals remembered per resource, loads given up on
 * close, composite alpha, re-upload, lookup by name, reload, and loading on other threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "ByteWriter.h"
#include "GraphicsFixtures.h"
#include "ImageFixtures.h"
#include "PackFixture.h"
#include "PlatCloseRequest.h"
#include "TexRig.h"
#include "cCompositeTextureResource.h"
#include "cImageTextureResource.h"
#include "cResourceManager.h"
#include "cScreenQuad.h"
#include "cThread.h"

namespace {

// Builds w*h opaque pixels row by row, with red x*40, green y*60 and blue (x+y)*20; pixel (1,1) is
// 0xFF283C28, so neighbouring pixels differ in every colour channel.
std::vector<uint32_t> Sample(uint32_t w, uint32_t h)
{
    std::vector<uint32_t> p;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            p.push_back(0xFF000000u | (x * 40) << 16 | (y * 60) << 8 | ((x + y) * 20));
    return p;
}

// Forces every alpha byte to 0xFF, for formats that store no alpha (24-bit BMP) and for X8R8G8B8
// textures, whose top byte is not compared.
std::vector<uint32_t> Opaque(std::vector<uint32_t> p)
{
    for (uint32_t& c : p)
        c |= 0xFF000000u;
    return p;
}

// A resource made the way a container makes it: by file extension.
std::unique_ptr<cTextureResource> MakeTexture(const std::string& extension, const std::string& name,
                                              const std::string& bytes)
{
    auto* entry = new BytesEntry(bytes);
    cResource* r = cResourceManager::Instance()->CreateResource(extension, cName(name), entry);
    EXPECT_NE(r, nullptr) << extension;
    // Every extension used in these tests is expected to make a texture resource, so the cast is
    // taken as given; the unique_ptr destroys the resource at the end of its scope.
    return std::unique_ptr<cTextureResource>(static_cast<cTextureResource*>(r));
}


TEST(TextureResource, EveryImageKindLoadsWithItsPixelsAndSize)
{
    TexRig rig;
    const std::vector<uint32_t> p = Sample(3, 2);
    // The same pixels as raw little-endian bytes, used as the uncompressed DDS payload.
    const std::string raw(reinterpret_cast<const char*>(p.data()), p.size() * 4);
    struct Case
    {
        const char* extension;
        const char* type;
        std::string bytes;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"png", "texture", ImageFixtures::Png(p, 3, 2), p},
        {"bmp", "texture", ImageFixtures::Bmp(p, 3, 2, 24, false), Opaque(p)},
        {"bmp", "texture", ImageFixtures::Bmp(p, 3, 2, 32, true), p},
        {"tga", "texture", ImageFixtures::Tga(p, 3, 2, 32, true, true), p},
        {"dds", "dds_texture", ImageFixtures::Dds(3, 2, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, raw), p},
        // A PNG named ".pvr" or ".atc" loads through the image decoder too.
        {"pvr", "pvr_texture", ImageFixtures::Png(p, 3, 2), p},
        {"atc", "atc_texture", ImageFixtures::Png(p, 3, 2), p},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + std::to_string(c.expected.size()));
        auto r = MakeTexture(c.extension, "kind_case", c.bytes);
        EXPECT_EQ(r->TypeName().GetString(), c.type);
        // AddRef returns the new holder count, and the first holder's AddRef is the one that loads
        // the picture.
        EXPECT_EQ(r->AddRef(), 1);
        ASSERT_NE(r->GetTexture(), nullptr);
        ASSERT_NE(r->GetTexture()->GetTexture(), nullptr);
        EXPECT_EQ(r->GetTexture()->GetImageWidth(), 3u);
        EXPECT_EQ(r->GetTexture()->GetImageHeight(), 2u);
        std::vector<uint32_t> got = TexturePixels(*r->GetTexture());
        // An X8R8G8B8 texture's top byte carries no alpha, so it is forced opaque before the
        // comparison.
        if (r->GetTexture()->GetDesc().format == plat::GFXFMT_X8R8G8B8)
            got = Opaque(got);
        EXPECT_EQ(got, c.expected);
        r->Release();
        // Releasing the last holder drops the texture object, so the next case starts unloaded.
        EXPECT_EQ(r->GetTexture(), nullptr);
    }

    // JPEG: lossy, within a few levels.
    std::vector<uint32_t> flat(64, 0xFF336699u);
    auto jpg = MakeTexture("jpg", "kind_jpg", ImageFixtures::Jpg(flat, 8, 8));
    jpg->AddRef();
    ASSERT_NE(jpg->GetTexture(), nullptr);
    // Checks blue, green and red (shifts 0, 8 and 16) of each decoded pixel against 0x336699
    // within 3 levels; alpha is not checked.
    for (uint32_t c : TexturePixels(*jpg->GetTexture()))
        for (int s = 0; s < 24; s += 8)
            EXPECT_NEAR(int((c >> s) & 255), int((0x336699u >> s) & 255), 3);
    jpg->Release();
}

// On a power-of-two device a 300x200 image sits in a 512x256 texture, and the matrix scales u by
// 300/512 = 0.5859 and v by 200/256 = 0.78125, so the unit square covers only the image.
TEST(TextureResource, MatrixMapsTheUnitSquareOntoTheImage)
{
    const std::vector<uint32_t> p(300 * 200, 0xFF808080u);
    const std::string png = ImageFixtures::Png(p, 300, 200);
    for (bool pow2 : {true, false}) {
        SCOPED_TRACE(pow2 ? "power-of-two device" : "any size");
        TexRig rig(64, 48, pow2);
        cMemoryStream stream(png);
        cImageTexture t(stream, 0, plat::GFXPOOL_MANAGED);
        ASSERT_NE(t.GetTexture(), nullptr);
        EXPECT_EQ(t.GetImageWidth(), 300u);
        EXPECT_EQ(t.GetImageHeight(), 200u);
        EXPECT_EQ(t.GetDesc().width, pow2 ? 512u : 300u);
        EXPECT_EQ(t.GetDesc().height, pow2 ? 256u : 200u);
        EXPECT_FLOAT_EQ(t.GetMatrix().m[0][0], pow2 ? 300.0f / 512.0f : 1.0f);
        EXPECT_FLOAT_EQ(t.GetMatrix().m[1][1], pow2 ? 200.0f / 256.0f : 1.0f);
    }
}

TEST(TextureResource, UndecodableDataIsReportedAndStillCountsAsLoaded)
{
    TexRig rig;
    // Plain text and a bare 8-byte PNG signature with nothing after it both fail to decode.
    for (const std::string& bytes : {std::string("not an image at all"), std::string("\x89PNG\r\n\x1a\n", 8)}) {
        auto r = MakeTexture("png", "broken_png", bytes);
        // The failed load still counts as loaded: the holder count is 1 and a texture object
        // exists, with no device texture behind it.
        EXPECT_EQ(r->AddRef(), 1);
        EXPECT_EQ(r->GetTexture()->GetTexture(), nullptr);
        EXPECT_EQ(rig.log.Count("Loading image failed: 0x"), 1);
        rig.log.Clear();
        // Binding a texture object without a texture binds none.
        r->GetTexture()->Bind(0);
        // Seeded with a non-null value, so the check shows that GetTexture wrote null into it.
        plat::GfxTexture* bound = reinterpret_cast<plat::GfxTexture*>(1);
        rig.Device()->GetTexture(0, &bound);
        EXPECT_EQ(bound, nullptr);
        r->Release();
    }
}

// Refusing a picture can take seconds (thousands of scans): every holder of
// its name after the first, in turn or at once, gets the refusal without a
// decode, and the log says once why. The resource is the key, not its name:
// another file of the same name loads.
TEST(TextureResource, APictureRefusedOnceIsNotDecodedAgainForItsOtherHolders)
{
    TexRig rig;
    // 101 scans is one more than the limit of 100 that the expected log line names.
    const std::string overLimit = ProgressiveJpegOfScans(101);
    const struct
    {
        const char* extension;
        std::string bytes;
    } cases[] = {
        {"jpg", overLimit},
        {"ctex", WriteCompositeTextureFixture(overLimit, ImageFixtures::Png(std::vector<uint32_t>(64, ~0u), 8, 8))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        rig.log.Clear();
        auto r = MakeTexture(c.extension, "over_limit", c.bytes);
        // Three acquire-and-release rounds, each returning 1 because the previous release brought
        // the count back to 0; only the first round may decode, as the single "Loading image" line
        // checks.
        for (int holder = 0; holder < 3; ++holder) {
            EXPECT_EQ(r->AddRef(), 1);
            EXPECT_TRUE(!r->GetTexture() || !r->GetTexture()->GetTexture());
            r->Release();
        }
        {
            // Two holders at once, both found by name; a count of 2 shows that both reached r.
            cResourcePtr<cTextureResource> first, second;
            SetTextureByName(first, cName("over_limit"));
            SetTextureByName(second, cName("over_limit"));
            EXPECT_EQ(r->GetRefCount(), 2);
        }
        EXPECT_EQ(rig.log.Count("Loading image failed: 0x88760b59\n'over_limit': a progressive JPEG of 101 scans, "
                                "over the limit of 100; not loaded\n"),
                  1)
            << rig.log.Text();
        EXPECT_EQ(rig.log.Count("Loading image"), 1);
    }
    // The refusal is kept on the resource, so a PNG under the same name loads with its own pixels.
    auto refused = MakeTexture("jpg", "same_name", overLimit);
    refused->AddRef();
    auto other = MakeTexture("png", "same_name", ImageFixtures::Png(Sample(2, 2), 2, 2));
    other->AddRef();
    ASSERT_NE(other->GetTexture(), nullptr);
    EXPECT_EQ(TexturePixels(*other->GetTexture()), Sample(2, 2));
    other->Release();
    refused->Release();
}

// A load given up because the program closes says nothing of the file: it
// is not printed as a failure, and once the close is called off the picture
// loads.
TEST(TextureResource, ALoadGivenUpOnCloseIsNeitherRememberedNorPrinted)
{
    TexRig rig;
    const std::string png = ImageFixtures::Png(Sample(4, 4), 4, 4);
    for (const char* extension : {"png", "ctex"}) {
        SCOPED_TRACE(extension);
        rig.log.Clear();
        auto r = MakeTexture(extension, "given_up",
                             std::string(extension) == "png" ? png : WriteCompositeTextureFixture(png, png));
        // Captures stderr to show that nothing about the given-up load reaches the terminal.
        testing::internal::CaptureStderr();
        // With a close requested, the decode started by the next AddRef gives up.
        plat::RequestClose();
        EXPECT_EQ(r->AddRef(), 1);
        EXPECT_TRUE(!r->GetTexture() || !r->GetTexture()->GetTexture());
        r->Release();
        // Taking the request calls the close off, so the next acquisition can load.
        EXPECT_TRUE(plat::TakeCloseRequest());
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_EQ(terminal.find("Loading image"), std::string::npos) << terminal;
        EXPECT_EQ(rig.log.Count("Loading image failed"), 0) << rig.log.Text();
        EXPECT_EQ(rig.log.Count("Loading image 'given_up' given up: the program is closing\n"), 1);
        // The given-up load was not remembered, so this acquisition decodes the 4x4 picture and
        // yields 16 pixels.
        r->AddRef();
        ASSERT_NE(r->GetTexture(), nullptr);
        EXPECT_EQ(TexturePixels(*r->GetTexture()).size(), 16u);
        r->Release();
    }
}

TEST(TextureResource, CompositeTakesAlphaFromTheGreyOfTheAlphaImage)
{
    TexRig rig;
    const uint32_t w = 4, h = 4;
    std::vector<uint32_t> colour = Sample(w, h);
    for (uint32_t& c : colour)
        c = (c & 0x00FFFFFFu) | 0x40000000u; // own alpha 0x40
    const std::string colourPng = ImageFixtures::Png(colour, w, h);
    // An opaque grey of the given level in all three channels, w pixels wide and rows tall.
    auto grey = [&](uint32_t level, uint32_t rows) {
        return ImageFixtures::Png(std::vector<uint32_t>(w * rows, 0xFF000000u | level * 0x010101u), w, rows);
    };
    struct Case
    {
        const char* name;
        std::string file;
        bool texture;         // a texture results
        uint32_t alpha;       // alpha of the rows the alpha image covers
        uint32_t coveredRows; // rows below keep the colour's own alpha 0x40
        const char* report; // the one report expected ("" for none)
    } cases[] = {
        {"white alpha", WriteCompositeTextureFixture(colourPng, grey(255, h)), true, 255, h, ""},
        {"black alpha", WriteCompositeTextureFixture(colourPng, grey(0, h)), true, 0, h, ""},
        {"mid grey", WriteCompositeTextureFixture(colourPng, grey(128, h)), true, 128, h, ""},
        {"mean of three channels", WriteCompositeTextureFixture(colourPng,
             ImageFixtures::Png(std::vector<uint32_t>(w * h, 0xFF0A1430u), w, h)), true, (10 + 20 + 48) / 3, h, ""},
        {"shorter alpha image", WriteCompositeTextureFixture(colourPng, grey(255, 2)), true, 255, 2, ""},
        {"alpha size field ignored", WriteCompositeTextureFixture(colourPng, grey(0, h), 7), true, 0, h, ""},
        {"no alpha image", WriteCompositeTextureFixture(colourPng, ""), true, 0x40, 0, ""},
        {"unreadable alpha image", WriteCompositeTextureFixture(colourPng, "junk"), true, 0x40, 0, ""},
        {"unreadable colour image", WriteCompositeTextureFixture("junk", grey(255, h)), false, 0, 0, "Loading image failed"},
        {"colour size past the end", PackU32(1000) + colourPng, false, 0, 0, "is damaged"},
        {"shorter than a size", std::string("\x02\0", 2), false, 0, 0, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.log.Clear();
        auto r = MakeTexture("ctex", "composite", c.file);
        EXPECT_EQ(r->TypeName().GetString(), "ctex");
        EXPECT_EQ(r->AddRef(), 1);
        if (!c.texture) {
            EXPECT_EQ(r->GetTexture(), nullptr);
        } else {
            ASSERT_NE(r->GetTexture(), nullptr);
            EXPECT_EQ(r->GetTexture()->GetDesc().format, uint32_t(plat::GFXFMT_A8R8G8B8));
            std::vector<uint32_t> got = TexturePixels(*r->GetTexture());
            ASSERT_EQ(got.size(), colour.size());
            for (uint32_t i = 0; i < got.size(); ++i) {
                // The row is i / w; with w = 4, pixel 9 is in row 2, which the "shorter alpha
                // image" case (2 covered rows) leaves at 0x40.
                const uint32_t alpha = i / w < c.coveredRows ? c.alpha : 0x40u;
                ASSERT_EQ(got[i], (colour[i] & 0x00FFFFFFu) | alpha << 24) << "pixel " << i;
            }
        }
        if (*c.report)
            EXPECT_EQ(rig.log.Count(c.report), 1) << rig.log.Text();
        else
            EXPECT_EQ(rig.log.Text(), "");
        r->Release();
    }
}

// A second upload of the same 5x3 size keeps the same device texture pointer, while 2x7 makes a
// new texture of the new size.
TEST(Texture, UploadReusesTheTextureForTheSameSizeAndRemakesItForAnother)
{
    TexRig rig;
    cImageTexture t;
    std::vector<uint32_t> a = Sample(5, 3);
    t.Upload(a.data(), 5, 3);
    plat::GfxTexture* first = t.GetTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TexturePixels(t), a);
    std::vector<uint32_t> b(15, 0xFF123456u);
    t.Upload(b.data(), 5, 3);
    EXPECT_EQ(t.GetTexture(), first);
    EXPECT_EQ(TexturePixels(t), b);
    std::vector<uint32_t> c = Sample(2, 7);
    t.Upload(c.data(), 2, 7);
    EXPECT_EQ(t.GetImageWidth(), 2u);
    EXPECT_EQ(t.GetDesc().height, 7u);
    EXPECT_EQ(TexturePixels(t), c);
}

TEST(Texture, SizedTexturesAndFailedCreation)
{
    TexRig rig;
    cImageTexture sized(16, 8, 2, plat::GFXPOOL_MANAGED, false);
    ASSERT_NE(sized.GetTexture(), nullptr);
    EXPECT_EQ(sized.GetImageWidth(), 16u);
    EXPECT_EQ(sized.GetDesc().height, 8u);
    // A texture that is not a render target has usage 0; asking for a render target sets
    // GFXUSAGE_RENDERTARGET.
    EXPECT_EQ(sized.GetDesc().usage, 0u);
    cImageTexture target(8, 8, 2, plat::GFXPOOL_DEFAULT, true);
    EXPECT_EQ(target.GetDesc().usage, uint32_t(plat::GFXUSAGE_RENDERTARGET));

    // A 0x0 texture fails to create and logs one "Create texture failed( " line.
    cImageTexture failed(0, 0, 2, plat::GFXPOOL_MANAGED, false);
    EXPECT_EQ(failed.GetTexture(), nullptr);
    EXPECT_EQ(rig.log.Count("Create texture failed( "), 1);
    void* data = reinterpret_cast<void*>(1);
    uint32_t pitch = 1, rows = 1;
    // data starts non-null, so the check shows that Lock on a texture-less object sets it to null;
    // Unlock and Fill are then called on that object as well.
    failed.Lock(data, pitch, rows, 0, true);
    EXPECT_EQ(data, nullptr);
    failed.Unlock(0);
    failed.Fill(0);
}

// Of two resources with the same name, lookup finds the one made later; destroying the earlier one
// keeps the later one findable, and once both are destroyed the lookup yields null.
TEST(TextureResource, LaterNameWinsAndDestroyingTheEarlierKeepsIt)
{
    TexRig rig;
    const std::string png = ImageFixtures::Png(Sample(2, 2), 2, 2);
    auto first = MakeTexture("png", "same_name", png);
    auto second = MakeTexture("png", "same_name", png);
    cResourcePtr<cTextureResource> handle;
    SetTextureByText(handle, "same_name");
    EXPECT_EQ(handle.Get(), second.get());
    // Resolving a handle by text acquires the resource, so its count is 1.
    EXPECT_EQ(second->GetRefCount(), 1);
    handle.Reset();
    first.reset();
    SetTextureByName(handle, cName("same_name"));
    EXPECT_EQ(handle.Get(), second.get());
    handle.Reset();
    second.reset();
    SetTextureByText(handle, "same_name");
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(TextureResource, ReloadKeepsTheHoldersPointer)
{
    TexRig rig;
    auto r = MakeTexture("png", "reloaded", ImageFixtures::Png(Sample(2, 2), 2, 2));
    r->Reload(); // nothing held yet: nothing happens
    EXPECT_EQ(r->GetTexture(), nullptr);
    r->AddRef();
    cImageTexture* held = r->GetTexture();
    auto* entry = static_cast<BytesEntry*>(r->GetEntry());
    std::vector<uint32_t> now(12, 0xFFABCDEFu);
    // Replacing the entry's bytes stands for the file changing under the resource.
    entry->mBytes = ImageFixtures::Png(now, 4, 3);
    // The reload decodes into the same cImageTexture object, so a pointer a holder kept stays
    // valid and now shows the 4x3 picture.
    r->Reload();
    EXPECT_EQ(r->GetTexture(), held);
    EXPECT_EQ(held->GetImageWidth(), 4u);
    EXPECT_EQ(TexturePixels(*held), now);
    r->Release();
}

TEST(TextureResource, LoaderThreadLoadsWhileTheMainThreadDraws)
{
    TexRig rig;
    std::vector<std::unique_ptr<cTextureResource>> textures;
    for (int i = 0; i < 4; ++i)
        textures.push_back(MakeTexture("png", "threaded_" + std::to_string(i),
                                       ImageFixtures::Png(Sample(32, 32), 32, 32)));
    std::vector<cResourcePtr<cTextureResource>> handles(textures.size());
    // Resolves four handles by text on a std::thread while the main thread draws ten frames.
    std::thread loader([&] {
        for (size_t i = 0; i < handles.size(); ++i)
            SetTextureByText(handles[i], "threaded_" + std::to_string(i));
    });
    for (int frame = 0; frame < 10; ++frame) {
        rig.graphics->BeginFrame();
        rig.graphics->GetScreenQuad()->DrawScreenQuad({0.5f, 0.5f, 0.5f, 1.0f});
        rig.graphics->Present();
    }
    loader.join();
    for (size_t i = 0; i < handles.size(); ++i) {
        // After the join, each handle must refer to its own resource and hold the full Sample(32,
        // 32) pixels.
        ASSERT_EQ(handles[i].Get(), textures[i].get());
        ASSERT_NE(handles[i]->GetTexture(), nullptr);
        EXPECT_EQ(TexturePixels(*handles[i]->GetTexture()), Sample(32, 32));
    }
    handles.clear();
}

// A loader still reading a picture when the program, closing, waits for its
// workers gives the picture up, so the wait ends; the log notes it, not as a
// failure. The worker reads only once the wait has begun, which starts only
// once it works.
TEST(TextureResource, ALoadOnAWorkerGivesUpWhenTheProgramWaitsForItsWorkers)
{
    TexRig rig;
    // Step marks itself as working, spins until StopAllThreads has begun, and only then decodes,
    // so the decode always overlaps the wait for the workers.
    struct cLoader : cThread
    {
        std::string bytes = ImageFixtures::Png(Sample(32, 32), 32, 32);
        std::atomic<bool> working{false};
        bool loaded = false;
        ~cLoader() override { Stop(); }
        bool Step() override
        {
            working = true;
            while (!IsStoppingAllThreads())
                std::this_thread::yield();
            cMemoryStream stream(bytes);
            cImageTexture texture(stream, 0, plat::GFXPOOL_MANAGED);
            loaded = texture.GetTexture() != nullptr;
            return false;
        }
    } loader;
    loader.Start();
    // StopAllThreads starts only once the worker is inside Step; without this wait the worker
    // could decode before any stop was requested.
    while (!loader.working)
        std::this_thread::yield();
    StopAllThreads();
    // The decode gave up because the program was waiting for its workers, so no texture was made.
    EXPECT_FALSE(loader.loaded);
    EXPECT_EQ(rig.log.Count("Loading image failed"), 0);
    EXPECT_EQ(rig.log.Count("Loading image given up: the program is closing"), 1);
    // Afterwards pictures load again.
    cMemoryStream stream(loader.bytes);
    cImageTexture texture(stream, 0, plat::GFXPOOL_MANAGED);
    EXPECT_NE(texture.GetTexture(), nullptr);
}

} // namespace

// ReadTextureBytes replaces the stream's contents with the file's bytes and rewinds the stream to
// 0, without acquiring or decoding the resource; an empty file or an unknown name returns false,
// and for the empty file the stream is left empty.
TEST(TextureResource, ReadTextureBytesCopiesTheFileWithoutLoading)
{
    TexRig rig;
    const std::string png = ImageFixtures::Png(Sample(2, 2), 2, 2);
    auto texture = MakeTexture("png", "bytes_probe", png);
    auto empty = MakeTexture("png", "bytes_empty", "");
    cMemoryStream out;
    out.Write("stale", 5);
    ASSERT_TRUE(ReadTextureBytes(cName("bytes_probe"), out));
    EXPECT_EQ(out.View(), png);
    EXPECT_EQ(out.GetPosition(), 0);
    EXPECT_EQ(texture->GetRefCount(), 0); // nothing was acquired or decoded
    EXPECT_FALSE(ReadTextureBytes(cName("bytes_empty"), out));
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_FALSE(ReadTextureBytes(cName("no_such_texture"), out));
}
