// Device life cycle, state defaults and getters, resources and reference counts.
#include "GfxTestRig.h"
#include "GfxX.h"

#include <atomic>
#include <thread>

using namespace gfxtest;

TEST(GfxDevice, CreationReportsFixedFunctionCapsAndFillsThePresentParameters)
{
    GfxHeadlessPresenter window(320, 200);
    GfxFactory* f = GfxFactory::Create(GFX_SDK_VERSION);
    ASSERT_NE(nullptr, f);
    // A factory asked for a version other than GFX_SDK_VERSION is refused with null.
    EXPECT_EQ(nullptr, GfxFactory::Create(9));
    GfxCaps caps{};
    ASSERT_EQ(GFX_OK, f->GetDeviceCaps(0, GFXDEVTYPE_HAL, &caps));
    // The low 16 bits of both shader version fields must be zero, so the caps advertise only
    // fixed-function drawing.
    EXPECT_EQ(0u, caps.pixelShaderVersion & 0xFFFF);
    EXPECT_EQ(0u, caps.vertexShaderVersion & 0xFFFF);
    GfxPresentParameters p{};
    p.windowed = true;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = GFXFMT_D24S8;
    p.deviceWindow = &window;
    GfxDevice* d = nullptr;
    // GFXCREATE_MULTITHREADED alone is refused because no vertex processing kind is given.
    EXPECT_EQ(GFXERR_INVALIDCALL, f->CreateDevice(0, GFXDEVTYPE_HAL, &window, GFXCREATE_MULTITHREADED, &p, &d))
        << "a vertex processing kind is required";
    // The back buffer size and format in p start at zero. CreateDevice fills them in from the
    // 320x200 window and picks X8R8G8B8, and the flags passed are reported back unchanged.
    ASSERT_EQ(GFX_OK, f->CreateDevice(0, GFXDEVTYPE_HAL, &window, 0x44, &p, &d));
    EXPECT_EQ(320u, p.backBufferWidth);
    EXPECT_EQ(200u, p.backBufferHeight);
    EXPECT_EQ(uint32_t(GFXFMT_X8R8G8B8), p.backBufferFormat);
    EXPECT_EQ(0x44u, d->GetBehaviorFlags());
    d->Release();
    f->Release();
}

TEST(GfxDevice, CreationFailuresCanBeInjected)
{
    Rig rig;
    int calls = 0;
    // The hook sees every CreateDevice call's flags and parameters, and its result decides the
    // outcome. It refuses first on the flag check and then on a D24S8 depth format.
    rig.factory->SetCreateDeviceHook([&](uint32_t flags, const GfxPresentParameters& p) {
        ++calls;
        if (flags & GFXCREATE_HARDWARE_VERTEXPROCESSING)
            return GFXERR_NOTAVAILABLE;
        return p.autoDepthStencilFormat == GFXFMT_D24S8 ? GFXERR_OUTOFVIDEOMEMORY : GFX_OK;
    });
    GfxPresentParameters p = rig.params;
    GfxDevice* d = nullptr;
    // The three calls walk the hook's branches in order: refused at the flag check, refused for
    // D24S8, then let through once the format is D16.
    EXPECT_EQ(GFXERR_NOTAVAILABLE, rig.factory->CreateDevice(0, GFXDEVTYPE_HAL, nullptr, 0x44, &p, &d));
    EXPECT_EQ(GFXERR_OUTOFVIDEOMEMORY, rig.factory->CreateDevice(0, GFXDEVTYPE_HAL, nullptr, 0x24, &p, &d));
    p.autoDepthStencilFormat = GFXFMT_D16;
    ASSERT_EQ(GFX_OK, rig.factory->CreateDevice(0, GFXDEVTYPE_HAL, nullptr, 0x24, &p, &d));
    // The hook is called for all three attempts, including the one that succeeds.
    EXPECT_EQ(3, calls);
    d->Release();
}

TEST(GfxDevice, DisplayModesComeFromTheInjectedList)
{
    Rig rig;
    // The list is followed by the mode reported as the current desktop mode.
    rig.factory->SetDisplayModes({{1024, 768, 60, GFXFMT_X8R8G8B8}, {1024, 768, 75, GFXFMT_X8R8G8B8},
                                     {800, 600, 60, GFXFMT_R5G6B5}, {1920, 1080, 60, GFXFMT_X8R8G8B8}},
        {1920, 1080, 60, GFXFMT_X8R8G8B8});
    // Counts are taken per format: three X8R8G8B8 entries, one R5G6B5 entry, and none for a format
    // that is absent.
    EXPECT_EQ(3u, rig.factory->GetAdapterModeCount(0, GFXFMT_X8R8G8B8));
    EXPECT_EQ(1u, rig.factory->GetAdapterModeCount(0, GFXFMT_R5G6B5));
    EXPECT_EQ(0u, rig.factory->GetAdapterModeCount(0, GFXFMT_A8R8G8B8));
    GfxDisplayMode m{};
    // The index counts only modes of the asked format, in list order, so index 1 is the 75 Hz
    // 1024x768 mode.
    ASSERT_EQ(GFX_OK, rig.factory->EnumAdapterModes(0, GFXFMT_X8R8G8B8, 1, &m));
    EXPECT_EQ(75u, m.refreshRate);
    // Index 3 is one past the three X8R8G8B8 modes.
    EXPECT_EQ(GFXERR_INVALIDCALL, rig.factory->EnumAdapterModes(0, GFXFMT_X8R8G8B8, 3, &m));
    ASSERT_EQ(GFX_OK, rig.factory->GetAdapterDisplayMode(0, &m));
    EXPECT_EQ(1920u, m.width);
}

TEST(GfxDevice, DisplayModesWithoutInjectionComeFromTheSystemOrADefault)
{
    GfxFactory* f = GfxFactory::Create(GFX_SDK_VERSION);
    GfxDisplayMode desktop{};
    // Without an injected list, only plausibility can be checked, because the real system decides
    // the values.
    ASSERT_EQ(GFX_OK, f->GetAdapterDisplayMode(0, &desktop));
    EXPECT_GT(desktop.width, 0u);
    EXPECT_GT(desktop.height, 0u);
    EXPECT_NE(0u, desktop.format);
    uint32_t n = f->GetAdapterModeCount(0, GFXFMT_X8R8G8B8);
    for (uint32_t i = 0; i < n; ++i) {
        GfxDisplayMode m{};
        ASSERT_EQ(GFX_OK, f->EnumAdapterModes(0, GFXFMT_X8R8G8B8, i, &m));
        EXPECT_EQ(uint32_t(GFXFMT_X8R8G8B8), m.format);
    }
    // Only adapter 0 exists, so adapter 1 reports no modes.
    EXPECT_EQ(0u, f->GetAdapterModeCount(1, GFXFMT_X8R8G8B8)) << "one adapter";
    f->Release();
}

