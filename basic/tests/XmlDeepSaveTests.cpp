// Saving deeply nested documents: the text grows with the document, not with
// the square of its depth, and shallow documents keep their exact bytes.
#include <gtest/gtest.h>

#include <string>

#include "XmlWriter.h"
#include "cMemoryStream.h"
#include "cXmlDocument.h"

namespace {

std::string SaveText(const cXmlDocument& doc)
{
    cMemoryStream s;
    EXPECT_TRUE(doc.Save(s));
    return std::string(s.View());
}

// A chain of `depth` elements "n", each with an attribute, the last with text.
std::string SavedChain(size_t depth)
{
    cXmlDocument doc("n");
    cXmlNode* n = &doc.GetRoot();
    for (size_t i = 1; i < depth; ++i) {
        n = n->AddChild("n");
        n->AddAttribute("i", std::to_string(i % 10));
    }
    n->SetText("end");
    return SaveText(doc);
}

// The same bytes the writer gives for any depth, indentation uncapped.
std::string Expected(size_t depth, size_t cap)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<n>";
    for (size_t i = 1; i < depth; ++i) {
        out += "\n" + std::string(std::min(i, cap), '\t') + "<n i=\"" + std::to_string(i % 10) + "\">";
    }
    out += "end</n>";
    for (size_t i = depth - 1; i-- > 0;)
        out += "\n" + std::string(std::min(i, cap), '\t') + "</n>";
    return out;
}

size_t DepthOf(const cXmlNode& root)
{
    size_t levels = 0;
    for (const cXmlNode* n = &root; n; n = n->GetFirstChild())
        ++levels;
    return levels;
}

TEST(XmlDeepSave, ShallowDocumentsKeepTheirBytes)
{
    for (size_t depth : {size_t(1), size_t(2), size_t(10), kMaxXmlIndent, kMaxXmlIndent + 1}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(SavedChain(depth), Expected(depth, size_t(-1)));
    }
}

TEST(XmlDeepSave, DeepDocumentsAreLinearAndReadBack)
{
    // 40000 levels: about 280 KB as a file, and about as much saved
    // (uncapped indents would make 1.6 GB of tabs).
    const size_t depth = 40000;
    std::string saved = SavedChain(depth);
    EXPECT_EQ(saved, Expected(depth, kMaxXmlIndent));
    EXPECT_LT(saved.size(), depth * (2 * kMaxXmlIndent + 24));
    cXmlDocument back;
    cMemoryStream in(saved);
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(DepthOf(back.GetRoot()), depth);
    // Saved again: the same bytes.
    EXPECT_EQ(SaveText(back), saved);
}

} // namespace
