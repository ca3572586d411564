#pragma once
#include <cstdint>
#include <utility>

// Counted handle with a separately allocated, non-atomic count: a handle and
// its copies belong to one thread at a time. The last release deletes the
// object through its virtual destructor.
template <class T>
class cSharedPtr
{
public:
    cSharedPtr() = default;
    explicit cSharedPtr(T* object) { Hold(object); }
    cSharedPtr(const cSharedPtr& other) { Share(other.mObject, other.mCount); }
    template <class U>
    cSharedPtr(const cSharedPtr<U>& other) { Share(other.mObject, other.mCount); }
    cSharedPtr(cSharedPtr&& other) noexcept
        : mObject(std::exchange(other.mObject, nullptr)), mCount(std::exchange(other.mCount, nullptr))
    {
    }
    ~cSharedPtr() { Release(); }

    cSharedPtr& operator=(const cSharedPtr& other)
    {
        Assign(other);
        return *this;
    }
    cSharedPtr& operator=(cSharedPtr&& other) noexcept
    {
        if (this != &other) {
            Release();
            mObject = std::exchange(other.mObject, nullptr);
            mCount = std::exchange(other.mCount, nullptr);
        }
        return *this;
    }

    // Releases what was held, then holds the object with a new count of 1.
    // Resetting to the object already held keeps it alive.
    void Reset(T* object = nullptr)
    {
        if (object && object == mObject)
            return;
        Release();
        Hold(object);
    }

    // Shares the other handle's object. Self-assignment (or assigning a copy
    // of the same object) never frees it: the new share is taken first.
    template <class U>
    void Assign(const cSharedPtr<U>& other)
    {
        T* object = other.mObject;
        int32_t* count = other.mCount;
        if (count)
            ++*count;
        Release();
        mObject = object;
        mCount = count;
    }

    void Release()
    {
        if (!mCount)
            return;
        if (--*mCount <= 0) {
            delete mObject;
            delete mCount;
        }
        mObject = nullptr;
        mCount = nullptr;
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool IsEmpty() const { return mObject == nullptr && mCount == nullptr; }
    int32_t UseCount() const { return mCount ? *mCount : 0; }

    friend bool operator==(const cSharedPtr& a, const cSharedPtr& b) { return a.mObject == b.mObject; }

private:
    template <class U>
    friend class cSharedPtr;

    void Hold(T* object)
    {
        mObject = object;
        mCount = object ? new int32_t(1) : nullptr;
    }
    void Share(T* object, int32_t* count)
    {
        mObject = object;
        mCount = count;
        if (mCount)
            ++*mCount;
    }

    T* mObject = nullptr;
    int32_t* mCount = nullptr;
};

template <class T, class... Args>
cSharedPtr<T> MakeShared(Args&&... args)
{
    return cSharedPtr<T>(new T(std::forward<Args>(args)...));
}