namespace {

// A state id paired with its expected value, used by the default tables below.
struct StateValue {
    uint32_t state, value;
};

// The platform defaults the drawing code relies on without setting them.
const StateValue kDefaultRenderStates[] = {
    {GFXRS_ZENABLE, GFXZB_TRUE}, // with an automatic depth buffer
    {GFXRS_ZWRITEENABLE, 1},
    {GFXRS_ZFUNC, GFXCMP_LESSEQUAL},
    {GFXRS_CULLMODE, GFXCULL_CCW},
    {GFXRS_ALPHABLENDENABLE, 0},
    {GFXRS_SRCBLEND, GFXBLEND_ONE},
    {GFXRS_DESTBLEND, GFXBLEND_ZERO},
    {GFXRS_BLENDOP, GFXBLENDOP_ADD},
    {GFXRS_SEPARATEALPHABLENDENABLE, 0},
    {GFXRS_SRCBLENDALPHA, GFXBLEND_ONE},
    {GFXRS_DESTBLENDALPHA, GFXBLEND_ZERO},
    {GFXRS_BLENDOPALPHA, GFXBLENDOP_ADD},
    {GFXRS_ALPHATESTENABLE, 0},
    {GFXRS_ALPHAFUNC, GFXCMP_ALWAYS},
    {GFXRS_ALPHAREF, 0},
    {GFXRS_LIGHTING, 1},
    {GFXRS_AMBIENT, 0},
    {GFXRS_COLORVERTEX, 1},
    {GFXRS_DIFFUSEMATERIALSOURCE, GFXMCS_COLOR1},
    {GFXRS_AMBIENTMATERIALSOURCE, GFXMCS_MATERIAL},
    {GFXRS_TEXTUREFACTOR, 0xFFFFFFFFu},
    {GFXRS_SCISSORTESTENABLE, 0},
    {GFXRS_VERTEXBLEND, GFXVBF_DISABLE},
    {GFXRS_INDEXEDVERTEXBLENDENABLE, 0},
    {GFXRS_COLORWRITEENABLE, 0xF},
    {GFXRS_FILLMODE, GFXFILL_SOLID},
    {GFXRS_SHADEMODE, GFXSHADE_GOURAUD},
    {GFXRS_SPECULARENABLE, 0},
    {GFXRS_FOGENABLE, 0},
    {GFXRS_STENCILENABLE, 0},
};

// Reads back every listed render state, the state of every texture stage and sampler, the bound
// textures, the transforms, the viewport and the FVF. Both a new device and a device after Reset
// must pass it, so Reset must restore all of these.
void ExpectDefaults(GfxDevice* d, uint32_t width, uint32_t height)
{
    for (const StateValue& s : kDefaultRenderStates) {
        // Pre-filled so the check fails if the getter leaves v unwritten.
        uint32_t v = 0xDEADBEEF;
        ASSERT_EQ(GFX_OK, d->GetRenderState(s.state, &v));
        EXPECT_EQ(s.value, v) << "render state " << s.state;
    }
    // Eight stages are checked. Only stage 0 modulates colour and selects its alpha from argument
    // 1; the later stages are disabled, and each stage's texture coordinate index equals its own
    // number.
    for (uint32_t stage = 0; stage < 8; ++stage) {
        const StateValue tss[] = {
            {GFXTSS_COLOROP, stage == 0 ? uint32_t(GFXTOP_MODULATE) : uint32_t(GFXTOP_DISABLE)},
            {GFXTSS_ALPHAOP, stage == 0 ? uint32_t(GFXTOP_SELECTARG1) : uint32_t(GFXTOP_DISABLE)},
            {GFXTSS_COLORARG1, GFXTA_TEXTURE},
            {GFXTSS_COLORARG2, GFXTA_CURRENT},
            {GFXTSS_ALPHAARG1, GFXTA_TEXTURE},
            {GFXTSS_ALPHAARG2, GFXTA_CURRENT},
            {GFXTSS_TEXCOORDINDEX, stage},
            {GFXTSS_TEXTURETRANSFORMFLAGS, GFXTTFF_DISABLE},
        };
        for (const StateValue& s : tss) {
            uint32_t v = 0xDEADBEEF;
            ASSERT_EQ(GFX_OK, d->GetTextureStageState(stage, s.state, &v));
            EXPECT_EQ(s.value, v) << "stage " << stage << " state " << s.state;
        }
        const StateValue samp[] = {{GFXSAMP_ADDRESSU, GFXTADDRESS_WRAP}, {GFXSAMP_ADDRESSV, GFXTADDRESS_WRAP},
            {GFXSAMP_MINFILTER, GFXTEXF_POINT}, {GFXSAMP_MAGFILTER, GFXTEXF_POINT}, {GFXSAMP_MIPFILTER, GFXTEXF_NONE}};
        for (const StateValue& s : samp) {
            uint32_t v = 0xDEADBEEF;
            ASSERT_EQ(GFX_OK, d->GetSamplerState(stage, s.state, &v));
            EXPECT_EQ(s.value, v) << "sampler " << stage << " state " << s.state;
        }
        // A non-null value is put in first, so the test only passes if GetTexture actually writes
        // null.
        GfxTexture* t = reinterpret_cast<GfxTexture*>(1);
        d->GetTexture(stage, &t);
        EXPECT_EQ(nullptr, t);
    }
    // GfxWorldMatrix(3) checks one of the indexed world matrices beyond GFXTS_WORLD.
    for (uint32_t ts : {uint32_t(GFXTS_WORLD), uint32_t(GFXTS_VIEW), uint32_t(GFXTS_PROJECTION), uint32_t(GFXTS_TEXTURE0),
             GfxWorldMatrix(3)}) {
        GfxMatrix m{};
        ASSERT_EQ(GFX_OK, d->GetTransform(ts, &m));
        EXPECT_TRUE(m == GfxMatrix::Identity()) << ts;
    }
    // The default viewport covers the whole back buffer from the origin, with depth reaching 1.
    GfxViewport vp{};
    d->GetViewport(&vp);
    EXPECT_EQ(0u, vp.x);
    EXPECT_EQ(width, vp.width);
    EXPECT_EQ(height, vp.height);
    EXPECT_EQ(1.0f, vp.maxZ);
    // Starts non-zero so that reading 0 proves GetFVF wrote it.
    uint32_t fvf = 1;
    d->GetFVF(&fvf);
    EXPECT_EQ(0u, fvf);
}

} // namespace

