#pragma once
#include <memory>
#include <string_view>

#include "cObjectDesc.h"
#include "cObjectPath.h"
#include "tRegisteredResource.h"

class cStream;
class cXmlNode;

// A scene description ("resource_scene"): a tree of object records read from
// a description file's "resource" element, or from its packed binary form.
// Described resources keep their tree for life; packed ones build it on
// Load and free it on Unload.
//
// Binary form (u32 and float little-endian, sections back to back): names,
// strings (each a u32 count of length-prefixed texts), then five pair
// tables of u32 count and 8-byte entries (resource references, resource
// properties, speeds, loops, text properties), then the u32 record count and
// 136-byte records; record 0 is the root. A record (offsets below): name,
// type and marker as name indexes; the local matrix (16 floats, row by row);
// the colour (r, g, b, a floats); flags; then [first, end) ranges into the
// resource properties, speeds, loops and text properties, and the range of
// its child records (children always follow their parent). Each resource
// property is (name, reference index), each reference (resource name, item
// name), a speed (animation name, float bits), a loop (animation name, 0 or
// 1), a text property (name, string index).
class cSceneResource : public tRegisteredResource<cSceneResource>
{
public:
    cSceneResource(const cName& name, cResourceEntry* entry);
    ~cSceneResource() override;

    // False (damage reported, no tree) when the packed data is damaged.
    bool Load() override;
    void Configure(cXmlNode& description) override;
    bool Unload() override;
    void CopyTo(cStream& target) override;
    const cName& TypeName() const override;

    // Null until configured or loaded.
    const cObjectDesc* GetRoot() const { return mRoot.get(); }
    // The first child of `start` (null: the root) named like the path's
    // first element, then on down the path; null when one is missing.
    const cObjectDesc* FindByPath(const cObjectPath& path, const cObjectDesc* start = nullptr) const;

    // Appends a record for the element to the parent's children.
    static void ReadElement(const cXmlNode& element, cObjectDesc& parent);
    static bool WriteBinary(cStream& stream, const cObjectDesc& root);
    // All or nothing: `root` is filled only when the whole form is sound;
    // otherwise `why` says what is wrong.
    static bool ReadBinary(cStream& stream, cObjectDesc& root, const char** why);

    // Deeper trees are refused when read back.
    static constexpr uint32_t kMaxDepth = 256;

    // The packed record.
    static constexpr uint32_t kRecordSize = 136;
    static constexpr uint32_t kRecordName = 0, kRecordType = 4, kRecordMarker = 8, kRecordMatrix = 12,
                              kRecordColour = 76, kRecordFlags = 92, kRecordProperties = 96, kRecordSpeeds = 104,
                              kRecordLoops = 112, kRecordTexts = 120, kRecordChildren = 128;

private:
    static void ReadElementAt(const cXmlNode& element, cObjectDesc& parent, uint32_t depth);

    std::unique_ptr<cObjectDesc> mRoot;
};

cResourceRegistry& SceneResourceRegistry();
void SetSceneResource(cResourcePtr<cSceneResource>& handle, const cName& name);
void SetSceneResourceByName(cResourcePtr<cSceneResource>& handle, std::string_view name);
