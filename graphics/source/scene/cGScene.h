#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "GSceneRecords.h"
#include "GfxTypes.h"
#include "cMemoryStream.h"
#include "cResourceRegistry.h"
#include "cVector2.h"
#include "cVector4.h"

class cIndexBuffer;
class cTextureResource;
class cVertexBuffer;

// One exported 3-D scene: models with their vertex and index buffers,
// texture slots, collision shapes, object motions, skeletons and keys. The
// stream holds the file's data block unchanged; the records are decoded
// from it into typed tables.
//
// Loading trusts nothing: every count, offset, range and index is checked
// against the data before anything is built, and a file that fails a check
// leaves the scene empty with the reason given.
class cGScene : public cMemoryStream
{
public:
    static constexpr uint32_t kRecordSize[kGTableCount] = {96, 64, 56, 2,  4,  16, 8,  12, 16, 20,
                                                           16, 8,  24, 8, 12, 28, 56, 76, 8};

    cGScene();
    ~cGScene() override;
    cGScene(const cGScene&) = delete;
    cGScene& operator=(const cGScene&) = delete;

    // Builds the scene from a whole file. False, with `why` set and the scene
    // left empty, when the file is damaged.
    bool Load(const cMemoryStream& file, std::string& why);
    // Decodes and checks a file into the record tables only: no buffers,
    // no textures. False, with `why` set and the scene left empty, when the
    // file is damaged.
    bool Parse(const cMemoryStream& file, std::string& why);
    static bool Check(const cMemoryStream& file, std::string& why)
    {
        cGScene scene;
        return scene.Parse(file, why);
    }

    // The texture resource of that name, or null with a report.
    static cTextureResource* FindTexture(const cName& name);

    bool IsEmpty() const { return mNames.empty() && mModels.empty(); }

    const cGSceneModel* FindModel(const cName& name) const;
    const cGSceneMotion* FindMotion(const cName& name) const;
    const cGSceneShape* FindShape(const cName& name) const;

    // Name id of a scene name index; -1 for an index out of range.
    cName GetName(uint32_t index) const;
    uint32_t GetNameCount() const { return uint32_t(mNames.size()); }

    // The raw records of table k in the data block ([begin, end); null
    // before a load).
    const uint8_t* TableBegin(uint32_t k) const { return mTables[k].begin; }
    const uint8_t* TableEnd(uint32_t k) const { return mTables[k].end; }

    std::span<const cGSceneModel> Models() const { return mModels; }
    std::span<const cGSceneMotion> Motions() const { return mMotions; }
    std::span<const cGSceneShape> Shapes() const { return mShapes; }
    std::span<const uint16_t> ShapeIndices() const { return mShapeIndices; }
    std::span<const float> KeyTimes() const { return mKeyTimes; }
    std::span<const cGSceneSubset> Subsets() const { return mSubsets; }
    std::span<const cVector2> Keys2() const { return mKeys2; }
    std::span<const cVector3> Keys3() const { return mKeys3; }
    std::span<const cVector4> Keys4() const { return mKeys4; }
    std::span<const cGSceneAnimation> Animations() const { return mAnimations; }
    std::span<const cGSceneFrames> Frames() const { return mFrames; }
    std::span<const sGRange> ChannelRanges() const { return mChannelRanges; }
    std::span<const cGSceneSkin> Skins() const { return mSkins; }
    std::span<const sGRange> VertexKeys() const { return mVertexKeys; }
    std::span<const cGSceneVertexChannel> VertexChannels() const { return mVertexChannels; }
    std::span<const cGSceneSkeletalChannel> SkeletalChannels() const { return mSkeletalChannels; }
    std::span<const cGSceneBone> Bones() const { return mBones; }
    std::span<const cGSceneBoneOffset> BoneOffsets() const { return mBoneOffsets; }

    // A range of a table as a span (the range was checked at load).
    template <class T>
    static std::span<const T> Slice(std::span<const T> table, sGRange r)
    {
        return table.subspan(r.first, r.Count());
    }

    uint32_t GetTextureCount() const { return uint32_t(mTextures.size()); }
    // The texture resource of slot i; null for an empty slot.
    cTextureResource* GetTexture(uint32_t slot) const;
    uint32_t GetVertexBufferCount() const { return uint32_t(mVertexBuffers.size()); }
    uint32_t GetIndexBufferCount() const { return uint32_t(mIndexBuffers.size()); }
    cVertexBuffer* GetVertexBuffer(uint32_t i) const;
    cIndexBuffer* GetIndexBuffer(uint32_t i) const;

    // Byte offset and size of the element (usage, usage index) in one vertex
    // of buffer i; false when the buffer has no such element.
    bool FindElement(uint32_t buffer, uint8_t usage, uint8_t usageIndex, uint32_t& offset, uint32_t& size) const;

private:
    struct Table
    {
        const uint8_t* begin = nullptr;
        const uint8_t* end = nullptr;
    };
    struct BufferFormat
    {
        uint32_t fvf = 0;
        std::vector<plat::GfxVertexElement> elements; // without the end marker
    };
    class Parser;

    void Clear();

    Table mTables[kGTableCount];
    std::vector<cName> mNames;
    std::map<cName, const cGSceneModel*> mModelMap;
    std::map<cName, const cGSceneMotion*> mMotionMap;
    std::map<cName, const cGSceneShape*> mShapeMap;
    std::vector<cResourcePtr<cTextureResource>> mTextures;
    std::vector<std::unique_ptr<cVertexBuffer>> mVertexBuffers;
    std::vector<BufferFormat> mFormats;
    std::vector<std::unique_ptr<cIndexBuffer>> mIndexBuffers;

    std::vector<cGSceneModel> mModels;
    std::vector<cGSceneMotion> mMotions;
    std::vector<cGSceneShape> mShapes;
    std::vector<uint16_t> mShapeIndices;
    std::vector<float> mKeyTimes;
    std::vector<cGSceneSubset> mSubsets;
    std::vector<cVector2> mKeys2;
    std::vector<cVector3> mKeys3;
    std::vector<cVector4> mKeys4;
    std::vector<cGSceneAnimation> mAnimations;
    std::vector<cGSceneFrames> mFrames;
    std::vector<sGRange> mChannelRanges;
    std::vector<cGSceneSkin> mSkins;
    std::vector<sGRange> mVertexKeys;
    std::vector<cGSceneVertexChannel> mVertexChannels;
    std::vector<cGSceneSkeletalChannel> mSkeletalChannels;
    std::vector<cGSceneBone> mBones;
    std::vector<cGSceneBoneOffset> mBoneOffsets;
};
