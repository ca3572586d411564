#pragma once
#include <list>

// Base of every engine service. Each instance is listed in one registry that
// destroys the survivors at exit, newest first.
class cSingleton
{
public:
    cSingleton();
    virtual ~cSingleton();
    cSingleton(const cSingleton&) = delete;
    cSingleton& operator=(const cSingleton&) = delete;

    virtual const char* GetClassName() const = 0;
    // Runs once, right after the getter published the new instance.
    virtual void OnCreate() {}

    // Moves `second` just in front of `first`, so `first` is destroyed
    // before it (to the back when `first` is not registered).
    static void SetDestroyOrder(cSingleton* first, cSingleton* second);

    // Registry order, oldest first (for tests and diagnostics).
    static std::list<cSingleton*> RegisteredSingletons();
    // Destroys every registered singleton, newest first. Runs at exit; may be
    // called earlier by a program that must control the moment.
    static void DestroyAll();
};

// Per-class getter: the instance is created on first use and stays until
// the registry (or an explicit delete) destroys it; it is not created again.
template <class T>
class tSingleton : public cSingleton
{
public:
    static T* Instance()
    {
        if (sInstance)
            return sInstance;
        T* p = new T;
        sInstance = p;
        p->OnCreate();
        sAlive = true;
        return p;
    }
    static bool IsAlive() { return sAlive; }
    // The instance pointer without creating it (null before first use).
    static T* Existing() { return sAlive ? sInstance : nullptr; }

protected:
    tSingleton() = default;
    ~tSingleton() override { sAlive = false; }

private:
    static inline T* sInstance = nullptr;
    static inline bool sAlive = false;
};
