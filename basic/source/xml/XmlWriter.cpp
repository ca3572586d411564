#include "XmlWriter.h"

#include <algorithm>
#include <vector>

std::string EscapeXmlAttribute(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool doubled = i + 1 < value.size() && value[i + 1] == c;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        // "]]" between two opening brackets and "[[]]" between two closing
        // ones read as nothing.
        case '[':
            out += doubled ? "[]]" : "[";
            break;
        case ']':
            out += doubled ? "][[]]" : "]";
            break;
        default: out += c; break;
        }
    }
    return out;
}

namespace {

// Writes the start tag and, for an element without children, the rest of
// it. Returns true when the element still has children to write.
bool OpenElement(std::string& out, const cXmlNode& node, std::string_view indent)
{
    out += indent;
    out += '<';
    out += node.GetName().GetString();
    for (const cXmlNode* a = node.GetFirstAttribute(); a; a = a->GetNext()) {
        out += ' ';
        out += a->GetName().GetString();
        out += "=\"";
        out += EscapeXmlAttribute(a->GetText());
        out += '"';
    }
    if (!node.GetFirstChild() && node.GetText().empty()) {
        out += "/>";
        return false;
    }
    out += '>';
    out += node.GetText();
    if (!node.GetFirstChild()) {
        out += "</";
        out += node.GetName().GetString();
        out += '>';
        return false;
    }
    return true;
}

} // namespace

void AppendXmlElement(std::string& out, const cXmlNode& node, const std::string& indent)
{
    // An explicit stack: documents read from files may nest deeply. The
    // indentation stops growing at kMaxXmlIndent tabs, so the output stays
    // linear in the document (the reader ignores it either way).
    struct Frame
    {
        const cXmlNode* node;
        const cXmlNode* next; // next child to write
    };
    if (!OpenElement(out, node, indent))
        return;
    std::vector<Frame> stack{{&node, node.GetFirstChild()}};
    const std::string tabs = indent + std::string(kMaxXmlIndent, '\t');
    // Depth of the open element below `node`; its line's indent is the
    // first min(depth, kMaxXmlIndent) tabs after `indent`.
    size_t depth = 0;
    auto lineIndent = [&](size_t level) {
        return std::string_view(tabs).substr(0, indent.size() + std::min(level, kMaxXmlIndent));
    };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (const cXmlNode* child = frame.next) {
            frame.next = child->GetNext();
            out += '\n';
            if (OpenElement(out, *child, lineIndent(depth + 1))) {
                stack.push_back({child, child->GetFirstChild()});
                ++depth;
            }
        } else {
            out += '\n';
            out += lineIndent(depth);
            out += "</";
            out += frame.node->GetName().GetString();
            out += '>';
            stack.pop_back();
            if (depth > 0)
                --depth;
        }
    }
}
