#pragma once
#include <memory>
#include <string_view>

#include "tRegisteredResource.h"
#include "cXmlDocument.h"

// An XML file ("xml"), parsed while in use.
class cXmlResource : public tRegisteredResource<cXmlResource>
{
public:
    cXmlResource(const cName& name, cResourceEntry* entry);
    ~cXmlResource() override;

    // False when there is no data or it is not well-formed XML (the
    // document then holds an empty root).
    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    // Null while unloaded or when there was no data.
    cXmlDocument* GetDocument() const { return mDocument.get(); }

private:
    std::unique_ptr<cXmlDocument> mDocument;
};

cResourceRegistry& XmlRegistry();
void SetXmlResource(cResourcePtr<cXmlResource>& handle, const cName& name);
void SetXmlResourceByName(cResourcePtr<cXmlResource>& handle, std::string_view name);
