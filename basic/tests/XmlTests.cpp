/*
 * Tests the XML reader, writer, node lists and document reset, all through in-memory streams.
 * `Load` and `Save` wrap a `cMemoryStream` around the document's own calls, and `Dump` turns a
 * whole tree into one string, so each case compares a single line. Reader cases check accepted
 * inputs, the exact error texts, and what a failed load leaves in the root. Writer cases check
 * exact bytes and that attribute values read back unchanged. Node cases cover sibling links,
 * moves, refused cycles, deleting linked nodes and `Swap`.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "XmlWriter.h"
#include "cMemoryStream.h"
#include "cXmlDocument.h"

namespace {

// A compact picture of a tree: name[attr=value,...]{text}(child,child).
std::string Dump(const cXmlNode& node)
{
    // Name first, then attributes in brackets, text in braces only when non-empty, then children
    // in parentheses, recursively. For example, node a with k=v, text t and child c gives
    // "a[k=v]{t}(c)". It recurses once per level, so the deep tests count levels with a loop over
    // first children instead.
    std::string out = node.GetName().GetString();
    if (const cXmlNode* a = node.GetFirstAttribute()) {
        out += '[';
        for (; a; a = a->GetNext()) {
            out += a->GetName().GetString() + "=" + a->GetText();
            // Commas go only between items, never after the last one.
            if (a->GetNext())
                out += ',';
        }
        out += ']';
    }
    if (!node.GetText().empty())
        out += "{" + node.GetText() + "}";
    if (const cXmlNode* c = node.GetFirstChild()) {
        out += '(';
        for (; c; c = c->GetNext()) {
            out += Dump(*c);
            if (c->GetNext())
                out += ',';
        }
        out += ')';
    }
    return out;
}

// Returns the document's own success flag; the reason for a failure is read afterwards from
// GetLastError.
bool Load(cXmlDocument& doc, const std::string& bytes)
{
    cMemoryStream s(bytes);
    return doc.Load(s);
}

std::string Save(const cXmlDocument& doc)
{
    cMemoryStream s;
    // A failed save is recorded, but the stream's contents are still returned, so the caller's
    // byte comparison reports too.
    EXPECT_TRUE(doc.Save(s));
    return std::string(s.View());
}

// The declaration the writer puts before every root: 39 bytes, as checked at the end of
// ExactBytes.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

TEST(XmlReader, AcceptedInputs)
{
    struct Case
    {
        const char* what;
        std::string input;
        std::string tree;
    } cases[] = {
        {"bom, declaration, doctype", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE cfg>\n<cfg a=\"1\"/>", "cfg[a=1]"},
        {"bom then blank line", "\xEF\xBB\xBF\n<cfg/>", "cfg"},
        {"comment with markup inside", "<a><!-- note <b/> -->\n<c/></a>", "a(c)"},
        {"comment over lines", "<a><!-- one\ntwo\n--><b/></a>", "a(b)"},
        {"comment without blank is an element", "<!--note-->", "!--note--"},
        {"cdata keeps its first delimiter and markup", "<a><![CDATA[ x <y> & z]]></a>", "a{ x <y> & z}"},
        {"cdata keeps a single bracket", "<a><![CDATA[ a]b ]]></a>", "a{ a]b }"},
        {"cdata replaces the text", "<a>old<![CDATA[ new]]></a>", "a{ new}"},
        {"cdata before any element is dropped", "<![CDATA[ x]]><a/>", "a"},
        {"attribute entities and raw run", "<a v=\"a [[\"say\"]] &amp; b\"/>", "a[v=a \"say\" & b]"},
        {"other entity gives a semicolon", "<a v=\"x&lt;y\"/>", "a[v=x;y]"},
        {"quot and line entity", "<a v=\"&quot;q&quot;&#xD;\"/>", "a[v=\"q\"\n]"},
        {"single brackets are kept", "<a v=\"[x] y\"/>", "a[v=[x] y]"},
        {"blanks around = and value", "<a v = \"1\"  w=\"2\" />", "a[v=1,w=2]"},
        {"duplicate attributes kept in order", "<a k=\"1\" k=\"2\"/>", "a[k=1,k=2]"},
        {"trimmed text", "<a>  hello world  </a>", "a{hello world}"},
        {"entities in text stay", "<a>x &amp; y</a>", "a{x &amp; y}"},
        {"text before the first child only", "<a>lead<b>in</b></a>", "a{lead}(b{in})"},
        {"children in order", "<r><c>t1</c><c>t2</c><d/></r>", "r(c{t1},c{t2},d)"},
        {"unclosed element at the end", "<a><b x=\"1\">text", "a(b[x=1]{text})"},
        {"end tag cut by the end", "<a><b></b></a", "a(b)"},
        {"second top element renames the top", "<a x=\"1\"><b/></a><c y=\"2\"><d/></c>", "c[x=1,y=2](b,d)"},
        {"line break after a name", "<a\n\tb=\"1\"\n/>", "a[b=1]"},
        {"tab after an element name", "<a\t><b\t/></a\t>", "a(b)"},
        {"empty input", "", ""},
        {"blank input", " \n\t\r", ""},
    };
    // Every case must load, dump to the expected tree and leave no error. The empty and blank
    // inputs dump to "", so the root's name is empty after them.
    for (const auto& c : cases) {
        cXmlDocument doc;
        // Streaming the last error into the message shows the reader's reason when a case fails.
        EXPECT_TRUE(Load(doc, c.input)) << c.what << ": " << doc.GetLastError();
        EXPECT_EQ(Dump(doc.GetRoot()), c.tree) << c.what;
        EXPECT_EQ(doc.GetLastError(), "") << c.what;
    }
}

TEST(XmlReader, ErrorsLeaveTheRootEmptyUnderItsOldName)
{
    struct Case
    {
        const char* what;
        std::string input;
        std::string message;
    } cases[] = {
        {"mixed content", "<a>lead<b/>tail</a>", "XmlError::Open tag waiting, but found :tail\n"},
        {"text before the first tag", "hello <a/>", "XmlError::Open tag waiting, but found :hello\n"},
        {"mismatched end tag", "<a></b>", "Xml::Looking for name a but found\n"},
        {"end tag of the parent", "<a><b></a></b>", "Xml::Looking for name b but found\n"},
        {"end tag with nothing open", "</a> ", "Xml::Looking for name  but found\n"},
        {"slash not followed by >", "<a/ x>", "Xml::Missed close branch in node a\n"},
        {"attribute without =", "<a b c=\"1\"/>", "Xml::Expected '=' but found c\n"},
    };
    for (const auto& c : cases) {
        // The root starts out with a name, a child, an attribute and text, so the test can tell
        // what a failed load drops and what it keeps.
        cXmlDocument doc("old");
        doc.GetRoot().AddChild("kept")->AddAttribute("x", "1");
        doc.GetRoot().SetText("text stays");
        EXPECT_FALSE(Load(doc, c.input)) << c.what;
        EXPECT_EQ(doc.GetLastError(), c.message) << c.what;
        // After a failure the children and attributes are gone, while the old name and text
        // remain.
        EXPECT_EQ(Dump(doc.GetRoot()), "old{text stays}") << c.what;
    }
}

TEST(XmlReader, ErrorIsLoggedAsAPlainReport)
{
    // Captures log output for its lifetime. A failed load logs its message plus one more newline;
    // a successful load logs nothing.
    LogCapture log;
    cXmlDocument doc;
    EXPECT_FALSE(Load(doc, "<a></b>"));
    EXPECT_EQ(log.Text(), "Xml::Looking for name a but found\n\n");
    log.Clear();
    EXPECT_TRUE(Load(doc, "<a></a>"));
    EXPECT_EQ(log.Text(), "");
}

TEST(XmlReader, LoadReplacesTheRootAndCanBeRepeated)
{
    cXmlDocument doc;
    // A document built without a name starts with a root named "default".
    EXPECT_EQ(doc.GetRoot().GetName().GetString(), "default");
    ASSERT_TRUE(Load(doc, "<one a=\"1\"><x/></one>"));
    ASSERT_TRUE(Load(doc, "<two><y/></two>"));
    EXPECT_EQ(Dump(doc.GetRoot()), "two(y)");
    // The child's parent is the same object GetRoot returns, so links stay valid after a repeated
    // load.
    EXPECT_EQ(doc.GetRoot().GetFirstChild()->GetParent(), &doc.GetRoot());
    EXPECT_FALSE(Load(doc, "oops "));
    EXPECT_EQ(doc.GetLastError(), "XmlError::Open tag waiting, but found :oops\n");
    ASSERT_TRUE(Load(doc, "<three/>"));
    // A successful load clears the error left by the failed one before it.
    EXPECT_EQ(doc.GetLastError(), "");
}

TEST(XmlReader, DeepNestingNeitherOverflowsNorLoses)
{
    auto depthOf = [](const cXmlNode& root) {
        int levels = 0;
        for (const cXmlNode* n = &root; n; n = n->GetFirstChild())
            ++levels;
        return levels;
    };
    // Reading and destroying a very deep tree uses no recursion.
    const int depth = 200000;
    std::string input;
    // Only start tags, never closed: unclosed elements are accepted at the end of input, so this
    // builds a chain 200000 deep.
    for (int i = 0; i < depth; ++i)
        input += "<n>";
    cXmlDocument doc;
    ASSERT_TRUE(Load(doc, input));
    EXPECT_EQ(depthOf(doc.GetRoot()), depth);

    // Neither does writing (the indents make the text quadratic, so less deep).
    const int written = 3000;
    cXmlDocument deep("n");
    cXmlNode* n = &deep.GetRoot();
    for (int i = 1; i < written; ++i)
        n = n->AddChild("n");
    std::string saved = Save(deep);
    // The last five bytes are a newline and the root's end tag with no indent.
    EXPECT_EQ(saved.substr(saved.size() - 5), "\n</n>");
    cXmlDocument back;
    ASSERT_TRUE(Load(back, saved));
    EXPECT_EQ(depthOf(back.GetRoot()), written);
}

TEST(XmlWriter, ExactBytes)
{
    struct Case
    {
        const char* what;
        // Captureless lambdas convert to this plain function pointer.
        void (*build)(cXmlNode& root);
        std::string bytes;
    } cases[] = {
        {"childless root", [](cXmlNode&) {}, kDecl + "<a/>"},
        {"root with an empty child", [](cXmlNode& r) { r.AddChild("b"); }, kDecl + "<a>\n\t<b/>\n</a>"},
        {"attributes, text and nesting",
         [](cXmlNode& r) {
             r.AddAttribute("k", "v");
             r.SetText("t");
             r.AddChild("c")->SetText("x");
             r.AddChild("d")->AddChild("e")->AddAttribute("z", "1");
         },
         kDecl + "<a k=\"v\">t\n\t<c>x</c>\n\t<d>\n\t\t<e z=\"1\"/>\n\t</d>\n</a>"},
        {"empty attribute value", [](cXmlNode& r) { r.AddAttribute("k"); }, kDecl + "<a k=\"\"/>"},
        {"text is not escaped", [](cXmlNode& r) { r.SetText("a < b & c"); }, kDecl + "<a>a < b & c</a>"},
        {"value is escaped", [](cXmlNode& r) { r.AddAttribute("v", "say \"hi\" & [[x]]"); },
         kDecl + "<a v=\"say &quot;hi&quot; &amp; []][x][[]]]\"/>"},
    };
    for (const auto& c : cases) {
        cXmlDocument doc("a");
        c.build(doc.GetRoot());
        // The whole saved text is compared. The cases show the rules: a childless element closes
        // itself, each child goes on its own line with one tab per level, text follows the start
        // tag unescaped, and attribute values escape quotes, ampersands and double brackets.
        EXPECT_EQ(Save(doc), c.bytes) << c.what;
    }
    EXPECT_EQ(kDecl.size(), 39u);
}

TEST(XmlWriter, SaveCutsTheStreamFirst)
{
    // The stream holds 100 bytes, and the position is left in the middle.
    cMemoryStream s(std::string(100, 'x'));
    s.Seek(50, cStream::Begin);
    cXmlDocument doc("r");
    ASSERT_TRUE(doc.Save(s));
    // Only the declaration and root remain, so the old bytes both before and after the position
    // are gone.
    EXPECT_EQ(std::string(s.View()), kDecl + "<r/>");
}

TEST(XmlWriter, AttributeValuesReadBackUnchanged)
{
    // The embedded NUL needs the explicit length of 8, because a bare literal would end the string
    // at the NUL.
    const std::string values[] = {
        "",     "\"",    "&",     "a&amp;b", "&quot;", "&#xD;",  "x;y",     "[[",     "]]",  "[[x]]", "[]]",
        "][[",  "[[[",   "]]]]",  "[",       "]",      "a [[\"say\"]] b", " lead and trail ", "line\nbreak\r\n",
        "tab\t", std::string("nul\0byte", 8), "\xEF\xBB\xBF utf-8 \xC3\xA9", "<tag/>", "x=\"1\"",
    };
    for (const auto& v : values) {
        cXmlDocument doc("r");
        doc.GetRoot().AddAttribute("v", v);
        // Each value is saved twice, on the root and on a child, so both the top-level and the
        // nested attribute paths are read back.
        doc.GetRoot().AddChild("c")->AddAttribute("w", v);
        cXmlDocument back;
        ASSERT_TRUE(Load(back, Save(doc))) << v;
        // The "missing" default keeps an absent attribute apart from a stored empty value.
        EXPECT_EQ(GetXmlAttribute(back.GetRoot(), "v", "missing"), v);
        // Stops this case before the dereference below if the child did not come back.
        ASSERT_NE(back.GetRoot().FindChild("c"), nullptr) << v;
        EXPECT_EQ(GetXmlAttribute(*back.GetRoot().FindChild("c"), "w", "missing"), v);
    }
}

TEST(XmlNode, ListsLookupsAndMoves)
{
    cXmlDocument doc("r");
    cXmlNode& r = doc.GetRoot();
    cXmlNode* a = r.AddChild("a");
    cXmlNode* b = r.AddChild("b");
    cXmlNode* a2 = r.AddChild("a");
    r.AddAttribute("k", "first");
    // Duplicate attribute names are both kept; FindAttribute and GetXmlAttribute return the first
    // one.
    r.AddAttribute("k", "second");
    EXPECT_EQ(r.FindChild("a"), a);
    EXPECT_EQ(r.FindChild("zz"), nullptr);
    EXPECT_EQ(r.FindAttribute("k")->GetText(), "first");
    EXPECT_EQ(GetXmlAttribute(r, "k", "d"), "first");
    EXPECT_EQ(GetXmlAttribute(r, "none", "d"), "d");
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetPrev(), a);

    // Moving a node unlinks it from its old place.
    cXmlNode* x = b->AddChild("x");
    // Returns the moved node and unlinks it from b, which is left with no children.
    EXPECT_EQ(a->AppendChild(x), x);
    EXPECT_EQ(b->GetFirstChild(), nullptr);
    EXPECT_EQ(x->GetParent(), a);
    // Appending a node to its own parent moves it to the end, giving the order b, a2, a.
    EXPECT_EQ(r.AppendChild(a), a); // to the end of its own list
    EXPECT_EQ(Dump(r), "r[k=first,k=second](b,a,a(x))");

    // A move that would make a cycle is refused.
    EXPECT_EQ(x->AppendChild(a), nullptr);
    EXPECT_EQ(a->AppendChild(a), nullptr);
    EXPECT_EQ(a->AppendChild(r.GetFirstAttribute()), nullptr);
    EXPECT_EQ(Dump(r), "r[k=first,k=second](b,a,a(x))");

    // Deleting a linked node takes it out of its list.
    delete a2;
    EXPECT_EQ(Dump(r), "r[k=first,k=second](b,a(x))");
    delete r.GetFirstAttribute();
    EXPECT_EQ(Dump(r), "r[k=second](b,a(x))");

    // Clear drops the children and attributes but keeps the name.
    r.Clear();
    EXPECT_EQ(Dump(r), "r");
}

TEST(XmlNode, SwapExchangesContentsNotPlaces)
{
    cXmlNode p("p");
    cXmlNode* one = p.AddChild("one");
    one->SetText("t1");
    one->AddChild("c1");
    one->AddAttribute("a1", "1");
    cXmlNode* two = p.AddChild("two");
    two->AddChild("c2");
    // Names, text, attributes and children change places, while each node keeps its slot, so the
    // first slot now reads two(c2).
    one->Swap(*two);
    EXPECT_EQ(Dump(p), "p(two(c2),one[a1=1]{t1}(c1))");
    // The parent pointers of moved children and attributes now point to their new holder.
    EXPECT_EQ(one->GetFirstChild()->GetParent(), one);
    EXPECT_EQ(two->GetFirstChild()->GetParent(), two);
    EXPECT_EQ(two->GetFirstAttribute()->GetParent(), two);

    // With an ancestor nothing happens.
    cXmlNode* c1 = two->GetFirstChild();
    c1->Swap(p);
    p.Swap(*c1);
    EXPECT_EQ(Dump(p), "p(two(c2),one[a1=1]{t1}(c1))");
}

TEST(XmlDocument, ResetKeepsTheRootText)
{
    cXmlDocument doc;
    ASSERT_TRUE(Load(doc, "<a x=\"1\">body<b/></a>"));
    // Reset renames the root and drops its children and attributes, but the root's text "body"
    // stays.
    doc.Reset("fresh");
    EXPECT_EQ(Dump(doc.GetRoot()), "fresh{body}");
}
