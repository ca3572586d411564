#include "XmlWriter.h"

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
bool OpenElement(std::string& out, const cXmlNode& node, const std::string& indent)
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
    // An explicit stack: documents read from files may nest deeply.
    struct Frame
    {
        const cXmlNode* node;
        const cXmlNode* next; // next child to write
    };
    if (!OpenElement(out, node, indent))
        return;
    std::vector<Frame> stack{{&node, node.GetFirstChild()}};
    std::string tabs = indent;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (const cXmlNode* child = frame.next) {
            frame.next = child->GetNext();
            out += '\n';
            tabs += '\t';
            if (OpenElement(out, *child, tabs))
                stack.push_back({child, child->GetFirstChild()});
            else
                tabs.pop_back();
        } else {
            out += '\n';
            out += tabs;
            out += "</";
            out += frame.node->GetName().GetString();
            out += '>';
            stack.pop_back();
            if (!stack.empty())
                tabs.pop_back();
        }
    }
}
