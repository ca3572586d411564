#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// An interned text: a 32-bit id standing for one text of the process-wide
// name table. Names compare, hash and order by id; 0 is the unset name and
// reads back as "".
class cName
{
public:
    cName() = default;
    cName(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }
    cName(const std::string& text) { Assign(text); }
    cName(std::string_view text) { Assign(text); }

    void Assign(std::string_view text);
    const std::string& GetString() const;
    const char* c_str() const { return GetString().c_str(); }

    int32_t GetId() const { return mId; }
    bool IsEmpty() const { return mId == 0; }
    static cName FromId(int32_t id)
    {
        cName n;
        n.mId = id;
        return n;
    }

    friend bool operator==(const cName& a, const cName& b) { return a.mId == b.mId; }
    friend auto operator<=>(const cName& a, const cName& b) { return a.mId <=> b.mId; }

private:
    int32_t mId = 0;
};

template <>
struct std::hash<cName>
{
    size_t operator()(const cName& n) const noexcept { return std::hash<int32_t>{}(n.GetId()); }
};
