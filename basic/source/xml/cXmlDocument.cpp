/*
 * Holds one root cXmlNode, fills it by parsing a stream with cXmlLoader and writes it back through
 * AppendXmlElement. Load keeps the loader's error text for GetLastError.
 */
#include "cXmlDocument.h"

#include "EngineNames.h"
#include "XmlWriter.h"
#include "cMemoryStream.h"
#include "cXmlLoader.h"

cXmlDocument::cXmlDocument() : mRoot(kNameDefault.Get()) {}

cXmlDocument::cXmlDocument(const cName& rootName) : mRoot(rootName) {}

cXmlDocument::cXmlDocument(cStream& stream) : mRoot(kNameDefault.Get())
{
    Load(stream);
}

bool cXmlDocument::Load(cStream& stream)
{
    // The whole source stream is copied into memory before parsing.
    cMemoryStream memory(stream);
    cXmlLoader loader(memory);
    bool ok = loader.Parse(mRoot);
    // Copied on success too, where the loader's message is empty.
    mLastError = loader.GetError();
    return ok;
}

bool cXmlDocument::Save(cStream& stream) const
{
    static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    static_assert(sizeof(kDeclaration) - 1 == 39);
    // Cutting to 0 first means a shorter document leaves no tail of an older one.
    stream.SetSize(0);
    stream.Seek(0, cStream::Begin);
    std::string text(kDeclaration);
    AppendXmlElement(text, mRoot, std::string());
    return stream.Write(text.data(), static_cast<uint32_t>(text.size())) == text.size();
}

void cXmlDocument::Reset(const cName& rootName)
{
    mRoot.Clear();
    mRoot.SetName(rootName);
}