TEST(GfxDevice, StartsWithThePlatformDefaults)
{
    // A non-square size, so a swapped width and height would be caught.
    Rig rig(24, 12);
    ExpectDefaults(rig.device, 24, 12);
}

TEST(GfxDevice, EverySetterHasAGetter)
{
    Rig rig;
    GfxDevice* d = rig.device;
    uint32_t v = 0;
    d->SetRenderState(GFXRS_TEXTUREFACTOR, 0x80402010u);
    d->GetRenderState(GFXRS_TEXTUREFACTOR, &v);
    EXPECT_EQ(0x80402010u, v);
    d->SetTextureStageState(0, GFXTSS_COLORARG2, GFXTA_TFACTOR);
    d->GetTextureStageState(0, GFXTSS_COLORARG2, &v);
    EXPECT_EQ(uint32_t(GFXTA_TFACTOR), v);
    d->SetSamplerState(3, GFXSAMP_MAGFILTER, GFXTEXF_LINEAR);
    d->GetSamplerState(3, GFXSAMP_MAGFILTER, &v);
    EXPECT_EQ(uint32_t(GFXTEXF_LINEAR), v);
    // Stages run 0 to 7, so stage 8 is refused. Render state 5000 is refused as unknown.
    EXPECT_EQ(GFXERR_INVALIDCALL, d->SetTextureStageState(8, GFXTSS_COLOROP, 1));
    EXPECT_EQ(GFXERR_INVALIDCALL, d->SetRenderState(5000, 1));

    GfxMatrix m = Translation(1, 2, 3), out{};
    d->SetTransform(GfxWorldMatrix(9), &m);
    d->GetTransform(GfxWorldMatrix(9), &out);
    EXPECT_TRUE(m == out);
    // Transform state 1 is not a valid transform slot and is refused.
    EXPECT_EQ(GFXERR_INVALIDCALL, d->SetTransform(1, &m));

    // Only the first colour (the diffuse colour, whose green is checked) and the final power value
    // are verified after the round trip.
    GfxMaterial mat{{1, 0.5f, 0.25f, 1}, {0.1f, 0.2f, 0.3f, 0.4f}, {}, {}, 2.0f}, mout{};
    d->SetMaterial(&mat);
    d->GetMaterial(&mout);
    EXPECT_EQ(0.5f, mout.diffuse.g);
    EXPECT_EQ(2.0f, mout.power);

    GfxLight l{}, lout{};
    l.type = GFXLIGHT_SPOT;
    l.range = 7;
    l.phi = 1;
    bool on = true;
    // A light index that was never set has no enable flag to read. After SetLight, the light
    // exists but stays off until LightEnable.
    EXPECT_EQ(GFXERR_INVALIDCALL, d->GetLightEnable(2, &on));
    d->SetLight(2, &l);
    d->GetLight(2, &lout);
    EXPECT_EQ(7.0f, lout.range);
    d->GetLightEnable(2, &on);
    EXPECT_FALSE(on);
    d->LightEnable(2, true);
    d->GetLightEnable(2, &on);
    EXPECT_TRUE(on);
    l.type = 0;
    EXPECT_EQ(GFXERR_INVALIDCALL, d->SetLight(3, &l)) << "an invalid light type is refused";

    GfxViewport vp{2, 3, 10, 9, 0.25f, 0.75f}, vpout{};
    EXPECT_EQ(GFX_OK, d->SetViewport(&vp));
    d->GetViewport(&vpout);
    EXPECT_EQ(9u, vpout.height);
    EXPECT_EQ(0.25f, vpout.minZ);
    // x 8 plus width 10 reaches 18 with height 16, which the test expects to exceed the default
    // Rig target.
    GfxViewport tooBig{8, 0, 10, 16, 0, 1};
    EXPECT_EQ(GFXERR_INVALIDCALL, d->SetViewport(&tooBig));

    GfxRect r{1, 2, 3, 4}, rout{};
    d->SetScissorRect(&r);
    d->GetScissorRect(&rout);
    EXPECT_EQ(4, rout.bottom);

    GfxVertexBuffer* vb = nullptr;
    d->CreateVertexBuffer(240, GFXUSAGE_WRITEONLY, kTexFvf, GFXPOOL_MANAGED, &vb);
    d->SetStreamSource(0, vb, 20, 20);
    GfxVertexBuffer* vbout = nullptr;
    uint32_t offset = 0, stride = 0;
    d->GetStreamSource(0, &vbout, &offset, &stride);
    EXPECT_EQ(vb, vbout);
    EXPECT_EQ(20u, offset);
    // The count is 2: one reference from creation and one added by GetStreamSource.
    // SetStreamSource itself adds none (see BindingsKeepObjectsWithoutCountingAsReferences), hence
    // the Release on vbout.
    EXPECT_EQ(2u, vb->RefCount());
    vbout->Release();

    GfxIndexBuffer* ib = nullptr;
    d->CreateIndexBuffer(12, GFXUSAGE_WRITEONLY, GFXFMT_INDEX16, GFXPOOL_MANAGED, &ib);
    d->SetIndices(ib);
    GfxIndexBuffer* ibout = nullptr;
    d->GetIndices(&ibout);
    EXPECT_EQ(ib, ibout);
    ibout->Release();

    const GfxVertexElement elements[] = {{0, 0, GFXDECLTYPE_FLOAT3, 0, GFXDECLUSAGE_POSITION, 0},
        {0, 12, GFXDECLTYPE_D3DCOLOR, 0, GFXDECLUSAGE_COLOR, 0}, {0, 16, GFXDECLTYPE_FLOAT2, 0, GFXDECLUSAGE_TEXCOORD, 0},
        GFXDECL_END};
    GfxVertexDeclaration* decl = nullptr;
    ASSERT_EQ(GFX_OK, d->CreateVertexDeclaration(elements, &decl));
    // Stride is 12 (FLOAT3) + 4 (colour) + 8 (FLOAT2) = 24 bytes.
    EXPECT_EQ(24u, GfxVertexLayout::FromElements(decl->Elements()).stride);
    uint32_t count = 0;
    // A null element array asks only for the count. The count of 4 includes the GFXDECL_END
    // terminator.
    decl->GetDeclaration(nullptr, &count);
    EXPECT_EQ(4u, count);
    d->SetFVF(kTexFvf);
    d->SetVertexDeclaration(decl);
    uint32_t fvf = 1;
    d->GetFVF(&fvf);
    EXPECT_EQ(0u, fvf) << "a declaration replaces the FVF";
    GfxVertexDeclaration* dout = nullptr;
    d->GetVertexDeclaration(&dout);
    EXPECT_EQ(decl, dout);
    dout->Release();
    d->SetFVF(kTexFvf);
    d->GetVertexDeclaration(&dout);
    EXPECT_EQ(nullptr, dout) << "an FVF replaces the declaration";

    GfxTexture* t = nullptr;
    d->CreateTexture(4, 4, 1, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED, &t);
    d->SetTexture(5, t);
    GfxTexture* tout = nullptr;
    // Like every getter here, GetTexture returns a reference that the caller releases.
    d->GetTexture(5, &tout);
    EXPECT_EQ(t, tout);
    tout->Release();

    decl->Release();
    vb->Release();
    ib->Release();
    t->Release();
}

