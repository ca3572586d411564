#pragma once
#include <string>

#include "cMemoryStream.h"
#include "cXmlNode.h"

// Reads the subset of XML the engine's files use: elements, attributes with
// double-quoted values, text before the first child, comments, CDATA, and
// skipped declarations and document types. Entities are decoded in
// attribute values only (&quot; &amp; &#xD;, any other gives ";"); "[[" and
// "]]" inside a value switch a raw run in which a double quote is kept.
// Reaching the end of the input ends the document successfully, whether or
// not every element was closed.
class cXmlLoader
{
public:
    explicit cXmlLoader(cMemoryStream& stream) : mStream(stream) {}

    // Clears `root`, reads the stream and on success swaps the top element
    // into `root`. On a syntax error the message is reported, kept in
    // GetError, the partial tree is dropped and `root` stays cleared.
    bool Parse(cXmlNode& root);
    const std::string& GetError() const { return mError; }

private:
    bool NextChar();
    // False when the input ended before a whole token was read.
    bool ReadToken();
    bool SkipPastClose();
    void ReadText(std::string& out);
    void ReadQuoted(std::string& out);
    // False when the input ended before "]]".
    bool ReadCdata(std::string& out);
    bool Fail(std::string message);

    cMemoryStream& mStream;
    std::string mToken;
    unsigned char mChar = 0;
    std::string mError;
};
