#pragma once

class cAnimation;
class cModelInstance;

// What an object draws (the materials implement it). Draw uses the world
// transform the object set just before.
class cDrawable
{
public:
    virtual ~cDrawable() = default;
    virtual cAnimation* GetAnimation() { return nullptr; }
    virtual cModelInstance* GetModelInstance() { return nullptr; }
    virtual void Draw() = 0;
};