TEST(GfxDevice, ResetFailsWhileAVideoMemoryBufferLivesAndRestoresDefaults)
{
    Rig rig(16, 16);
    GfxDevice* d = rig.device;
    // These states are changed from their defaults so that ExpectDefaults after Reset proves Reset
    // restores them.
    d->SetRenderState(GFXRS_LIGHTING, 0);
    d->SetRenderState(GFXRS_CULLMODE, GFXCULL_NONE);
    d->SetTextureStageState(1, GFXTSS_COLOROP, GFXTOP_MODULATE);
    d->SetSamplerState(0, GFXSAMP_MAGFILTER, GFXTEXF_LINEAR);
    GfxMatrix m = Translation(5, 5, 5);
    d->SetTransform(GFXTS_VIEW, &m);

    GfxVertexBuffer* dynamicVb = nullptr;
    ASSERT_EQ(GFX_OK, d->CreateVertexBuffer(960, GFXUSAGE_DYNAMIC | GFXUSAGE_WRITEONLY, kTexFvf, GFXPOOL_DEFAULT, &dynamicVb));
    GfxVertexBuffer* managedVb = nullptr;
    ASSERT_EQ(GFX_OK, d->CreateVertexBuffer(960, GFXUSAGE_WRITEONLY, kTexFvf, GFXPOOL_MANAGED, &managedVb));
    d->SetStreamSource(0, managedVb, 0, 20);

    GfxPresentParameters p = rig.params;
    p.backBufferWidth = 32;
    p.backBufferHeight = 8;
    // The DEFAULT-pool dynamic buffer is still alive, so Reset is refused. After a failed Reset
    // the device stays in a not-reset state, so TestCooperativeLevel and Present both report it.
    EXPECT_EQ(GFXERR_INVALIDCALL, d->Reset(&p));
    EXPECT_EQ(GFXERR_DEVICENOTRESET, d->TestCooperativeLevel());
    EXPECT_EQ(GFXERR_DEVICELOST, d->Present(nullptr, nullptr, nullptr, nullptr));

    // A held back buffer blocks it too.
    dynamicVb->Release();
    GfxSurface* back = nullptr;
    // GetBackBuffer hands out a reference, and that held surface alone is enough to refuse Reset.
    d->GetBackBuffer(0, 0, 0, &back);
    EXPECT_EQ(GFXERR_INVALIDCALL, d->Reset(&p));
    back->Release();

    // With no video-memory object held, Reset succeeds at the new 32x8 size, and the defaults are
    // checked against that size.
    ASSERT_EQ(GFX_OK, d->Reset(&p));
    EXPECT_EQ(GFX_OK, d->TestCooperativeLevel());
    ExpectDefaults(d, 32, 8);
    GfxVertexBuffer* bound = nullptr;
    uint32_t offset, stride;
    // Reset unbinds stream sources, even a managed buffer that survives the Reset.
    d->GetStreamSource(0, &bound, &offset, &stride);
    EXPECT_EQ(nullptr, bound);
    // Managed resources survive a reset.
    void* data = nullptr;
    EXPECT_EQ(GFX_OK, managedVb->Lock(0, 0, &data, 0));
    managedVb->Unlock();
    managedVb->Release();
}

TEST(GfxDevice, InjectedLossIsReportedUntilReset)
{
    Rig rig;
    GfxDevice* d = rig.device;
    EXPECT_EQ(GFX_OK, d->TestCooperativeLevel());
    // The false argument makes the loss non-resettable: Reset answers DEVICELOST until
    // SetLossResettable(true) turns the state into DEVICENOTRESET.
    d->InjectDeviceLoss(false);
    EXPECT_EQ(GFXERR_DEVICELOST, d->TestCooperativeLevel());
    GfxPresentParameters p = rig.params;
    EXPECT_EQ(GFXERR_DEVICELOST, d->Reset(&p));
    EXPECT_EQ(GFX_OK, d->Clear(0, nullptr, GFXCLEAR_TARGET, 0, 1, 0)) << "drawing calls succeed while lost";
    d->SetLossResettable(true);
    EXPECT_EQ(GFXERR_DEVICENOTRESET, d->TestCooperativeLevel());
    EXPECT_EQ(GFX_OK, d->Reset(&p));
    EXPECT_EQ(GFX_OK, d->TestCooperativeLevel());
    EXPECT_EQ(GFX_OK, d->Present(nullptr, nullptr, nullptr, nullptr));
    // The single frame counted is the Present after the successful Reset.
    EXPECT_EQ(1u, rig.presenter.FrameCount());
}

TEST(GfxDevice, BindingsKeepObjectsWithoutCountingAsReferences)
{
    Rig rig(4, 4);
    rig.SpriteState();
    GfxTexture* t = rig.Texture(1, 1, {0xFF00FF00u});
    // Neither creation nor binding counts beyond 1. Release reaches 0, yet the binding keeps the
    // texture usable, as the next draw shows.
    EXPECT_EQ(1u, t->RefCount());
    rig.device->SetTexture(0, t);
    EXPECT_EQ(1u, t->RefCount());
    EXPECT_EQ(0u, t->Release());
    rig.Quad(0, 0, 4, 4); // still bound: still drawn
    EXPECT_EQ(0xFF00FF00u, rig.Pixel(2, 2));
    rig.device->SetTexture(0, nullptr);

    // A video-memory target released while bound, taken back through the
    // getter, counts against Reset again until released again.
    GfxTexture* rt = nullptr;
    rig.device->CreateTexture(4, 4, 1, GFXUSAGE_RENDERTARGET, GFXFMT_A8R8G8B8, GFXPOOL_DEFAULT, &rt);
    GfxSurface* s = nullptr;
    rt->GetSurfaceLevel(0, &s);
    rig.device->SetRenderTarget(0, s);
    // Both the surface and its texture are released while the surface is bound as the render
    // target.
    s->Release();
    rt->Release();
    GfxSurface* again = nullptr;
    // GetRenderTarget hands the surface back with a new reference. That reference again blocks
    // Reset until it is released.
    rig.device->GetRenderTarget(0, &again);
    EXPECT_EQ(s, again);
    GfxPresentParameters p = rig.params;
    EXPECT_EQ(GFXERR_INVALIDCALL, rig.device->Reset(&p));
    again->Release();
    EXPECT_EQ(GFX_OK, rig.device->Reset(&p));
}

