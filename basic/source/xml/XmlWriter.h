#pragma once
#include <string>
#include <string_view>

#include "cXmlNode.h"

// Deepest indentation in tabs below the given indent; deeper elements line
// up with it.
constexpr size_t kMaxXmlIndent = 64;

// Appends `node` as indented XML: one tab more per level, a line feed
// before each child, "/>" for an element without children and text, no line
// end after the element. Attribute values are escaped so that the reader
// gives them back unchanged; element text is written as it is.
void AppendXmlElement(std::string& out, const cXmlNode& node, const std::string& indent);

// An attribute value as the writer puts it between its double quotes:
// "&" and the double quote become entities, and a bracket doubled in the
// value is split so the reader does not take it for a raw-run marker.
std::string EscapeXmlAttribute(std::string_view value);
