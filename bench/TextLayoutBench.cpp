/*
 * Times text layout and drawing on a headless graphics device, with a font built in memory. Font()
 * runs once: it sets up the window and device, registers the texture and font resource types, then
 * creates a white BMP texture and a font file from byte strings served by BytesEntry. Both
 * benchmarks call Font() first and only then look the font up by name, so the resource exists
 * before SetFontByName needs it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ByteWriter.h"
#include "GfxFactory.h"
#include "GraphicsLink.h"
#include "PlatHeadlessWindow.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsText.h"
#include "cResourceManager.h"
#include "cTextMesh.h"
#include "cWin32Data.h"

namespace {

// Resource entry that serves its bytes only through ReadAll; OpenStream gives null.
class BytesEntry : public cResourceEntry
{
public:
    explicit BytesEntry(std::string bytes) : mBytes(std::move(bytes)) {}
    cStream* OpenStream() override { return nullptr; }
    bool ReadAll(cMemoryStream& out) override
    {
        out = cMemoryStream(mBytes);
        return true;
    }

private:
    std::string mBytes;
};

// A white 32-bit BMP, rows bottom-up.
std::string WhiteBmp(uint32_t w, uint32_t h)
{
    std::string out = "BM";
    // File size is the 54 header bytes plus 4 per pixel: 128x96 gives 54 + 49152 = 49206.
    Put32(out, 54 + w * h * 4);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, w);
    Put32(out, h);
    out += std::string("\x01\x00\x20\x00", 4); // one plane, 32 bits
    for (uint32_t v : {0u, w * h * 4, 2835u, 2835u, 0u, 0u})
        Put32(out, v);
    out += std::string(size_t(w) * h * 4, '\xFF');
    return out;
}

// Font file: texture name, glyph records (u16 unit, six i32), line spacing, space width.
std::string FontFile()
{
    std::string out;
    const std::string name = "bench_font_tex";
    Put32(out, uint32_t(name.size()));
    out += name;
    // 94 glyphs, the characters 33 to 126; space is left out and given a width instead.
    Put32(out, 94);
    for (int c = 33; c < 127; ++c) {
        const int i = c - 32;
        out.push_back(char(c));
        out.push_back('\0');
        // Each glyph gets an 8x12 cell in a 16-column grid: '!' (i = 1) spans 8,0 to 15,11, and
        // the last row index 94 / 16 = 5 ends at y 71, inside the 96-pixel texture.
        for (int v : {(i % 16) * 8, (i / 16) * 12, (i % 16) * 8 + 7, (i / 16) * 12 + 11, 0, 1})
            Put32(out, uint32_t(v));
    }
    Put32(out, 14);
    Put32(out, 4);
    return out;
}

// A 1024x768 device and a font of the printable ASCII glyphs but the space, 8x12 each.
cFontResource* Font()
{
    // The lambda runs on the first call only; later calls return the same font.
    static cFontResource* font = [] {
        auto window = std::make_unique<plat::HeadlessWindow>();
        window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
        cWin32Data::Instance()->SetWindowBackend(std::move(window));
        cWin32Data::Instance()->Create(cStartupInfo{}, "TextBench", false);
        auto* g = new cDirectGraphics;
        g->Init({1024, 768, 32, false, false}, 0, 0, 1024, 768, 0, 0);
        SetGraphicsObject(g);
        RegisterTextureResourceTypes();
        RegisterFontResourceType();
        cResourceManager* manager = cResourceManager::Instance();
        manager->CreateResource("bmp", cName("bench_font_tex"), new BytesEntry(WhiteBmp(128, 96)));
        auto* f = static_cast<cFontResource*>(
            manager->CreateResource("font", cName("bench_font"), new BytesEntry(FontFile())));
        // The extra reference keeps the font loaded for the whole benchmark run.
        f->AddRef();
        return f;
    }();
    return font;
}

std::u16string Paragraph(size_t glyphs)
{
    const std::u16string words = u"The quick brown fox jumps over the lazy dog. ";
    std::u16string text;
    while (text.size() < glyphs)
        text += words;
    // Repeats the 45-character sentence and cuts to exactly `glyphs`; 100 takes three copies (135)
    // cut to 100, possibly mid-word.
    text.resize(glyphs);
    return text;
}

// Laying out a wrapped paragraph in a 600-pixel column.
void BM_LayoutParagraph(benchmark::State& state)
{
    Font();
    cTextMesh mesh;
    SetFontByName(mesh.FontHandle(), cName("bench_font"));
    mesh.SetFlags(cTextMesh::kJustify);
    const std::u16string text = Paragraph(size_t(state.range(0)));
    for (auto _ : state) {
        mesh.SetText({0, 0, 600, 0}, text);
        benchmark::DoNotOptimize(mesh.GetTriangleCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    // Two triangles per quad, read from the last layout.
    state.counters["quads"] = double(mesh.GetTriangleCount() / 2);
}
BENCHMARK(BM_LayoutParagraph)->Arg(100)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// One frame drawing a laid-out page of text.
void BM_DrawPage(benchmark::State& state)
{
    Font();
    cDirectGraphics* g = GetGraphicsObject();
    cTextMesh mesh;
    SetFontByName(mesh.FontHandle(), cName("bench_font"));
    mesh.SetFlags(cTextMesh::kTop);
    const cTextMesh::Rect rect{0, 0, 1000, 760};
    // Layout happens once outside the loop, so each timed frame only transforms, draws and
    // presents.
    mesh.SetText(rect, Paragraph(size_t(state.range(0))));
    for (auto _ : state) {
        g->BeginFrame();
        mesh.ApplyTransform(rect, cMatrix4());
        cDirectGraphicsText::DrawLayout(mesh, {1, 1, 1, 1});
        benchmark::DoNotOptimize(g->Present());
    }
}
BENCHMARK(BM_DrawPage)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