TEST(GfxDevice, RenderTargetsResetTheViewportAndFillKeepsAlpha)
{
    Rig rig(16, 16);
    GfxDevice* d = rig.device;
    GfxViewport vp{2, 2, 4, 4, 0, 1};
    d->SetViewport(&vp);
    GfxTexture* rt = nullptr;
    ASSERT_EQ(GFX_OK, d->CreateTexture(8, 4, 1, GFXUSAGE_RENDERTARGET, GFXFMT_A8R8G8B8, GFXPOOL_DEFAULT, &rt));
    GfxSurface* s = nullptr;
    rt->GetSurfaceLevel(0, &s);
    GfxSurfaceDesc desc{};
    s->GetDesc(&desc);
    EXPECT_EQ(uint32_t(GFXUSAGE_RENDERTARGET), desc.usage);
    EXPECT_EQ(uint32_t(GFXPOOL_DEFAULT), desc.pool);
    // Binding a render target resets the viewport and the scissor rectangle to the new target's
    // full 8x4 size. The earlier 4x4 viewport at (2,2) is discarded.
    ASSERT_EQ(GFX_OK, d->SetRenderTarget(0, s));
    d->GetViewport(&vp);
    EXPECT_EQ(0u, vp.x);
    EXPECT_EQ(8u, vp.width);
    EXPECT_EQ(4u, vp.height);
    GfxRect sc{};
    d->GetScissorRect(&sc);
    EXPECT_EQ(8, sc.right);
    // ColorFill stores the colour as given, including its zero alpha. Pixel 5 lies in the first
    // row.
    EXPECT_EQ(GFX_OK, d->ColorFill(s, nullptr, 0x00010101u));
    EXPECT_EQ(0x00010101u, reinterpret_cast<const uint32_t*>(s->Image()->Bytes())[5]);
    // A rectangle: its pixels alone, every one of them.
    const GfxRect part{1, 1, 7, 3};
    EXPECT_EQ(GFX_OK, d->ColorFill(s, &part, 0x80402010u));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 3;
            // Rows are addressed through Pitch, not through width times 4.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(s->Image()->Bytes() + size_t(y) * s->Image()->Pitch());
            EXPECT_EQ(inside ? 0x80402010u : 0x00010101u, row[x]) << x << "," << y;
        }
    // Clear on the render target keeps the 0x40 alpha as well.
    EXPECT_EQ(GFX_OK, d->Clear(0, nullptr, GFXCLEAR_TARGET, 0x40FF0000u, 1, 0));
    EXPECT_EQ(0x40FF0000u, reinterpret_cast<const uint32_t*>(s->Image()->Bytes())[5]);

    GfxTexture* managed = rig.Texture(2, 2, {0, 0, 0, 0});
    GfxSurface* ms = nullptr;
    managed->GetSurfaceLevel(0, &ms);
    EXPECT_EQ(GFXERR_INVALIDCALL, d->ColorFill(ms, nullptr, 0)) << "only video-memory surfaces";
    EXPECT_EQ(GFXERR_INVALIDCALL, d->SetRenderTarget(0, ms)) << "not a render target";
    // Render target 0 cannot be unbound with null.
    EXPECT_EQ(GFXERR_INVALIDCALL, d->SetRenderTarget(0, nullptr));
    ms->Release();
    managed->Release();
    GfxSurface* back = nullptr;
    d->GetBackBuffer(0, 0, 0, &back);
    // The back buffer is bound again before s and rt are released, so the device is not left
    // drawing to a freed target.
    d->SetRenderTarget(0, back);
    back->Release();
    s->Release();
    rt->Release();
}

