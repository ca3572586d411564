/*
 * Mounts either a folder tree or a pack file. For a folder it creates one resource per recognized
 * file or description; for a pack it checks the whole record table before making any resource.
 * Packed resources read through windows of one shared stream guarded by one lock, both owned by a
 * shared cPackFile that each packed entry also holds. The destructor frees unheld resources and
 * hands held ones to the manager as orphans. WritePack mirrors OpenPack's layout: magic, name
 * table, record count, 16-byte records, then the blobs.
 */
#include "cResourcesContainer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "EngineNames.h"
#include "ErrorReport.h"
#include "LogPath.h"
#include "ResourceFolders.h"
#include "ResourceReportSites.h"
#include "StreamUtils.h"
#include "StringUtils.h"
#include "cBlockArray.h"
#include "cFileEntry.h"
#include "cPackedEntry.h"
#include "cResourceManager.h"
#include "cXmlDocument.h"

namespace {

// Window offsets and sizes are signed 32-bit.
constexpr uint64_t kMaxPackBytes = 0x7FFFFFFF;

// Field numbers within a 16-byte pack record: the blob's file offset, its byte count, and the
// name-table indexes of the type and of the resource name.
enum { kRecordOffset = 0, kRecordSize = 1, kRecordType = 2, kRecordName = 3 };

// "a\b\.svn" gives ".svn", and a path without a backslash comes back whole.
std::string LastComponent(const std::string& path)
{
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Shared by the container and every packed entry, so the file and its lock outlive the container
// while an orphaned packed resource can still read.
struct cPackFile
{
    cPackFile(cStream* s, cCriticalSection* l) : stream(s), lock(l) {}
    ~cPackFile()
    {
        delete stream;
        DestroyLock(lock);
    }
    cPackFile(const cPackFile&) = delete;
    cPackFile& operator=(const cPackFile&) = delete;
    cStream* stream;
    cCriticalSection* lock;
};

cResourcesContainer::~cResourcesContainer()
{
    // Under the lock, so no other thread takes up a resource between the
    // count test and its destruction.
    const bool alive = cResourceManager::IsAlive();
    cResourceManager* manager = alive ? cResourceManager::Instance() : nullptr;
    // When the manager is gone, no lock is passed and every resource is destroyed whatever its
    // count.
    cScopedLock lock(alive ? &manager->GetLock() : nullptr);
    std::vector<cResource*> doomed;
    for (cResource* resource : mResources) {
        if (alive && resource->GetRefCount() > 0)
            manager->AdoptOrphan(resource); // its handles keep it, loaded
        else
            doomed.push_back(resource);
    }
    mResources.clear();
    // All doomed resources are unloaded before any of them is deleted.
    for (cResource* resource : doomed)
        resource->Unload();
    for (cResource* resource : doomed)
        delete resource;
    mPack.reset(); // the last packed entry closes the file
    mPackStream = nullptr;
    // The lock object itself is destroyed by cPackFile along with the stream.
    mLock = nullptr;
}

void cResourcesContainer::Open(const std::string& path)
{
    if (IsResourceFolder(path)) {
        std::string folder = AbsoluteResourcePath(path);
        // Trailing backslashes are removed but at least one character stays, so "C:\res\\" becomes
        // "C:\res".
        while (folder.size() > 1 && folder.back() == '\\')
            folder.pop_back();
        ScanFolder(folder);
        return;
    }
    auto* file = new cFileStream(path, cFileStream::OpenExisting, cFileStream::AccessRead, cFileStream::ShareRead);
    if (!file->IsOpen()) {
        delete file; // nothing there: an empty container, as for a missing folder
        return;
    }
    // A refused pack mounts nothing, and its stream stays owned by mPack until the container goes.
    OpenPack(file, path);
}

bool cResourcesContainer::OpenPack(cStream* stream, const std::string& label)
{
    // Ownership is set up before any check, so after every refusal below the stream and lock are
    // still freed with the container.
    mLock = new cCriticalSection;
    mPack = std::make_shared<cPackFile>(stream, mLock);
    mPackStream = stream;

    const uint64_t fileSize = stream->GetSize();
    stream->Seek(0, cStream::Begin);
    // Each failed check reports the pack once and abandons the whole mount.
    auto refuse = [&](const std::string& why) {
        ENGINE_REPORT(REPORT_ERROR, kSitePackDamaged,
            "Pack %s is damaged (%s); nothing mounted from it\n", LogPath(label).c_str(),
                            why.c_str());
        return false;
    };

    uint32_t magic = 0;
    if (!ReadValue(*stream, magic) || magic != kPackMagic)
        return refuse("not an rpfe pack");
    // Texts first, interned only once the whole pack has passed.
    std::vector<std::string> names;
    if (!ReadStringVector(*stream, names))
        return refuse("name table");
    uint32_t count = 0;
    if (!ReadValue(*stream, count))
        return refuse("record count");
    // This is checked before allocating: a count of 1000 demands 16000 unread bytes, so a tiny
    // pack cannot claim a huge table.
    if (static_cast<uint64_t>(count) * cBlockArray::kRecordSize > stream->Remaining())
        return refuse("record table ends early");
    cBlockArray records;
    if (count && (!records.Resize(count) ||
                  stream->Read(records.GetData(), count * cBlockArray::kRecordSize) != count * cBlockArray::kRecordSize))
        return refuse("record table ends early");
    for (uint32_t i = 0; i < count; ++i) {
        // Both indexes are tested against the name count, so the interned lookups below cannot run
        // past the table.
        if (records.Get(i, kRecordType) >= names.size() || records.Get(i, kRecordName) >= names.size())
            return refuse(FormatStdString("record %u: name index out of range", i));
        // The sum is computed in 64 bits, so offset 0xFFFFFFF0 with size 0x20 ends past 2^32
        // instead of wrapping to a small value.
        uint64_t end = static_cast<uint64_t>(records.Get(i, kRecordOffset)) + records.Get(i, kRecordSize);
        if (end > fileSize || end > kMaxPackBytes)
            return refuse(FormatStdString("record %u: data outside the file", i));
    }
    // Every byte belongs to at most one blob, and no blob lies over the
    // tables: records sharing bytes would let a small pack make the game
    // hold its bytes many times over.
    const uint64_t dataStart = static_cast<uint64_t>(stream->GetPosition());
    // Empty blobs own no bytes and are left out of the overlap test.
    std::vector<uint32_t> order;
    order.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        if (records.Get(i, kRecordSize) != 0)
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return records.Get(a, kRecordOffset) < records.Get(b, kRecordOffset);
    });
    // Starting at the end of the tables makes the lowest non-empty blob fail if it begins inside
    // them.
    uint64_t covered = dataStart;
    uint32_t previous = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const uint32_t i = order[k];
        const uint64_t offset = records.Get(i, kRecordOffset);
        // In offset order, each blob must begin at or after the previous blob's end. For example,
        // offset 100 with size 50 reaches 150, so a next offset of 140 is refused.
        if (offset < covered)
            return refuse(k == 0 ? FormatStdString("record %u: data inside the tables", i)
                                 : FormatStdString("records %u and %u share bytes", std::min(previous, i),
                                                   std::max(previous, i)));
        covered = offset + records.Get(i, kRecordSize);
        previous = i;
    }

    // This is reached only after every check has passed, so a refused pack adds no names.
    std::vector<cName> interned(names.begin(), names.end());
    cResourceManager* manager = cResourceManager::Instance();
    for (uint32_t i = 0; i < count; ++i) {
        cPackStream window(mPackStream, mLock, static_cast<int32_t>(records.Get(i, kRecordOffset)),
                           static_cast<int32_t>(records.Get(i, kRecordSize)));
        // Each entry holds mPack, which keeps the file open as long as any packed resource lives.
        auto* entry = new cPackedEntry(window, mPack);
        cResourceManager::Creator creator = manager->FindCreator(interned[records.Get(i, kRecordType)]);
        cResource* resource = creator ? creator(interned[records.Get(i, kRecordName)], entry) : nullptr;
        if (resource)
            mResources.push_back(resource);
        else
            delete entry; // a type this build does not know: skipped quietly
    }
    return true;
}

