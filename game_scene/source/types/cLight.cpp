/*
 * Keeps one light description that is filled with defaults at construction and exposed field by
 * field through the property table: colors as four-float arrays, scalars as floats and the type as
 * a word. During render collection, if the incoming context has a light set, the description is
 * added to it and positioned from the world matrix, and the children are then collected.
 */
#include "cLight.h"

#include <new>

#include "ObjectTypeNames.h"
#include "PropertyKinds.h"
#include "cRenderContext.h"

namespace {
// Getter and setter both capture the raw array pointer, so the property reads and writes the
// description's storage directly; the array must outlive the table entry.
void AddColorArray(cPropertyTable& table, const cName& name, float* rgba)
{
    PropertyKinds::AddColor(
        table, name, [rgba](cColor& c) { c = {rgba[0], rgba[1], rgba[2], rgba[3]}; },
        [rgba](const cColor& c) {
            rgba[0] = c.r;
            rgba[1] = c.g;
            rgba[2] = c.b;
            rgba[3] = c.a;
        });
}

void AddFloatField(cPropertyTable& table, const cName& name, float* field)
{
    table.AddFloat(name, [field](float& v) { v = *field; }, [field](const float& v) { *field = v; });
}
} // namespace

cLight::cLight(const cName& name, cGameObject* parent) : cGameObject(name, parent)
{
    mDesc.type = 0;
    // The defaults are type 0 ("point"), dim grey ambient, and white diffuse and specular, all
    // with zero alpha.
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 0.0f}, white[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    std::copy(ambient, ambient + 4, mDesc.ambient);
    std::copy(white, white + 4, mDesc.diffuse);
    std::copy(white, white + 4, mDesc.specular);
    mDesc.range = 1000.0f;
    mDesc.falloff = 1.0f;
    mDesc.attenuation0 = mDesc.attenuation1 = mDesc.attenuation2 = 0.05f;
    mDesc.theta = 0.45f;
    mDesc.phi = 0.85f;

    static const cName lightType("light_type"), diffuse("diffuse"), ambientName("ambient"), specular("specular"),
        range("range"), falloff("falloff"), att0("att0"), att1("att1"), att2("att2"), theta("theta"), phi("phi");
    cPropertyTable& table = GetProperties();
    // An unknown word leaves the type as it was; the match is case-sensitive, so "Spot" changes
    // nothing.
    PropertyKinds::AddText(table, lightType, [this](const std::string& word) {
        if (word == "point")
            mDesc.type = 0;
        else if (word == "spot")
            mDesc.type = 1;
        else if (word == "directional")
            mDesc.type = 2;
    });
    AddColorArray(table, diffuse, mDesc.diffuse);
    AddColorArray(table, ambientName, mDesc.ambient);
    AddColorArray(table, specular, mDesc.specular);
    AddFloatField(table, range, &mDesc.range);
    AddFloatField(table, falloff, &mDesc.falloff);
    AddFloatField(table, att0, &mDesc.attenuation0);
    AddFloatField(table, att1, &mDesc.attenuation1);
    AddFloatField(table, att2, &mDesc.attenuation2);
    AddFloatField(table, theta, &mDesc.theta);
    AddFloatField(table, phi, &mDesc.phi);
}

const cName& cLight::TypeName() const
{
    return TypeNameLight();
}

void cLight::CollectRender(RenderList& list, cRenderContext*& context)
{
    // Without a light set in the context, the light adds nothing, but its children are still
    // collected.
    if (context && context->lights) {
        const int32_t index = context->lights->AddLight(mDesc);
        context->lights->SetLightPosition(index, GetWorld());
    }
    cGameObject::CollectRender(list, context);
}

cGameObject* cLight::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cLight(name, parent);
}
