#pragma once
#include <string>

#include "cName.h"

// One element or attribute of an XML tree. Elements hold a text, a child
// list and an attribute list; attributes are nodes with a name and a text
// only. Both lists are in document order, appended at the tail, and may hold
// duplicate names (lookups return the first). A node owns both lists.
class cXmlNode
{
public:
    explicit cXmlNode(const cName& name = cName()) : mName(name) {}
    // Destroys both lists; a node still linked into a parent unlinks itself.
    virtual ~cXmlNode();
    cXmlNode(const cXmlNode&) = delete;
    cXmlNode& operator=(const cXmlNode&) = delete;

    const cName& GetName() const { return mName; }
    void SetName(const cName& name) { mName = name; }
    const std::string& GetText() const { return mText; }
    std::string& Text() { return mText; }
    void SetText(std::string text) { mText = std::move(text); }

    cXmlNode* GetParent() const { return mParent; }
    cXmlNode* GetNext() const { return mNext; }
    cXmlNode* GetPrev() const { return mPrev; }
    cXmlNode* GetFirstChild() const { return mChildren.first; }
    cXmlNode* GetFirstAttribute() const { return mAttributes.first; }
    bool IsAttribute() const { return mIsAttribute; }

    // New node appended at the end of the child / attribute list.
    cXmlNode* AddChild(const cName& name);
    cXmlNode* AddAttribute(const cName& name);
    cXmlNode* AddAttribute(const cName& name, std::string value);
    // Moves a node (with its subtree) to the end of this node's children,
    // unlinking it from its former parent. Refuses (returns null) a node
    // that is this node or one of its ancestors, or an attribute.
    cXmlNode* AppendChild(cXmlNode* node);

    cXmlNode* FindChild(const cName& name) const;
    cXmlNode* FindAttribute(const cName& name) const;

    // Deletes all children, then all attributes; name and text stay.
    void Clear();
    // Exchanges name, text, children and attributes; the moved children and
    // attributes follow their new owner. Nothing happens when one node is
    // the other or lies inside the other's tree.
    void Swap(cXmlNode& other);

private:
    // First and last of one sibling list.
    struct List
    {
        cXmlNode* first = nullptr;
        cXmlNode* last = nullptr;
    };
    void Append(List& list, cXmlNode* node, bool attribute);
    void Unlink();
    static void DeleteList(List& list);

    cName mName;
    std::string mText;
    cXmlNode* mParent = nullptr;
    cXmlNode* mNext = nullptr;
    cXmlNode* mPrev = nullptr;
    List mChildren;
    List mAttributes;
    bool mIsAttribute = false;
};

// The attribute's text, or `fallback` when the node has no such attribute.
std::string GetXmlAttribute(const cXmlNode& node, const cName& name, const std::string& fallback);
