/*
 * Unit tests for two handle types: the counted owner cSharedPtr, and the member or function
 * callbacks made by MakeCallback and MakeFunctionCallback. Each Tracked object bumps an outside
 * counter when it is destroyed, so the pointer tests read from that counter when an owned object
 * was deleted and how many times. The callback tests use a class with two polymorphic bases. They
 * check that a method of the second base runs on the right subobject and that equality compares
 * both the object and the method.
 */
#include <gtest/gtest.h>

#include "cCallback.h"
#include "cSharedPtr.h"

namespace {

struct Tracked
{
    explicit Tracked(int* counter) : deaths(counter) {}
    // Virtual, so deleting a DerivedTracked through a cSharedPtr<Tracked> is well defined and
    // still counts the death.
    virtual ~Tracked() { ++*deaths; }
    int* deaths;
};

struct DerivedTracked : Tracked
{
    using Tracked::Tracked;
};

} // namespace

TEST(SharedPtr, CopiesShareOneCount)
{
    int deaths = 0;
    cSharedPtr<Tracked> a(new Tracked(&deaths));
    cSharedPtr<Tracked> b;
    b.Assign(a);
    EXPECT_EQ(a.UseCount(), 2);
    a.Release();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(b.UseCount(), 1);
    b.Release();
    EXPECT_EQ(deaths, 1);
    b.Release(); // empty: nothing happens
    EXPECT_EQ(deaths, 1);
}

TEST(SharedPtr, ResetToNullDeletesAndEmpties)
{
    int deaths = 0;
    cSharedPtr<Tracked> a(new Tracked(&deaths));
    a.Reset(nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.UseCount(), 0);
    cSharedPtr<Tracked> null(nullptr);
    EXPECT_TRUE(null.IsEmpty());
}

TEST(SharedPtr, SelfAssignAndResetKeepTheObject)
{
    int deaths = 0;
    cSharedPtr<Tracked> a(new Tracked(&deaths));
    Tracked* raw = a.Get();
    a.Assign(a);
    const cSharedPtr<Tracked>& same = a;
    // Assigning through a const reference to itself must neither drop the count to zero nor delete
    // the object.
    a = same;
    // Resetting to the pointer it already owns keeps the object; deleting it first would leave a
    // dangling pointer.
    a.Reset(raw);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(a.Get(), raw);
    EXPECT_EQ(a.UseCount(), 1);
}

TEST(SharedPtr, ReplacingReleasesTheOldFirst)
{
    int deaths = 0;
    cSharedPtr<Tracked> a(new Tracked(&deaths));
    a.Reset(new Tracked(&deaths));
    EXPECT_EQ(deaths, 1);
    cSharedPtr<Tracked> d(new DerivedTracked(&deaths)); // converts to the base
    cSharedPtr<Tracked> moved(std::move(d));
    EXPECT_TRUE(d.IsEmpty());
    // Here a gives up its second Tracked, so deaths goes from 1 to 2, and the derived object is
    // now held by both moved and a.
    a = moved;
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(moved.UseCount(), 2);
}

namespace {

struct FirstBase
{
    virtual ~FirstBase() = default;
    int padding[4] = {1, 2, 3, 4};
};

struct SecondBase
{
    virtual ~SecondBase() = default;
    int value = 0;
    int Add(int x)
    {
        value += x;
        return value;
    }
};

struct Both : FirstBase, SecondBase
{
    // With x = 3 and padding[0] = 1 this returns 7, the value checked below.
    int Twice(int x) { return 2 * x + padding[0]; }
};

} // namespace

TEST(Callback, MethodOfASecondBaseIsReached)
{
    Both obj;
    auto cb = MakeCallback(&obj, &SecondBase::Add);
    EXPECT_EQ(cb->Invoke(5), 5);
    EXPECT_EQ((*cb)(2), 7);
    EXPECT_EQ(obj.value, 7);
    // The stored object is the SecondBase subobject, which is placed after FirstBase, so its
    // address differs from that of obj.
    EXPECT_EQ(cb->GetObject(), static_cast<SecondBase*>(&obj));
    EXPECT_NE(cb->GetObject(), static_cast<void*>(&obj));
}

TEST(Callback, EqualityNeedsObjectAndMethod)
{
    Both one, two;
    auto a = MakeCallback(&one, &Both::Twice);
    auto b = MakeCallback(&one, &Both::Twice);
    auto c = MakeCallback(&two, &Both::Twice);
    auto d = MakeCallback(&one, &SecondBase::Add);
    EXPECT_TRUE(a->Equals(*b));
    EXPECT_FALSE(a->Equals(*c));
    EXPECT_FALSE(a->Equals(*d));
    EXPECT_EQ(a->Invoke(3), 7);

    int hits = 0;
    auto f = MakeFunctionCallback<void(int)>([&hits](int n) { hits += n; });
    auto g = MakeFunctionCallback<void(int)>([&hits](int n) { hits += n; });
    f->Invoke(4);
    EXPECT_EQ(hits, 4);
    EXPECT_TRUE(f->Equals(*f));
    // Two lambdas with the same body are still different callbacks; a function callback equals
    // only itself.
    EXPECT_FALSE(f->Equals(*g));
}
