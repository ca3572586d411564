#pragma once
#include <cstdint>

#include "cBox.h"
#include "cMatrix4.h"
#include "cName.h"
#include "cQuaternion.h"
#include "cVector3.h"

class cGScene;

// The records of a binary 3-D scene, decoded from the file's nineteen
// tables. Every range and index in them was checked against its table when
// the scene loaded, so users may index without checking again.

// First and end (exclusive) index into one table.
struct sGRange
{
    uint32_t first = 0;
    uint32_t end = 0;
    uint32_t Count() const { return end - first; }
    bool Empty() const { return end == first; }
};

enum eGSceneTable : uint32_t
{
    kGTableModels = 0,
    kGTableMotions,
    kGTableShapes,
    kGTableShapeIndices,
    kGTableKeyTimes,
    kGTableSubsets,
    kGTableKeys2,
    kGTableKeys3,
    kGTableKeys4,
    kGTableAnimations,
    kGTableFrames,
    kGTableChannelRanges,
    kGTableSkins,
    kGTableVertexKeys,
    kGTableVertexChannels,
    kGTableSkeletalChannels,
    kGTableBones,
    kGTableBoneOffsets,
    kGTableSpare,
    kGTableCount
};

// Animation kinds of a model.
enum : uint32_t
{
    kGAnimVertex = 1,
    kGAnimFrames = 2,
    kGAnimSkinned = 3,
};

struct cGSceneModel // table 0
{
    cGScene* scene = nullptr;
    cName name;
    cBox box;
    sGRange subsets;        // table 5
    uint32_t animKind = 0;  // kGAnim*, others none
    uint32_t kindIndex = 0; // table 11, 10 or 12 record by kind
    sGRange animations;     // table 9
    sGRange keyTimes;       // table 4
    uint32_t vertexBuffer = 0;
    sGRange vertices;
    uint32_t indexBuffer = 0;
    sGRange indices;
};

struct cGSceneMotion // table 1
{
    cGScene* scene = nullptr;
    cName name;
    sGRange keyTimes;     // table 4
    sGRange scaleKeys;    // table 7
    sGRange rotationKeys; // table 8
    sGRange positionKeys; // table 7
    sGRange colourKeys;   // table 8
    sGRange animations;   // table 9
};

struct cGSceneShape // table 2
{
    cGScene* scene = nullptr;
    cName name;
    uint32_t kind = 0; // 0 box only, 1 triangle list, 2 indexed triangles
    cBox box;
    sGRange vertices; // table 7
    sGRange indices;  // table 3, each below the vertex range's count
};

struct cGSceneSubset // table 5
{
    uint32_t startIndex = 0;
    uint32_t triangles = 0;
    sGRange textures; // texture slots of the scene
};

struct cGSceneAnimation // table 9
{
    cName name;
    uint32_t nameIndex = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;
    float length = 0.0f; // default play length, seconds
    uint32_t flags = 0;  // kGAnimStep: no interpolation between keys
};
constexpr uint32_t kGAnimStep = 2;

struct cGSceneFrames // table 10
{
    float uStep = 0.0f;
    float vStep = 0.0f;
    uint32_t frameCount = 0;
    uint32_t columns = 1; // never 0
};

struct cGSceneSkin // table 12
{
    sGRange boneOffsets; // table 17
    sGRange roots;       // table 16
    sGRange channels;    // table 15
};

struct cGSceneVertexChannel // table 14
{
    uint8_t kind = 0; // 1: two floats per vertex (table 6), 2: three (table 7)
    uint8_t usage = 0;
    uint16_t usageIndex = 0;
    uint32_t firstKey = 0; // table 13 record of the model's first key
};

struct cGSceneSkeletalChannel // table 15
{
    uint32_t boneKey = 0;
    sGRange scaleKeys;    // table 7
    sGRange rotationKeys; // table 8
    sGRange positionKeys; // table 7
};

struct cGSceneBone // table 16
{
    uint32_t boneKey = 0;
    uint32_t paletteIndex = 0;
    cVector3 scale;
    cQuaternion rotation;
    cVector3 position;
    sGRange children; // table 16
};

struct cGSceneBoneOffset // table 17
{
    cName name;
    uint32_t nameIndex = 0;
    cMatrix4 offset;
};
