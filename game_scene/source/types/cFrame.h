#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cBox.h"
#include "cGameObject.h"

class cModelDrawable;
class cTextObject;
class cVertexBuffer;

// "frame": a nine-patch box from the first texture of its model, cut by
// four border widths, sized around a localised text shown by its child
// "text". Edges and middle are stretched, or in pattern mode repeated in
// whole tiles (the frame grows to whole tiles).
class cFrame : public cGameObject
{
public:
    cFrame(const cName& name, cGameObject* parent);
    ~cFrame() override;

    void OnLoaded() override;
    const cName& TypeName() const override;
    void Render() override;

    void SetSize(float width, float height);
    void SetAlignment(const std::string& alignment);
    void SetText(const std::string& key);
    void SetModel(const cResourceRef& ref);

    float GetWidth() const { return mSize[0]; }
    float GetHeight() const { return mSize[1]; }
    const cBox& GetFrameBox() const { return mFrameBox; }
    // x, y, z, u, v per vertex, four per quad.
    const std::vector<float>& GetVertices() const { return mVertices; }
    cTextObject* GetTextChild() const { return mText; }

    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    void Rebuild(float w, float h);

    std::unique_ptr<cModelDrawable> mModel;
    int32_t mLeft = 0, mRight = 0, mTop = 0, mBottom = 0;
    std::unique_ptr<cVertexBuffer> mBuffer;
    cTextObject* mText = nullptr;
    float mSize[2] = {0.0f, 0.0f};
    std::string mAlignment;
    std::vector<float> mVertices;
    cBox mFrameBox;
    cVector3 mTextOffset{0.0f, 0.0f, 0.0f};
    int32_t mMaxSize = 1024;
    bool mPattern = false;
};