TEST(GfxDevice, LockRules)
{
    Rig rig;
    GfxDevice* d = rig.device;
    GfxTexture* t = nullptr;
    ASSERT_EQ(GFX_OK, d->CreateTexture(8, 8, 1, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED, &t));
    GfxLockedRect lr{};
    GfxRect r{2, 1, 4, 3};
    // On an 8-wide 32-bit level the pitch is 8*4 = 32. Rectangle {2,1,...} starts one row in and
    // two pixels across: 32 + 2*4 = 40 bytes from the level start.
    ASSERT_EQ(GFX_OK, t->LockRect(0, &lr, &r, 0));
    EXPECT_EQ(32, lr.pitch);
    EXPECT_EQ(t->Level(0)->Bytes() + 32 + 8, lr.bits);
    GfxLockedRect again{};
    EXPECT_EQ(GFXERR_INVALIDCALL, t->LockRect(0, &again, nullptr, 0)) << "already locked";
    static_cast<uint32_t*>(lr.bits)[0] = 0x12345678u;
    EXPECT_EQ(GFX_OK, t->UnlockRect(0));
    EXPECT_EQ(GFXERR_INVALIDCALL, t->UnlockRect(0));
    t->Release();

    // Each row gives usage, pool, the expected creation result and the expected lock result. A
    // plain DEFAULT-pool texture cannot be locked, a dynamic one can, dynamic MANAGED textures
    // cannot be created, and SYSTEMMEM textures lock.
    struct Case {
        uint32_t usage, pool;
        GfxResult create, lock;
    } cases[] = {
        {0, GFXPOOL_DEFAULT, GFX_OK, GFXERR_INVALIDCALL},
        {GFXUSAGE_DYNAMIC, GFXPOOL_DEFAULT, GFX_OK, GFX_OK},
        {GFXUSAGE_DYNAMIC, GFXPOOL_MANAGED, GFXERR_INVALIDCALL, GFX_OK},
        {0, GFXPOOL_SYSTEMMEM, GFX_OK, GFX_OK},
    };
    for (const Case& c : cases) {
        GfxTexture* tx = nullptr;
        EXPECT_EQ(c.create, d->CreateTexture(4, 4, 1, c.usage, GFXFMT_A8R8G8B8, c.pool, &tx));
        // When creation fails, tx stays null and that row's lock result is not checked.
        if (tx) {
            EXPECT_EQ(c.lock, tx->LockRect(0, &lr, nullptr, GFXLOCK_DISCARD)) << c.usage << " " << c.pool;
            tx->Release();
        }
    }
    GfxTexture* dxt = nullptr;
    // A level count of 0 asks for the full chain, 8, 4, 2 and 1, which is 4 levels.
    ASSERT_EQ(GFX_OK, d->CreateTexture(8, 8, 0, 0, GFXFMT_DXT1, GFXPOOL_MANAGED, &dxt));
    EXPECT_EQ(4u, dxt->GetLevelCount());
    GfxRect odd{1, 0, 4, 4};
    // DXT1 works in 4x4 blocks, so a rectangle whose left edge is 1 is refused.
    EXPECT_EQ(GFXERR_INVALIDCALL, dxt->LockRect(0, &lr, &odd, 0)) << "compressed rectangles start on blocks";
    ASSERT_EQ(GFX_OK, dxt->LockRect(0, &lr, nullptr, 0));
    // An 8-pixel DXT1 row holds two 4x4 blocks of 8 bytes each, so the pitch is 16.
    EXPECT_EQ(16, lr.pitch);
    dxt->UnlockRect(0);
    dxt->Release();

    GfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(GFX_OK, d->CreateVertexBuffer(100, GFXUSAGE_WRITEONLY, 0, GFXPOOL_MANAGED, &vb));
    void* p = nullptr;
    // A size of 0 locks from the offset to the end of the buffer.
    EXPECT_EQ(GFX_OK, vb->Lock(60, 0, &p, 0));
    EXPECT_EQ(vb->Data() + 60, p);
    vb->Unlock();
    // Offset 60 plus size 41 reaches 101, one byte past the 100-byte buffer.
    EXPECT_EQ(GFXERR_INVALIDCALL, vb->Lock(60, 41, &p, 0));
    EXPECT_EQ(GFXERR_INVALIDCALL, vb->Unlock());
    GfxBufferDesc bd{};
    vb->GetDesc(&bd);
    EXPECT_EQ(100u, bd.size);
    vb->Release();
    GfxIndexBuffer* ib = nullptr;
    // An index buffer needs an index format, and the out pointer is left null on refusal.
    EXPECT_EQ(GFXERR_INVALIDCALL, d->CreateIndexBuffer(100, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED, &ib));
    EXPECT_EQ(nullptr, ib);
}

TEST(GfxDevice, IndexedDrawingWithBaseVertexStripsFansAndBadIndices)
{
    Rig rig(8, 8);
    rig.SpriteState();
    GfxDevice* d = rig.device;
    GfxMatrix proj = ScreenProjection(8, 8);
    d->SetTransform(GFXTS_PROJECTION, &proj);
    d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1, 0);
    GfxVertexBuffer* vb = nullptr;
    d->CreateVertexBuffer(8 * sizeof(ColorTexVertex), GFXUSAGE_WRITEONLY, kColorTexFvf, GFXPOOL_MANAGED, &vb);
    ColorTexVertex* v = nullptr;
    vb->Lock(0, 0, reinterpret_cast<void**>(&v), 0);
    // Vertices 4..7: a quad over the left half in yellow; 0..3 unused.
    for (int i = 0; i < 4; ++i)
        v[i] = {0, 0, 0, 0xFFFF0000u, 0, 0};
    v[4] = {0, 0, 0, 0xFFFFFF00u, 0, 0};
    v[5] = {4, 0, 0, 0xFFFFFF00u, 0, 0};
    v[6] = {4, 8, 0, 0xFFFFFF00u, 0, 0};
    v[7] = {0, 8, 0, 0xFFFFFF00u, 0, 0};
    vb->Unlock();
    GfxIndexBuffer* ib = nullptr;
    d->CreateIndexBuffer(16, GFXUSAGE_WRITEONLY, GFXFMT_INDEX16, GFXPOOL_MANAGED, &ib);
    uint16_t* idx = nullptr;
    ib->Lock(0, 0, reinterpret_cast<void**>(&idx), 0);
    // Eight 16-bit indices fill the 16-byte buffer. The last triangle slot holds 900, far past the
    // 8 vertices.
    const uint16_t list[8] = {0, 1, 2, 2, 3, 0, 0, 900};
    std::memcpy(idx, list, sizeof(list));
    ib->Unlock();
    d->SetFVF(kColorTexFvf);
    d->SetStreamSource(0, vb, 0, sizeof(ColorTexVertex));
    d->SetIndices(ib);
    // Indices 0 to 3 are offset by the base vertex 4, so the draw reaches the yellow quad at
    // vertices 4 to 7. That quad covers x from 0 to 4, so (1,1) is yellow and (5,1) stays black.
    ASSERT_EQ(GFX_OK, d->DrawIndexedPrimitive(GFXPT_TRIANGLELIST, 4, 0, 4, 0, 2));
    EXPECT_EQ(0xFFFFFF00u, rig.Pixel(1, 1));
    EXPECT_EQ(0xFF000000u, rig.Pixel(5, 1));
    // An index past the buffer drops its triangle; an index range past the buffer is refused.
    EXPECT_EQ(GFX_OK, d->DrawIndexedPrimitive(GFXPT_TRIANGLELIST, 0, 0, 4, 5, 1));
    // Starting at index 6, one triangle would need indices 6 to 8, past the 8-index buffer, so the
    // call is refused.
    EXPECT_EQ(GFXERR_INVALIDCALL, d->DrawIndexedPrimitive(GFXPT_TRIANGLELIST, 0, 0, 4, 6, 1));

    d->Clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000u, 1, 0);
    ColorTexVertex strip[4] = {{0, 0, 0, 0xFF00FFFFu, 0, 0}, {8, 0, 0, 0xFF00FFFFu, 0, 0}, {0, 8, 0, 0xFF00FFFFu, 0, 0},
        {8, 8, 0, 0xFF00FFFFu, 0, 0}};
    // Counter-clockwise culling is on. The strip's second triangle (vertices 1, 2, 3) must have
    // its winding flipped to survive, so both halves are expected to be drawn.
    d->SetRenderState(GFXRS_CULLMODE, GFXCULL_CCW);
    ASSERT_EQ(GFX_OK, d->DrawPrimitiveUP(GFXPT_TRIANGLESTRIP, 2, strip, sizeof(ColorTexVertex)));
    EXPECT_EQ(0xFF00FFFFu, rig.Pixel(1, 6)) << "the second strip triangle keeps the winding";
    EXPECT_EQ(0xFF00FFFFu, rig.Pixel(6, 1));
    vb->Release();
    ib->Release();
}

