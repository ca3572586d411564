#pragma once
#include <string>

#include "cFileStream.h"
#include "cResource.h"

// A loose file of a folder container. No lock: every OpenStream caller gets
// this entry's own handle and ReadAll opens a private one.
class cFileEntry : public cResourceEntry
{
public:
    explicit cFileEntry(std::string path) : mPath(std::move(path)) {}
    ~cFileEntry() override { delete mStream; }

    cStream* OpenStream() override;
    bool ReadAll(cMemoryStream& out) override;
    void CloseStream() override;

    const std::string& GetPath() const { return mPath; }

private:
    std::string mPath;
    cFileStream* mStream = nullptr;
};
