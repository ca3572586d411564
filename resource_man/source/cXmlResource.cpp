/*
 * Holds an XML file's parsed document only while loaded: Load parses the entry's bytes, Unload
 * frees the document, and the free functions reach the type's registry by name.
 */
#include "cXmlResource.h"

cResourceRegistry& XmlRegistry()
{
    return cXmlResource::Registry();
}

void SetXmlResource(cResourcePtr<cXmlResource>& handle, const cName& name)
{
    handle.Assign(XmlRegistry(), name);
}

void SetXmlResourceByName(cResourcePtr<cXmlResource>& handle, std::string_view name)
{
    SetXmlResource(handle, cName(name));
}

cXmlResource::cXmlResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cXmlResource::~cXmlResource() = default;

const cName& cXmlResource::TypeName() const
{
    static const cName type("xml");
    return type;
}

bool cXmlResource::Load()
{
    cMemoryStream data;
    // With no entry or no bytes, Load returns false and no document is set.
    if (!mEntry || !mEntry->ReadAll(data))
        return false;
    auto document = std::make_unique<cXmlDocument>();
    bool parsed = document->Load(data); // the reader reports what is wrong
    // The document is kept even when parsing fails, so callers get an empty root rather than null.
    mDocument = std::move(document);
    return parsed;
}

bool cXmlResource::Unload()
{
    mDocument.reset();
    return true;
}
