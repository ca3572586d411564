/*
 * Parses XML from a stream one character at a time into a cXmlNode tree. NextChar keeps the single
 * lookahead character in mChar; ReadToken splits the input into one-character delimiters and
 * words, while ReadText, ReadQuoted and ReadCdata take raw runs from the same lookahead. Parse
 * drives a four-state machine over the tokens, building the tree under a local node that is
 * swapped into the caller's root at the end. Fail records and logs a message and ends the parse.
 */
#include "cXmlLoader.h"

#include "BasicReportSites.h"
#include "ErrorReport.h"
#include "StringUtils.h"

namespace {

// The zero byte counts as blank, and mChar is 0 at the end of the stream and after a closing
// quote, so the skipping loops read on past it.
bool IsBlank(unsigned char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Each of these is a token by itself; anything else, '?', '!' and '-' included, joins a word, so
// "?xml" and "!--" arrive as single words.
bool IsDelimiter(unsigned char c)
{
    return c == ' ' || c == '"' || c == '/' || c == '<' || c == '=' || c == '>';
}

bool StartsWithBom(const std::string& token)
{
    return token.size() >= 3 && token.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

} // namespace

bool cXmlLoader::NextChar()
{
    uint8_t c;
    if (mStream.Read(&c, 1) != 1) {
        mChar = 0;
        return false;
    }
    mChar = c;
    return true;
}

bool cXmlLoader::ReadToken()
{
    mToken.clear();
    while (IsBlank(mChar))
        if (!NextChar())
            return false;
    // The delimiter is the whole token, and mChar moves on to the next character.
    if (IsDelimiter(mChar)) {
        mToken.push_back(static_cast<char>(mChar));
        NextChar();
        return true;
    }
    // A word also ends at a blank, so a line break after a name ends it.
    for (;;) {
        mToken.push_back(static_cast<char>(mChar));
        // A word cut off by the end of the stream returns false, so it is not handed on as a
        // token.
        if (!NextChar())
            return false;
        if (IsDelimiter(mChar) || IsBlank(mChar))
            return true;
    }
}

bool cXmlLoader::SkipPastClose()
{
    // Reads tokens until a '>' token; false when the stream ends first.
    while (ReadToken())
        if (mToken == ">")
            return true;
    return false;
}

void cXmlLoader::ReadText(std::string& out)
{
    out.clear();
    while (IsBlank(mChar))
        if (!NextChar())
            return;
    // Everything up to the next '<' is taken, and the '<' stays in mChar so the next ReadToken
    // gives "<"; trimming then drops trailing blanks, so ">  hi \n<" gives "hi".
    while (mChar != '<') {
        out.push_back(static_cast<char>(mChar));
        if (!NextChar())
            break;
    }
    out = Trim(out);
}

void cXmlLoader::ReadQuoted(std::string& out)
{
    out.clear();
    // Whatever stands before the opening quote is skipped.
    while (mChar != '"')
        if (!NextChar())
            return;
    if (!NextChar())
        return;
    bool raw = false;
    for (;;) {
        const unsigned char c = mChar;
        if (c == '"' && !raw) {
            // Setting mChar to 0 consumes the closing quote without reading past it; the next
            // ReadToken takes 0 as a blank and reads on.
            mChar = 0;
            return;
        }
        // A doubled bracket is dropped from the value: "[[" starts a raw run in which a double
        // quote is kept as text, and "]]" ends it; a single bracket is kept, so a[[x"y]]b reads as
        // ax"yb.
        if (c == '[' || c == ']') {
            if (!NextChar()) {
                out.push_back(static_cast<char>(c));
                return;
            }
            if (mChar == c) {
                raw = c == '[';
                if (!NextChar())
                    return;
            } else {
                out.push_back(static_cast<char>(c));
            }
            continue;
        }
        // The entity name runs to the next ';'; &quot; and &amp; give their characters and &#xD; a
        // line feed.
        if (c == '&') {
            std::string entity;
            for (;;) {
                if (!NextChar())
                    return;
                if (mChar == ';')
                    break;
                entity.push_back(static_cast<char>(mChar));
            }
            if (entity == "quot")
                out.push_back('"');
            else if (entity == "amp")
                out.push_back('&');
            else if (entity == "#xD")
                out.push_back('\n');
            else
                out.push_back(';');
            if (!NextChar())
                return;
            continue;
        }
        out.push_back(static_cast<char>(c));
        if (!NextChar())
            return;
    }
}

bool cXmlLoader::ReadCdata(std::string& out)
{
    out.clear();
    for (;;) {
        // Reads up to the first "]]", which is dropped while a lone ']' is kept; true with mChar
        // on the character after "]]", false when the stream ends first with the text so far in
        // out.
        if (mChar == ']') {
            if (!NextChar()) {
                out.push_back(']');
                return false;
            }
            if (mChar == ']') {
                NextChar();
                return true;
            }
            out.push_back(']');
            continue;
        }
        out.push_back(static_cast<char>(mChar));
        if (!NextChar())
            return false;
    }
}

bool cXmlLoader::Fail(std::string message)
{
    // The message is kept for GetError and logged; the false result ends Parse.
    mError = std::move(message);
    ENGINE_REPORT(REPORT_PLAIN, kSiteXmlError, "%s\n", mError.c_str());
    return false;
}

bool cXmlLoader::Parse(cXmlNode& root)
{
    // mChar = 0 makes the first ReadToken read the first character of the stream.
    root.Clear();
    mError.clear();
    mChar = 0;

    enum class State { ExpectOpen, AfterOpen, InTag, Closing };
    State state = State::ExpectOpen;
    // Swapped into root only at done, so a Fail return leaves root as cleared above.
    cXmlNode top; // takes the first element's name
    cXmlNode* current = nullptr;

    while (ReadToken()) {
        switch (state) {
        case State::ExpectOpen:
            // Only "<" moves on; a word starting with the three bytes StartsWithBom checks is
            // passed over, and any other word fails.
            if (mToken == "<")
                state = State::AfterOpen;
            else if (!StartsWithBom(mToken))
                return Fail("XmlError::Open tag waiting, but found :" + mToken + "\n");
            break;

        case State::AfterOpen:
            if (mToken == "/") {
                state = State::Closing;
            } else if (mToken == "?xml" || mToken == "!DOCTYPE") {
                if (!SkipPastClose())
                    goto done;
                state = State::ExpectOpen;
            } else if (mToken == "!--") {
                // Tokens are skipped until a word that is exactly "--", then through the '>'.
                for (;;) {
                    if (!ReadToken())
                        goto done;
                    if (mToken == "--")
                        break;
                }
                if (!SkipPastClose())
                    goto done;
                state = State::ExpectOpen;
            } else if (mToken == "![CDATA[") {
                std::string data;
                const bool complete = ReadCdata(data);
                if (current) // CDATA outside any element is dropped
                    current->SetText(std::move(data));
                if (!complete || !SkipPastClose())
                    goto done;
                state = State::ExpectOpen;
            } else {
                // A name opens an element: a child of the open one, or the first element, which
                // becomes top.
                if (current) {
                    current = current->AddChild(cName(mToken));
                } else {
                    top.SetName(cName(mToken));
                    current = &top;
                }
                state = State::InTag;
            }
            break;

        case State::InTag:
            // "/" must be followed by ">", closing an element that has no end tag.
            if (mToken == "/") {
                if (!ReadToken())
                    goto done;
                if (mToken != ">")
                    return Fail("Xml::Missed close branch in node " + current->GetName().GetString() + "\n");
                current = current->GetParent();
                state = State::ExpectOpen;
            } else if (mToken == ">") {
                // The text up to the next '<' becomes the element's.
                ReadText(current->Text());
                state = State::ExpectOpen;
            } else {
                // Any other word is an attribute name, which needs "=" and then a quoted value.
                cXmlNode* attribute = current->AddAttribute(cName(mToken));
                if (!ReadToken())
                    goto done;
                if (mToken != "=")
                    return Fail("Xml::Expected '=' but found " + mToken + "\n");
                ReadQuoted(attribute->Text());
            }
            break;

        case State::Closing:
            // An end tag must name the open element; control returns to its parent after the '>'.
            if (current && mToken == current->GetName().GetString()) {
                current = current->GetParent();
                if (!SkipPastClose())
                    goto done;
                state = State::ExpectOpen;
            } else {
                return Fail("Xml::Looking for name " + (current ? current->GetName().GetString() : std::string()) +
                            " but found\n");
            }
            break;
        }
    }
// Reached when the stream ends in any state: the tree built so far becomes root and true is
// returned, so a cut-off document still loads.
done:
    root.Swap(top);
    return true;
}
