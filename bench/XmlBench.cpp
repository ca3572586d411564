// Reading and writing scene-description-sized XML: a few thousand elements
// with several attributes each.
#include <string>

#include <benchmark/benchmark.h>

#include "cMemoryStream.h"
#include "cXmlDocument.h"

namespace {

std::string SceneText(int objects)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scene>\n";
    for (int i = 0; i < objects; ++i) {
        // Each object is an element with five attributes and one nested anim element; material
        // names cycle through 50 values.
        text += "\t<object name=\"obj_" + std::to_string(i) +
                "\" type=\"sprite\" pos=\"12.5 40 0\" material=\"atlas.item_" + std::to_string(i % 50) +
                "\" flags=\"visible clickable\">\n\t\t<anim name=\"appear\" speed=\"0.5\"/>\n\t</object>\n";
    }
    return text + "</scene>";
}

void BM_XmlLoad(benchmark::State& state)
{
    const std::string text = SceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Stream and document are built inside the loop, so their setup and teardown are timed
        // along with the parse.
        cMemoryStream s(text);
        cXmlDocument doc;
        benchmark::DoNotOptimize(doc.Load(s));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_XmlLoad)->Arg(100)->Arg(5000);

void BM_XmlSave(benchmark::State& state)
{
    cMemoryStream in(SceneText(static_cast<int>(state.range(0))));
    cXmlDocument doc;
    // Loaded once before timing, so only Save is measured.
    doc.Load(in);
    for (auto _ : state) {
        cMemoryStream out;
        doc.Save(out);
        benchmark::DoNotOptimize(out.GetSize());
        // Bytes are summed by hand each iteration from the actual output size.
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(out.GetSize()));
    }
}
BENCHMARK(BM_XmlSave)->Arg(5000);

} // namespace