void cResourcesContainer::ScanFolder(const std::string& folder)
{
    // Subversion bookkeeping folders are not resources.
    if (LastComponent(folder) == ".svn")
        return;
    std::vector<std::string> folders, files;
    if (!ListResourceFolder(folder, folders, files)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteFolderUnreadable, "Folder %s cannot be read; skipped\n", LogPath(folder).c_str());
        return;
    }
    // Depth first: sub-folders are scanned before this folder's own files.
    for (const std::string& sub : folders)
        ScanFolder(folder + "\\" + sub);
    for (const std::string& file : files)
        AddFile(folder, file);
}

void cResourcesContainer::AddFile(const std::string& folder, const std::string& fileName)
{
    size_t dot = fileName.find_last_of('.');
    // "Menu.XML" gives extension "xml" and name "Menu", "a.b.xml" gives "xml" and "a.b", and a
    // name without a dot gets an empty extension.
    std::string extension = dot == std::string::npos ? std::string() : ToLower(fileName.substr(dot + 1));
    std::string baseName = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    // The listed name opens the file: names are case-sensitive here.
    std::string path = folder + "\\" + fileName;
    // The extension is compared in lower case, so "X.RESOURCE" also counts as a description, and
    // description files never become file entries.
    if (extension == "resource") {
        AddDescription(path, fileName);
        return;
    }
    auto* entry = new cFileEntry(path);
    cResource* resource = cResourceManager::Instance()->CreateResource(extension, cName(baseName), entry);
    // No resource took the entry, so it is freed here.
    if (!resource) {
        delete entry;
        ENGINE_REPORT(REPORT_ERROR, kSiteUnknownResourceType,
            "File %s have unrecognized resource type. Remove it from resources.\n",
                            fileName.c_str());
        return;
    }
    mResources.push_back(resource);
}