TEST(GfxDevice, DepthTestKeepsTheNearerSurfaceWhateverTheOrder)
{
    // Both draw orders run on a fresh rig. The quad at depth 0.25 must win either way.
    for (int order = 0; order < 2; ++order) {
        Rig rig(4, 4);
        rig.SpriteState();
        GfxDevice* d = rig.device;
        d->SetRenderState(GFXRS_ZENABLE, GFXZB_TRUE);
        // Clears depth to 1.0, so the first quad of either order passes the test.
        d->Clear(0, nullptr, GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL, 0xFF000000u, 1.0f, 0);
        GfxMatrix proj = ScreenProjection(4, 4);
        d->SetTransform(GFXTS_PROJECTION, &proj);
        auto quad = [&](float z, uint32_t color) {
            ColorTexVertex v[4] = {{0, 0, z, color, 0, 0}, {4, 0, z, color, 0, 0}, {4, 4, z, color, 0, 0},
                {0, 4, z, color, 0, 0}};
            d->SetFVF(kColorTexFvf);
            d->DrawPrimitiveUP(GFXPT_TRIANGLEFAN, 2, v, sizeof(ColorTexVertex));
        };
        if (order == 0) {
            quad(0.25f, 0xFFFF0000u);
            quad(0.75f, 0xFF0000FFu);
        } else {
            quad(0.75f, 0xFF0000FFu);
            quad(0.25f, 0xFFFF0000u);
        }
        EXPECT_EQ(0xFFFF0000u, rig.Pixel(2, 2)) << order;
        quad(0.25f, 0xFF00FF00u); // equal depth passes LESSEQUAL
        EXPECT_EQ(0xFF00FF00u, rig.Pixel(2, 2)) << order;
    }
}

