#pragma once
#include <functional>
#include <string>

#include "cColorAccessor.h"
#include "cNameAccessor.h"
#include "cPropertyTable.h"
#include "cResourceRefAccessor.h"
#include "cTextKeyAccessor.h"
#include "cWideTextAccessor.h"

// The property kinds that materials and widgets register on their owner
// object: bool, colour, text, wide text, text key, name and resource
// reference, each bound to a field or to setter (and getter) functions. A
// missing getter reads as the kind's "none"; a missing setter ignores writes.
namespace PropertyKinds {

inline void AddBoolField(cPropertyTable& table, const cName& name, bool* field)
{
    table.AddBool(name, [field](bool& v) { v = *field; }, [field](const bool& v) { *field = v; });
}

inline void AddColorField(cPropertyTable& table, const cName& name, cColor* field)
{
    table.Add(name, cPropertyTable::Handle(new cColorAccessor([field](cColor& v) { v = *field; },
                                                              [field](const cColor& v) { *field = v; })));
}

inline void AddColor(cPropertyTable& table, const cName& name, cColorAccessor::Getter getter,
                     cColorAccessor::Setter setter)
{
    table.Add(name, cPropertyTable::Handle(new cColorAccessor(std::move(getter), std::move(setter))));
}

inline void AddText(cPropertyTable& table, const cName& name, std::function<void(const std::string&)> setter,
                    std::function<void(std::string&)> getter = nullptr)
{
    table.AddStringFn(name, std::move(getter), std::move(setter));
}

inline void AddWideText(cPropertyTable& table, const cName& name, cWideTextAccessor::Setter setter,
                        cWideTextAccessor::Getter getter = nullptr)
{
    table.Add(name, cPropertyTable::Handle(new cWideTextAccessor(std::move(getter), std::move(setter))));
}

inline void AddTextKey(cPropertyTable& table, const cName& name, cTextKeyAccessor::Setter setter,
                       cTextKeyAccessor::Getter getter = nullptr)
{
    table.Add(name, cPropertyTable::Handle(new cTextKeyAccessor(std::move(getter), std::move(setter))));
}

inline void AddName(cPropertyTable& table, const cName& name, cNameAccessor::Setter setter,
                    cNameAccessor::Getter getter = nullptr)
{
    table.Add(name, cPropertyTable::Handle(new cNameAccessor(std::move(getter), std::move(setter))));
}

inline void AddResourceRef(cPropertyTable& table, const cName& name, cResourceRefAccessor::Setter setter,
                           cResourceRefAccessor::Getter getter = nullptr)
{
    table.Add(name, cPropertyTable::Handle(new cResourceRefAccessor(std::move(getter), std::move(setter))));
}

} // namespace PropertyKinds