void cResourcesContainer::AddDescription(const std::string& path, const std::string& fileName)
{
    cXmlDocument document;
    {
        // The stream is scoped so the file closes before the element is used.
        cFileStream file(path, cFileStream::OpenExisting, cFileStream::AccessRead, cFileStream::ShareRead);
        if (!file.IsOpen()) {
            ENGINE_REPORT(REPORT_ERROR, kSiteDescriptionUnopened,
                "Description %s cannot be opened\n", fileName.c_str());
            return;
        }
        document.Load(file); // a syntax error is reported by the reader and leaves no element
    }
    cXmlNode* element = document.GetRoot().FindChild(kNameResource);
    // A description without a resource element under the root is skipped without a report.
    if (!element)
        return;
    cName name(GetXmlAttribute(*element, kNameName, ""));
    cXmlNode* typeAttribute = element->FindAttribute(kNameType);
    // Without a type attribute, the default type name is used.
    cName type = typeAttribute ? cName(typeAttribute->GetText()) : kNameDefault.Get();
    cResourceManager::Creator creator = cResourceManager::Instance()->FindCreator(type);
    // No entry is given, so the resource's content comes only from Configure.
    cResource* resource = creator ? creator(name, nullptr) : nullptr;
    if (!resource) {
        ENGINE_REPORT(REPORT_ERROR, kSiteResourceNotCreated,
            "Resource : %s ['%s'] unable create\n", name.c_str(), type.c_str());
        return;
    }
    resource->Configure(*element);
    mResources.push_back(resource);
}

bool cResourcesContainer::WritePack(cStream& output)
{
    // The output is truncated and rewound so the pack starts at byte 0 and no old bytes trail it.
    output.SetSize(0);
    output.Seek(0, cStream::Begin);
    bool ok = WriteValue(output, kPackMagic);

    std::vector<cName> names;
    std::map<cName, uint32_t> index;
    // Indexes follow the order of first appearance: resources menu and title of type xml give
    // names menu, xml, title with indexes 0, 1, 2.
    auto add = [&](const cName& name) {
        if (index.emplace(name, static_cast<uint32_t>(names.size())).second)
            names.push_back(name);
    };
    for (cResource* resource : mResources) {
        add(resource->GetName());
        add(resource->TypeName());
    }
    ok = ok && WriteValue(output, static_cast<uint32_t>(names.size()));
    for (const cName& name : names)
        ok = ok && WriteName(output, name);

    // This position is remembered so the count and records can be rewritten once the blob offsets
    // are known.
    const int64_t tablePosition = output.GetPosition();
    const uint32_t count = static_cast<uint32_t>(mResources.size());
    cBlockArray records;
    ok = ok && records.Resize(count);
    if (count)
        ok = ok && records.GetData();
    ok = ok && WriteValue(output, count);
    // Zeroed placeholders reserve the record table's bytes, so the first blob starts after the
    // tables as OpenPack requires.
    const uint8_t zeros[cBlockArray::kRecordSize] = {};
    for (uint32_t i = 0; ok && i < count; ++i)
        ok = output.Write(zeros, sizeof zeros) == sizeof zeros;

    // Once ok turns false, no further blob is written.
    for (uint32_t i = 0; ok && i < count; ++i) {
        cResource* resource = mResources[i];
        cMemoryStream blob;
        // Each blob is copied into memory first so its size is known before its record is filled.
        resource->CopyTo(blob);
        const int64_t offset = output.GetPosition();
        const uint64_t size = blob.GetSize();
        // This is the same end limit OpenPack enforces on every record.
        if (offset < 0 || static_cast<uint64_t>(offset) + size > kMaxPackBytes) {
            ok = false;
            break;
        }
        records.Set(i, kRecordOffset, static_cast<uint32_t>(offset));
        records.Set(i, kRecordSize, static_cast<uint32_t>(size));
        records.Set(i, kRecordType, index[resource->TypeName()]);
        records.Set(i, kRecordName, index[resource->GetName()]);
        output.CopyFrom(blob, cStream::kAll);
        // A short copy fails the whole pack.
        ok = output.GetPosition() == offset + static_cast<int64_t>(size);
    }

    if (ok) {
        // Rewrites the count in place, then writes the filled records over the placeholders.
        output.Seek(tablePosition, cStream::Begin);
        ok = WriteValue(output, count);
        if (count)
            ok = ok && output.Write(records.GetData(), count * cBlockArray::kRecordSize) ==
                           count * cBlockArray::kRecordSize;
    }
    return ok;
}