// Loader threads make textures and buffers while the main thread draws.
TEST(GfxDevice, ResourcesAreCreatedOnOtherThreadsWhileDrawing)
{
    Rig rig(32, 32);
    rig.SpriteState();
    GfxTexture* tex = rig.Texture(2, 2, {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu});
    rig.device->SetTexture(0, tex);
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::vector<std::thread> loaders;
    for (int n = 0; n < 2; ++n)
        loaders.emplace_back([&] {
            while (!stop.load()) {
                GfxTexture* t = nullptr;
                GfxVertexBuffer* vb = nullptr;
                if (rig.device->CreateTexture(16, 16, 1, 0, GFXFMT_A8R8G8B8, GFXPOOL_MANAGED, &t) == GFX_OK) {
                    GfxLockedRect lr;
                    t->LockRect(0, &lr, nullptr, 0);
                    // Fills the 16x16 level as if it were tightly packed, at 16*4 bytes per row.
                    std::memset(lr.bits, 0x7F, 16 * 16 * 4);
                    t->UnlockRect(0);
                    t->Release();
                }
                // The DEFAULT-pool buffers are released at once. The Reset at the end checks that
                // none outlives its thread.
                if (rig.device->CreateVertexBuffer(400, GFXUSAGE_DYNAMIC, kTexFvf, GFXPOOL_DEFAULT, &vb) == GFX_OK)
                    vb->Release();
                made.fetch_add(1);
            }
        });
    for (int frame = 0; frame < 50; ++frame) {
        rig.device->BeginScene();
        rig.Quad(0, 0, 32, 32);
        rig.device->EndScene();
        rig.device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    // Guarantees that the loaders made at least ten rounds in total before they are stopped, even
    // if the 50 frames finished first.
    while (made.load() < 10)
        std::this_thread::yield();
    stop = true;
    for (auto& t : loaders)
        t.join();
    EXPECT_EQ(50u, rig.presenter.FrameCount());
    // The top-left texel of the 2x2 texture is white, and its pixel reaches the presenter.
    EXPECT_EQ(0xFFFFFFFFu, rig.presenter.Pixel(0, 0));
    rig.device->SetTexture(0, nullptr);
    tex->Release();
    GfxPresentParameters p = rig.params;
    EXPECT_EQ(GFX_OK, rig.device->Reset(&p)) << "every video-memory buffer made by the loaders is gone";
}

namespace {

// One step of a clear sequence, and what it leaves in a plain model of the
// three planes.
struct ClearStep {
    // Clear applies flags over rect; DepthQuad draws a full-target quad at depth 0; PokeDepth and
    // PokeStencil write one value straight into the depth or stencil image; Scissor sets or
    // switches off the scissor rectangle.
    enum Kind { Clear, DepthQuad, PokeDepth, PokeStencil, Scissor } kind;
    uint32_t flags = 0;
    GfxRect rect{0, 0, 0, 0}; // Clear: none if empty; Scissor: the rectangle (empty: off)
    uint32_t colour = 0;
    float z = 0;
    uint32_t stencil = 0;
};

struct ClearCase {
    const char* name;
    std::vector<ClearStep> steps;
};

// An empty rectangle marks a clear of the whole target.
ClearStep ClearAll(uint32_t flags, uint32_t colour, float z, uint32_t stencil)
{
    return {ClearStep::Clear, flags, {0, 0, 0, 0}, colour, z, stencil};
}

ClearStep ClearRect(uint32_t flags, GfxRect r, uint32_t colour, float z, uint32_t stencil)
{
    return {ClearStep::Clear, flags, r, colour, z, stencil};
}

} // namespace

// Clears are recorded with the draws, repeated ones merged, and a depth or
// stencil plane already holding the value left alone: whatever the order,
// the planes must end as a plain per-pixel model says.
TEST(GfxDevice, ClearsLeaveEveryPlaneAsAPlainModelSays)
{
    constexpr uint32_t kAll = GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL;
    constexpr int W = 40, H = 24;
    const std::vector<ClearCase> cases = {
        {"a repeated clear takes the place of the first",
            {ClearAll(GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0), ClearAll(kAll, 0xFF102030u, 0.5f, 7)}},
        {"a smaller clear after a whole one keeps both",
            {ClearAll(kAll, 0xFF0000FFu, 0.25f, 3), ClearRect(kAll, {5, 4, 17, 20}, 0xFF00FF00u, 0.75f, 9)}},
        {"a whole clear after a smaller one covers it",
            {ClearRect(GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER, {5, 4, 17, 20}, 0xFF00FF00u, 0.75f, 0),
                ClearAll(GFXCLEAR_TARGET, 0xFFFF0000u, 0, 0)}},
        {"a depth-writing draw between two clears to the same depth",
            {ClearAll(kAll, 0xFF000000u, 1.0f, 0), {ClearStep::DepthQuad}, ClearAll(GFXCLEAR_ZBUFFER, 0, 1.0f, 0)}},
        {"depth and stencil written from outside before a clear to what they held",
            {ClearAll(kAll, 0xFF000000u, 1.0f, 0), {ClearStep::PokeDepth}, {ClearStep::PokeStencil},
                ClearAll(GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL, 0, 1.0f, 0)}},
        {"part cleared to another depth, then all to the first again",
            {ClearAll(GFXCLEAR_ZBUFFER, 0, 0.5f, 0), ClearRect(GFXCLEAR_ZBUFFER, {0, 0, 8, 8}, 0, 0.25f, 0),
                ClearAll(GFXCLEAR_ZBUFFER, 0, 0.5f, 0)}},
        {"part cleared to the depth all of it holds",
            {ClearAll(GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL, 0, 0.5f, 4),
                ClearRect(GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL, {3, 3, 9, 9}, 0, 0.5f, 4), {ClearStep::DepthQuad},
                ClearAll(GFXCLEAR_ZBUFFER, 0, 0.5f, 0)}},
        {"the scissor limits a clear",
            {ClearAll(kAll, 0xFF000000u, 1.0f, 0), {ClearStep::Scissor, 0, {10, 2, 30, 12}},
                ClearAll(kAll, 0xFFFFFFFFu, 0.0f, 255), {ClearStep::Scissor}, ClearRect(GFXCLEAR_TARGET, {0, 20, 40, 24}, 0xFF808080u, 0, 0)}},
        {"rectangles beyond the target are cut to it",
            {ClearRect(kAll, {-5, -5, 3, 100}, 0xFF123456u, 0.125f, 1), ClearRect(kAll, {38, 20, 90, 90}, 0xFF654321u, 0.0f, 2)}},
    };
    // Every case runs with 1 and with 3 bands against a fresh model, so recorded and merged clears
    // are checked on both paths.
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int bands : {1, 3}) {
            SCOPED_TRACE(bands);
            Rig rig(W, H, GFXFMT_A8R8G8B8);
            GfxDevice* d = rig.device;
            d->SetBandCount(bands);
            GfxSurface* z = nullptr;
            d->GetDepthStencilSurface(&z);
            // The model, from what a new device holds: black, depth 1, stencil 0.
            std::vector<uint32_t> colour(size_t(W) * H, 0);
            std::vector<float> depth(colour.size(), 1.0f);
            std::vector<uint8_t> stencil(colour.size(), 0);
            GfxRect scissor{0, 0, W, H};
            for (const ClearStep& step : c.steps) {
                switch (step.kind) {
                case ClearStep::Clear: {
                    // A rectangle whose right is not past its left means a whole-target clear,
                    // sent to the device as count 0 with a null rectangle.
                    const bool whole = step.rect.right <= step.rect.left;
                    ASSERT_EQ(GFX_OK, d->Clear(whole ? 0 : 1, whole ? nullptr : &step.rect, step.flags, step.colour,
                                          step.z, step.stencil));
                    GfxRect r = whole ? GfxRect{0, 0, W, H} : step.rect;
                    // The model clips the rectangle to both the target and the scissor. For
                    // example, {-5,-5,3,100} without a scissor covers x 0 to 2 and y 0 to 23.
                    for (int y = std::max({0, r.top, scissor.top}); y < std::min({H, int(r.bottom), int(scissor.bottom)}); ++y)
                        for (int x = std::max({0, r.left, scissor.left}); x < std::min({W, int(r.right), int(scissor.right)}); ++x) {
                            const size_t i = size_t(y) * W + x;
                            if (step.flags & GFXCLEAR_TARGET)
                                colour[i] = step.colour;
                            if (step.flags & GFXCLEAR_ZBUFFER)
                                depth[i] = step.z;
                            if (step.flags & GFXCLEAR_STENCIL)
                                stencil[i] = uint8_t(step.stencil);
                        }
                    break;
                }
                case ClearStep::DepthQuad:
                    rig.SpriteState();
                    d->SetTexture(0, nullptr);
                    d->SetTextureStageState(0, GFXTSS_COLOROP, GFXTOP_SELECTARG1);
                    d->SetTextureStageState(0, GFXTSS_COLORARG1, GFXTA_DIFFUSE);
                    d->SetTextureStageState(0, GFXTSS_ALPHAOP, GFXTOP_SELECTARG1);
                    d->SetTextureStageState(0, GFXTSS_ALPHAARG1, GFXTA_DIFFUSE);
                    // ZFUNC ALWAYS with depth writes on makes the quad overwrite every pixel's
                    // depth with 0, whatever the depth plane held.
                    d->SetRenderState(GFXRS_ZENABLE, GFXZB_TRUE);
                    d->SetRenderState(GFXRS_ZWRITEENABLE, 1);
                    d->SetRenderState(GFXRS_ZFUNC, GFXCMP_ALWAYS);
                    rig.Quad(0, 0, W, H, 0xFF00FFFFu); // at depth 0
                    std::fill(colour.begin(), colour.end(), 0xFF00FFFFu);
                    std::fill(depth.begin(), depth.end(), 0.0f);
                    break;
                case ClearStep::PokeDepth:
                    // Written straight into the depth image, without the device. A following clear
                    // to the value the plane last held must still reach this pixel.
                    z->Image()->Depth()[size_t(5) * W + 6] = 0.375f;
                    depth[size_t(5) * W + 6] = 0.375f;
                    break;
                case ClearStep::PokeStencil:
                    // The same as PokeDepth, but for the stencil plane at (1,7).
                    z->Image()->Stencil()[size_t(7) * W + 1] = 42;
                    stencil[size_t(7) * W + 1] = 42;
                    break;
                case ClearStep::Scissor: {
                    const bool on = step.rect.right > step.rect.left;
                    d->SetRenderState(GFXRS_SCISSORTESTENABLE, on ? 1 : 0);
                    if (on)
                        d->SetScissorRect(&step.rect);
                    // When the scissor is switched off, the model returns to clipping against the
                    // whole target.
                    scissor = on ? step.rect : GfxRect{0, 0, W, H};
                    break;
                }
                }
            }
            // All three planes are compared in full against the model.
            EXPECT_EQ(colour, rig.Target());
            EXPECT_EQ(depth, std::vector<float>(z->Image()->Depth(), z->Image()->Depth() + depth.size()));
            EXPECT_EQ(stencil, std::vector<uint8_t>(z->Image()->Stencil(), z->Image()->Stencil() + stencil.size()));
            z->Release();
        }
    }
}
