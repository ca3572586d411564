/*
 * Registers four image texture kinds, each with a type name, a creator and up to four file
 * extensions, unused slots null. Each creator is a template instance whose index selects its own
 * entry in Kinds, so the resource it makes reports that entry's type name.
 */
#include "cImageTextureResource.h"

namespace {

template <int K>
cResource* CreateKind(const cName& name, cResourceEntry* entry);

} // namespace

cImageTextureResource::cImageTextureResource(const cName& name, cResourceEntry* entry, const cName& type)
    : cTextureResource(name, entry), mType(type)
{
}

const std::vector<cImageTextureResource::Kind>& cImageTextureResource::Kinds()
{
    // Built once, on first use. The order of the entries must match the template indices 0 to 3
    // given to CreateKind.
    static const std::vector<Kind> kinds = {
        {cName("texture"), &CreateKind<0>, {"bmp", "jpg", "tga", "png"}},
        {cName("dds_texture"), &CreateKind<1>, {"dds", nullptr, nullptr, nullptr}},
        {cName("pvr_texture"), &CreateKind<2>, {"pvr", nullptr, nullptr, nullptr}},
        {cName("atc_texture"), &CreateKind<3>, {"atc", nullptr, nullptr, nullptr}},
    };
    return kinds;
}

namespace {

template <int K>
cResource* CreateKind(const cName& name, cResourceEntry* entry)
{
    return new cImageTextureResource(name, entry, cImageTextureResource::Kinds()[K].type);
}

} // namespace
