// The XML reader over arbitrary bytes; whatever it builds can be written.
// The same bytes as an attribute value must read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cMemoryStream.h"
#include "cXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        cMemoryStream input(data, static_cast<uint32_t>(size));
        cXmlDocument doc;
        doc.Load(input);
        cMemoryStream out;
        doc.Save(out);
    }
    {
        std::string value(reinterpret_cast<const char*>(data), size);
        cXmlDocument doc("r");
        doc.GetRoot().AddAttribute("v", value);
        cMemoryStream out;
        doc.Save(out);
        cXmlDocument back;
        if (!back.Load(out) || GetXmlAttribute(back.GetRoot(), "v", "") != value)
            std::abort();
    }
    return 0;
}
