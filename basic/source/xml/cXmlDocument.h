#pragma once
#include <string>

#include "cStream.h"
#include "cXmlNode.h"

// An XML tree under one root element, read with cXmlLoader and written back
// as indented XML.
class cXmlDocument
{
public:
    // Empty, the root named "default".
    cXmlDocument();
    explicit cXmlDocument(const cName& rootName);
    // Root named "default", then Load.
    explicit cXmlDocument(cStream& stream);

    // Reads the whole stream into memory and parses it; false on a syntax
    // error (the root then stays empty under its old name).
    bool Load(cStream& stream);
    // Cuts the stream to 0 bytes, writes the 39-byte declaration line and
    // the root element; false when a write fell short.
    bool Save(cStream& stream) const;
    // Clears the root's children and attributes and renames it.
    void Reset(const cName& rootName);

    cXmlNode& GetRoot() { return mRoot; }
    const cXmlNode& GetRoot() const { return mRoot; }
    // The message of the last failed Load; empty after a successful one.
    const std::string& GetLastError() const { return mLastError; }

private:
    cXmlNode mRoot;
    std::string mLastError;
};
