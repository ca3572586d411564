#pragma once

// What the main loop drives once per frame (the game implements it).
class cApplication
{
public:
    virtual bool IsDeviceReady() = 0;
    virtual ~cApplication() = default;
    // Frame time in seconds, already clamped to 0.5; false ends the loop.
    virtual bool Update(float frameTime) = 0;
    // While the application is inactive; always given 0.
    virtual void IdleUpdate(float frameTime) = 0;
    virtual void Render() = 0;
};
