#pragma once
#include <memory>
#include <string>
#include <vector>

#include "cFileStream.h"
#include "cResource.h"
#include "cScopedLock.h"

// One mounted source of resources: a folder tree of loose files and
// description files, or one "rpfe" pack. Opening creates one resource per
// file, description or record; nothing is loaded. The resources live as
// long as the container, except those a handle holds when it goes: the
// manager keeps them (with the pack file their entries read) until their
// last release.
class cResourcesContainer
{
public:
    static constexpr uint32_t kPackMagic = 0x65667072; // "rpfe"

    cResourcesContainer() = default;
    explicit cResourcesContainer(const std::string& path) { Open(path); }
    ~cResourcesContainer();
    cResourcesContainer(const cResourcesContainer&) = delete;
    cResourcesContainer& operator=(const cResourcesContainer&) = delete;

    // A folder is scanned; anything else is opened as a pack. A missing path
    // leaves the container empty; a damaged pack is reported and refused.
    void Open(const std::string& path);
    // Reads a pack from a stream the container then owns (kept open for the
    // packed entries). All or nothing: a damaged pack adds no resource.
    bool OpenPack(cStream* stream, const std::string& label);
    // Depth first: sub-folders (in name order) before the folder's own
    // files. ".svn" folders and folders that cannot be read are skipped.
    void ScanFolder(const std::string& folder);
    // One listed file of `folder`: a description ("resource") or a file
    // whose lower-cased extension names a type.
    void AddFile(const std::string& folder, const std::string& fileName);

    // Writes the resources as a pack: magic, name table, records, blobs.
    // Leaves the output just after the record table. False when the output
    // did not take every byte or the pack would reach 2 GiB.
    bool WritePack(cStream& output);

    const std::vector<cResource*>& GetResources() const { return mResources; }
    bool IsPack() const { return mPackStream != nullptr; }

private:
    void AddDescription(const std::string& path, const std::string& fileName);

    // The pack file and its lock, shared with every packed entry.
    std::shared_ptr<struct cPackFile> mPack;
    cCriticalSection* mLock = nullptr;
    cStream* mPackStream = nullptr;
    std::vector<cResource*> mResources;
};
