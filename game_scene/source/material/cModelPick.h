#pragma once
#include "cPickModel.h"

class cModelInstance;

// A model instance as picking sees it: the model's box, its vertices (the
// instance's own copy when it animates them) and its index range.
class cModelPick : public cPickModel
{
public:
    explicit cModelPick(cModelInstance& model) : mModel(model) {}

    cBox GetBoundingBox() const override;
    bool LockVertices(const uint8_t*& data, uint32_t& stride, uint32_t& count) override;
    void UnlockVertices() override;
    bool LockIndices(const uint16_t*& data, uint32_t& count) override;
    void UnlockIndices() override;

private:
    cModelInstance& mModel;
};
