/*
 * Manages a "geffect" resource. Its technique and shader name pairs come from the XML description
 * through Configure, or else from the data file through ReadEntries. Load builds a new cEffect
 * from those pairs and replaces the old one. WriteEntries writes the same file format with each
 * name stored once, and CopyTo uses it for either the configured entries or those re-read from the
 * data file. The resource owns the effect and deletes it on Unload, on reload and on destruction.
 */
#include "cEffectResource.h"

#include <map>

#include "ErrorReport.h"
#include "GraphicsReportSites.h"
#include "StreamUtils.h"
#include "cResourceManager.h"
#include "cXmlNode.h"

cEffectResource::cEffectResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cEffectResource::~cEffectResource()
{
    delete mEffect;
}

const cName& cEffectResource::TypeName() const
{
    static const cName type("geffect");
    return type;
}

void cEffectResource::Configure(cXmlNode& description)
{
    static const cName tech("tech"), shader("shader");
    auto value = [](cXmlNode& node, const cName& attribute) {
        cXmlNode* a = node.FindAttribute(attribute);
        // A missing attribute yields the name with id -1 instead of skipping the child, so every
        // child element makes an entry.
        return a ? cName(a->GetText()) : cName::FromId(-1);
    };
    for (cXmlNode* child = description.GetFirstChild(); child; child = child->GetNext())
        mEntries.emplace_back(value(*child, tech), value(*child, shader));
}

bool cEffectResource::ReadEntries(cStream& stream, std::vector<cEffect::Entry>& out, const char** why)
{
    *why = nullptr;
    std::vector<cName> names;
    if (!ReadNameVector(stream, names)) {
        *why = "name list runs past the data";
        return false;
    }
    uint32_t count = 0;
    if (!ReadValue(stream, count)) {
        *why = "entry count missing";
        return false;
    }
    // Each entry is two u32 indexes, 8 bytes, so a count that cannot fit in what remains is
    // rejected before reserve. The 64-bit multiply keeps a count like 0x40000000 from wrapping to
    // 0.
    if (uint64_t(count) * 8 > stream.Remaining()) {
        *why = "entry count runs past the data";
        return false;
    }
    std::vector<cEffect::Entry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t t = 0, s = 0;
        // The check above already ensured 8 * count bytes remain, so these reads are not checked
        // one by one.
        ReadValue(stream, t);
        ReadValue(stream, s);
        // One bad index fails the whole read.
        if (t >= names.size() || s >= names.size()) {
            *why = "name index beyond the name list";
            return false;
        }
        entries.emplace_back(names[t], names[s]);
    }
    // Entries are appended only once all are valid, so out is untouched on failure.
    out.insert(out.end(), entries.begin(), entries.end());
    return true;
}

bool cEffectResource::WriteEntries(cStream& stream, const std::vector<cEffect::Entry>& entries)
{
    std::vector<cName> names;
    std::map<cName, uint32_t> index;
    auto add = [&](const cName& n) {
        // emplace inserts only the first time a name is seen: entries (a,x),(b,x) give names
        // [a,x,b] and pairs (0,1),(2,1).
        auto [it, fresh] = index.emplace(n, uint32_t(names.size()));
        if (fresh)
            names.push_back(n);
        return it->second;
    };
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (const cEffect::Entry& e : entries) {
        const uint32_t t = add(e.first);
        const uint32_t s = add(e.second);
        pairs.emplace_back(t, s);
    }
    // Each write runs only while ok holds, so writing stops at the first failure.
    bool ok = WriteValue(stream, uint32_t(names.size()));
    for (const cName& n : names)
        ok = ok && WriteString(stream, n.GetString());
    ok = ok && WriteValue(stream, uint32_t(pairs.size()));
    for (auto [t, s] : pairs)
        ok = ok && WriteValue(stream, t) && WriteValue(stream, s);
    return ok;
}

bool cEffectResource::Load()
{
    cMemoryStream bytes;
    // The data file is read only when the description gave no entries. A damaged file leaves
    // mEntries empty, and the effect below is still built, with no techniques.
    if (mEntries.empty() && mEntry && mEntry->ReadAll(bytes)) {
        const char* why = nullptr;
        if (!ReadEntries(bytes, mEntries, &why)) {
            ENGINE_REPORT(REPORT_ERROR, kSiteEffectDamaged,
                "Effect %s is damaged (%s): no techniques\n", mName.c_str(), why);
        }
    }
    // The new effect is built before the old one is deleted.
    auto* effect = new cEffect(mEntries);
    delete mEffect;
    mEffect = effect;
    return true;
}

bool cEffectResource::Unload()
{
    delete mEffect;
    mEffect = nullptr;
    return true;
}

void cEffectResource::CopyTo(cStream& target)
{
    if (!mEntries.empty()) {
        WriteEntries(target, mEntries);
        return;
    }
    // Not loaded yet: the data file's entries, so a pack never loses them.
    cMemoryStream bytes;
    std::vector<cEffect::Entry> entries;
    const char* why = nullptr;
    // A missing entry or an unreadable file falls through and writes an empty entry list. Only
    // data that reads but does not parse is copied unchanged.
    if (mEntry && mEntry->ReadAll(bytes) && !ReadEntries(bytes, entries, &why)) {
        cResource::CopyTo(target); // damaged: passed on as it is
        return;
    }
    WriteEntries(target, entries);
}

cResourceRegistry& EffectRegistry()
{
    return cEffectResource::Registry();
}

void SetEffectByName(cResourcePtr<cEffectResource>& handle, const cName& name)
{
    // Called only so the manager exists before the registry is used.
    cResourceManager::Instance();
    handle.Assign(EffectRegistry(), name);
}

void RegisterEffectResourceTypes()
{
    cEffectResource::OfferType("geffect");
}
