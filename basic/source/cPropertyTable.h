#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "PropertyBinding.h"
#include "cBoolFnAccessor.h"
#include "cFloatFnAccessor.h"
#include "cIntFnAccessor.h"
#include "cName.h"
#include "cPropertyAccessor.h"
#include "cSharedPtr.h"
#include "cTextFnAccessor.h"
#include "cTextValueAccessor.h"

// Named accessors, ordered by name id. Names without an entry reach one
// shared, read-only empty text, so writing an unknown name changes nothing.
// Adding a name that has an entry replaces its accessor. Handles keep their
// accessor alive after the table is gone.
class cPropertyTable
{
public:
    using Handle = cSharedPtr<cPropertyAccessor>;
    using Map = std::map<cName, Handle>;

    cPropertyTable();

    // The accessor stored under the name, else the shared default.
    Handle Get(const cName& name) const;
    bool Has(const cName& name) const { return mEntries.count(name) != 0; }
    const Handle& GetDefault() const { return mDefault; }
    // Entries in ascending name-id order.
    const Map& Entries() const { return mEntries; }
    size_t Size() const { return mEntries.size(); }

    // Inserts or replaces (an empty handle is ignored).
    void Add(const cName& name, Handle accessor);

    void AddInt(const cName& name, cIntFnAccessor::Getter getter, cIntFnAccessor::Setter setter)
    {
        Add(name, Handle(new cIntFnAccessor(std::move(getter), std::move(setter))));
    }
    void AddBool(const cName& name, cBoolFnAccessor::Getter getter, cBoolFnAccessor::Setter setter)
    {
        Add(name, Handle(new cBoolFnAccessor(std::move(getter), std::move(setter))));
    }
    void AddFloat(const cName& name, cFloatFnAccessor::Getter getter, cFloatFnAccessor::Setter setter)
    {
        Add(name, Handle(new cFloatFnAccessor(std::move(getter), std::move(setter))));
    }
    void AddStringFn(const cName& name, cTextFnAccessor::Getter getter, cTextFnAccessor::Setter setter)
    {
        Add(name, Handle(new cTextFnAccessor(std::move(getter), std::move(setter))));
    }
    // A text of a value kept by the table itself.
    void AddText(const cName& name) { Add(name, Handle(new cTextValueAccessor())); }

    // Owner-bound forms (see PropertyBinding.h for the accepted functions;
    // either may be nullptr).
    template <class O, class G, class S>
    void AddInt(const cName& name, O* owner, G getter, S setter)
    {
        AddInt(name, BindPropertyGetter<int32_t>(owner, getter), BindPropertySetter<int32_t>(owner, setter));
    }
    template <class O, class G, class S>
    void AddBool(const cName& name, O* owner, G getter, S setter)
    {
        AddBool(name, BindPropertyGetter<bool>(owner, getter), BindPropertySetter<bool>(owner, setter));
    }
    template <class O, class G, class S>
    void AddFloat(const cName& name, O* owner, G getter, S setter)
    {
        AddFloat(name, BindPropertyGetter<float>(owner, getter), BindPropertySetter<float>(owner, setter));
    }
    template <class O, class G, class S>
    void AddStringFn(const cName& name, O* owner, G getter, S setter)
    {
        AddStringFn(name, BindPropertyGetter<std::string>(owner, getter),
                    BindPropertySetter<std::string>(owner, setter));
    }
    // The text property of a scene object or material: the same accessor.
    template <class O, class G, class S>
    void AddString(const cName& name, O* owner, G getter, S setter)
    {
        AddStringFn(name, owner, getter, setter);
    }

private:
    Map mEntries;
    Handle mDefault;
};

void SetPropertyString(const cPropertyTable::Handle& accessor, const std::string& text);
std::string GetPropertyString(const cPropertyTable::Handle& accessor);
