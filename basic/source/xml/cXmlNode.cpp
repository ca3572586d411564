/*
 * Implements the tree operations of cXmlNode. Each linked node sits in one of its parent's two
 * doubly linked lists, children or attributes, and mIsAttribute says which. Append and Unlink are
 * the only places that relink mPrev, mNext and a list's first and last; adding, moving and
 * swapping all go through them. Deletion walks whole subtrees with an explicit stack, and lookups
 * scan from the head and return the first name match.
 */
#include "cXmlNode.h"

#include <vector>

cXmlNode::~cXmlNode()
{
    // Unlink runs first so the parent's list stops pointing at this node before its own subtree is
    // freed.
    Unlink();
    Clear();
}

void cXmlNode::Append(List& list, cXmlNode* node, bool attribute)
{
    node->mParent = this;
    node->mIsAttribute = attribute;
    // Clearing mNext makes the node the new tail even if it came from another list.
    node->mNext = nullptr;
    node->mPrev = list.last;
    if (list.last)
        list.last->mNext = node;
    else
        list.first = node;
    list.last = node;
}

void cXmlNode::Unlink()
{
    if (!mParent)
        return;
    // mIsAttribute picks which of the parent's lists holds this node. A wrong flag would rewrite
    // the other list's first or last.
    List& list = mIsAttribute ? mParent->mAttributes : mParent->mChildren;
    if (mPrev)
        mPrev->mNext = mNext;
    else
        list.first = mNext;
    if (mNext)
        mNext->mPrev = mPrev;
    else
        list.last = mPrev;
    mParent = mNext = mPrev = nullptr;
}

cXmlNode* cXmlNode::AddChild(const cName& name)
{
    cXmlNode* node = new cXmlNode(name);
    Append(mChildren, node, false);
    return node;
}

cXmlNode* cXmlNode::AddAttribute(const cName& name)
{
    cXmlNode* node = new cXmlNode(name);
    Append(mAttributes, node, true);
    return node;
}

cXmlNode* cXmlNode::AddAttribute(const cName& name, std::string value)
{
    cXmlNode* node = AddAttribute(name);
    node->mText = std::move(value);
    return node;
}

cXmlNode* cXmlNode::AppendChild(cXmlNode* node)
{
    if (!node || node->mIsAttribute)
        return nullptr;
    // Walks from this node up to the root. Finding `node` there means it is this node or an
    // ancestor, and appending it would make it its own descendant.
    for (cXmlNode* n = this; n; n = n->mParent)
        if (n == node)
            return nullptr; // would make a cycle
    // The node leaves its old list first. If that list is this node's child list, the node simply
    // moves to the end.
    node->Unlink();
    Append(mChildren, node, false);
    return node;
}

cXmlNode* cXmlNode::FindChild(const cName& name) const
{
    for (cXmlNode* n = mChildren.first; n; n = n->mNext)
        if (n->mName == name)
            return n;
    return nullptr;
}

cXmlNode* cXmlNode::FindAttribute(const cName& name) const
{
    for (cXmlNode* n = mAttributes.first; n; n = n->mNext)
        if (n->mName == name)
            return n;
    return nullptr;
}

// Deletes whole subtrees without recursion, so a deeply nested document read
// from a damaged file cannot exhaust the stack.
void cXmlNode::DeleteList(List& list)
{
    std::vector<cXmlNode*> pending;
    for (cXmlNode* n = list.first; n; n = n->mNext)
        pending.push_back(n);
    // The owner's list is reset before anything is deleted, so it never points at freed nodes.
    list = {};
    while (!pending.empty()) {
        cXmlNode* node = pending.back();
        pending.pop_back();
        for (cXmlNode* n = node->mChildren.first; n; n = n->mNext)
            pending.push_back(n);
        for (cXmlNode* n = node->mAttributes.first; n; n = n->mNext)
            pending.push_back(n);
        node->mChildren = {};
        node->mAttributes = {};
        // With mParent cleared, the destructor's Unlink returns at once, and with both lists
        // emptied its Clear finds nothing. Each node is therefore deleted only here, once.
        node->mParent = nullptr;
        delete node;
    }
}

void cXmlNode::Clear()
{
    DeleteList(mChildren);
    DeleteList(mAttributes);
}

void cXmlNode::Swap(cXmlNode& other)
{
    // Swapping with an ancestor or a descendant would make a cycle.
    for (cXmlNode* n = this; n; n = n->mParent)
        if (n == &other)
            return;
    for (cXmlNode* n = &other; n; n = n->mParent)
        if (n == this)
            return;
    // mParent, mNext, mPrev and mIsAttribute are not exchanged. Each node keeps its place in its
    // own parent's list, and only the contents move.
    std::swap(mName, other.mName);
    std::swap(mText, other.mText);
    std::swap(mChildren, other.mChildren);
    std::swap(mAttributes, other.mAttributes);
    // Every moved node must point back at its new owner. Otherwise a later Unlink would edit the
    // other node's lists.
    for (cXmlNode* n = mChildren.first; n; n = n->mNext)
        n->mParent = this;
    for (cXmlNode* n = mAttributes.first; n; n = n->mNext)
        n->mParent = this;
    for (cXmlNode* n = other.mChildren.first; n; n = n->mNext)
        n->mParent = &other;
    for (cXmlNode* n = other.mAttributes.first; n; n = n->mNext)
        n->mParent = &other;
}

std::string GetXmlAttribute(const cXmlNode& node, const cName& name, const std::string& fallback)
{
    const cXmlNode* attribute = node.FindAttribute(name);
    // Returns a copy of the first matching attribute's text. An attribute with empty text still
    // wins over `fallback`.
    return attribute ? attribute->GetText() : fallback;
}
