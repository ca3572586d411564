/*
 * Saves and restores one location's record: the script fields in a fixed order, plus a flat binary
 * image of the scene-object tree. CollectObjects walks the live objects depth-first into an
 * ObjectImage, where each parent's children form one contiguous node range, and writes it into
 * objectImage through a cGrowingStream. RestoreObjects and SetObjectBit parse those bytes again
 * with ParseImage, which refuses any image whose indices or ranges point outside its tables. After
 * that, Apply matches nodes against live objects by name, or one flag bit is flipped and the whole
 * image is rewritten.
 */
#include "state/cLocationState.h"

#include "StreamUtils.h"
#include "StringUtils.h"
#include "cAnimation.h"
#include "cDrawable.h"
#include "cGameObject.h"
#include "state/cGrowingStream.h"

namespace {

// One test shared by every record in the process; while it is empty, no child is treated as a
// sub-location.
cLocationState::SubLocationTest& SubLocationTestHook()
{
    static cLocationState::SubLocationTest test;
    return test;
}

// The object's current animation: the first of its own list with a name.
cAnimation* CurrentAnimation(cGameObject& object)
{
    cAnimationList& list = object.GetAnimations();
    for (uint32_t i = 0; i < list.Count(); ++i) {
        cAnimation* a = list.At(i);
        // Unnamed entries are skipped, so an object whose animations all lack a name records none
        // and its node keeps animation -1.
        if (a && !a->GetName().GetString().empty())
            return a;
    }
    return nullptr;
}

// Does the same for the drawable's single animation. A missing drawable or an unnamed animation
// gives null, and the node's drawable fields then stay -1, 0 and 0.
cAnimation* DrawableAnimation(cGameObject& object)
{
    cDrawable* drawable = object.GetDrawable();
    cAnimation* a = drawable ? drawable->GetAnimation() : nullptr;
    return a && !a->GetName().GetString().empty() ? a : nullptr;
}

// Does nothing for a null animation, so the caller's values stay as they were. Otherwise the name
// becomes an index into image.animationNames, which lets nodes sharing a name share one entry.
void DescribeAnimation(cAnimation* a, cLocationState::ObjectImage& image, int32_t& index, uint32_t& playing,
                       float& time)
{
    if (!a)
        return;
    index = FindOrAddString(image.animationNames, a->GetName().GetString());
    // Only playing or not is kept: the stored value is kImagePlaying (4) or 0.
    playing = a->HasState(cAnimation::kStatePlaying) ? cLocationState::kImagePlaying : 0;
    time = a->GetTime();
}

// Fills the node already allocated at index `node`. Its child range starts empty, and
// DescribeChildren sets it later.
void Describe(cGameObject& object, cLocationState::ObjectImage& image, size_t node)
{
    int32_t name = FindOrAddString(image.names, object.GetName().GetString());
    cLocationState::Node& n = image.nodes[node];
    n.name = name;
    n.firstChild = n.endChild = 0;
    n.flags = (object.IsVisible() ? cLocationState::kImageVisible : 0) |
              (object.IsEnabled() ? cLocationState::kImageEnabled : 0);
    DescribeAnimation(CurrentAnimation(object), image, n.animation, n.animationPlaying, n.animationTime);
    int32_t index = -1;
    uint32_t playing = 0;
    float time = 0.0f;
    DescribeAnimation(DrawableAnimation(object), image, index, playing, time);
    // The vector may have moved while the names were added.
    cLocationState::Node& m = image.nodes[node];
    m.drawableAnimation = index;
    m.drawableAnimationPlaying = playing;
    m.drawableAnimationTime = time;
}

// Appends one contiguous block for the kept children at the end of image.nodes, then describes and
// recurses into each child in turn. Example: root with children A and B, where A has child C,
// gives nodes [root, A, B, C], with root's range [1,3) and A's range [3,4). Because a child's
// block is appended after its parent's, every child index is greater than its parent's, which
// ParseImage requires.
void DescribeChildren(cGameObject& object, cLocationState::ObjectImage& image, size_t node)
{
    // Null children and children that pass the installed sub-location test are left out, together
    // with their whole subtrees.
    const auto& test = SubLocationTestHook();
    std::vector<cGameObject*> kept;
    for (cGameObject* child : object.GetChildren())
        if (child && !(test && test(*child)))
            kept.push_back(child);
    int32_t first = static_cast<int32_t>(image.nodes.size());
    image.nodes[node].firstChild = first;
    image.nodes[node].endChild = first + static_cast<int32_t>(kept.size());
    // This resize can reallocate, so the parent's range is written by index before it and no node
    // reference is kept across it.
    image.nodes.resize(image.nodes.size() + kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        Describe(*kept[i], image, static_cast<size_t>(first) + i);
        DescribeChildren(*kept[i], image, static_cast<size_t>(first) + i);
    }
}

// Plays the saved name and then checks that the animation actually took it. If it did not, the
// time and the stopped state are left alone. If it did, the saved time is restored, and a
// non-playing animation is stopped again.
void ApplyAnimation(cAnimation* a, const std::string& name, uint32_t playing, float time)
{
    if (!a)
        return;
    cName id(name);
    a->Play(id);
    if (a->GetName() != id)
        return;
    a->SetTime(time);
    if (playing == 0)
        a->Stop();
}

// Returns false only when the object's name differs from the node's name; for the root, that is
// what RestoreObjects reports. Children are matched by name, not by position. Saved children with
// no live counterpart are skipped, and live children missing from the image are left untouched.
bool Apply(const cLocationState::ObjectImage& image, size_t node, cGameObject& object)
{
    const cLocationState::Node& n = image.nodes[node];
    if (object.GetName().GetString() != image.names[static_cast<size_t>(n.name)])
        return false;
    bool visible = (n.flags & cLocationState::kImageVisible) != 0;
    if (object.IsVisible() != visible)
        object.SetVisible(visible);
    object.SetEnabled((n.flags & cLocationState::kImageEnabled) != 0);
    if (n.animation >= 0) {
        const std::string& name = image.animationNames[static_cast<size_t>(n.animation)];
        cAnimationList& list = object.GetAnimations();
        // The saved name is offered to every animation in the list, not only the one that was
        // current when the image was taken.
        for (uint32_t i = 0; i < list.Count(); ++i)
            ApplyAnimation(list.At(i), name, n.animationPlaying, n.animationTime);
    }
    if (n.drawableAnimation >= 0 && object.GetDrawable())
        ApplyAnimation(object.GetDrawable()->GetAnimation(),
                       image.animationNames[static_cast<size_t>(n.drawableAnimation)], n.drawableAnimationPlaying,
                       n.drawableAnimationTime);
    for (int32_t c = n.firstChild; c < n.endChild; ++c) {
        const std::string& childName = image.names[static_cast<size_t>(image.nodes[static_cast<size_t>(c)].name)];
        if (cGameObject* child = object.FindChildByName(childName))
            Apply(image, static_cast<size_t>(c), *child);
    }
    return true;
}

// Example: with size 3, indices 0 to 2 pass and 3 or -2 fail. -1 passes only when allowNone is
// set, meaning "no animation".
bool ValidIndex(int32_t index, size_t size, bool allowNone)
{
    return (allowNone && index == -1) || (index >= 0 && static_cast<size_t>(index) < size);
}

// Splits on backslashes and keeps empty parts: an empty path gives one empty part, and a trailing
// backslash gives a trailing empty part. The result therefore always has at least one element,
// which SetObjectBit relies on when it reads parts[0].
std::vector<std::string> SplitPath(std::string_view path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = path.find('\\', start);
        parts.emplace_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

} // namespace

// Replaces the shared test for all records; only CollectObjects calls made afterwards see the new
// one.
void cLocationState::SetSubLocationTest(SubLocationTest test)
{
    SubLocationTestHook() = std::move(test);
}

// Layout: a uint32 image length and the image bytes, the eleven strings in the order listed, three
// string vectors, two floats, and the exit lock as one byte. Read consumes exactly this order.
void cLocationState::Write(cStream& stream) const
{
    uint32_t size = static_cast<uint32_t>(objectImage.View().size());
    WriteValue(stream, size);
    if (size)
        stream.Write(objectImage.GetData(), size);
    for (const std::string* s : {&clickCallback, &inventoryCallback, &mouseUpCallback, &sequenceCallback,
                                 &openSubLocation, &exitCallback, &timeoutCallback, &listEndCallback,
                                 &waitingAnimation, &music, &minigameInProgress})
        WriteString(stream, *s);
    WriteStringVector(stream, animationQueue);
    WriteStringVector(stream, ambientSounds);
    WriteStringVector(stream, loopedSounds);
    WriteValue(stream, ambientCountdown);
    WriteValue(stream, timeoutDelay);
    WriteValue(stream, static_cast<uint8_t>(exitLock ? 1 : 0));
}

// A failure part-way returns false with the record partly overwritten; cPlayerState's reader turns
// that into a damaged slot.
bool cLocationState::Read(cStream& stream, bool* imageDropped)
{
    if (imageDropped)
        *imageDropped = false;
    uint32_t size = 0;
    // The length is checked against the bytes left before anything is copied, so a corrupt length
    // fails here instead of allocating.
    if (!ReadValue(stream, size) || size > stream.Remaining())
        return false;
    objectImage.SetSize(0);
    if (size) {
        objectImage.CopyFrom(stream, size);
        if (objectImage.GetSize() != size)
            return false;
    }
    objectImage.Seek(0, cStream::Begin);
    for (std::string* s : {&clickCallback, &inventoryCallback, &mouseUpCallback, &sequenceCallback,
                           &openSubLocation, &exitCallback, &timeoutCallback, &listEndCallback, &waitingAnimation,
                           &music, &minigameInProgress})
        if (!ReadString(stream, *s))
            return false;
    uint8_t lock = 0;
    if (!ReadStringVector(stream, animationQueue) || !ReadStringVector(stream, ambientSounds) ||
        !ReadStringVector(stream, loopedSounds) || !ReadValue(stream, ambientCountdown) ||
        !ReadValue(stream, timeoutDelay) || !ReadValue(stream, lock))
        return false;
    exitLock = lock != 0;
    // The image is parsed only after the whole record has been read. Its bytes were already
    // consumed by length, so a bad image cannot shift the later fields and is merely cleared.
    ObjectImage image;
    if (size && !ParseImage(objectImage, image)) {
        objectImage.SetSize(0);
        if (imageDropped)
            *imageDropped = true;
    }
    return true;
}

// Reads through a separate stream object rewound to the start, and fills `image` as it goes; a
// false return can leave `image` partly filled.
bool cLocationState::ParseImage(const cMemoryStream& bytes, ObjectImage& image)
{
    cMemoryStream s(bytes);
    s.Seek(0, cStream::Begin);
    uint32_t count = 0;
    // The node count must account for every remaining byte at kNodeBytes (40) per node; for
    // example, 3 nodes need exactly 120 bytes after the name tables. The check comes before the
    // resize, so a huge count allocates nothing. A count of 0 is refused because node 0 is the
    // root.
    if (!ReadStringVector(s, image.names) || !ReadStringVector(s, image.animationNames) || !ReadValue(s, count) ||
        static_cast<uint64_t>(count) * kNodeBytes != s.Remaining() || count == 0)
        return false;
    image.nodes.resize(count);
    for (Node& n : image.nodes)
        if (!ReadValue(s, n.name) || !ReadValue(s, n.firstChild) || !ReadValue(s, n.endChild) ||
            !ReadValue(s, n.flags) || !ReadValue(s, n.animation) || !ReadValue(s, n.animationPlaying) ||
            !ReadValue(s, n.animationTime) || !ReadValue(s, n.drawableAnimation) ||
            !ReadValue(s, n.drawableAnimationPlaying) || !ReadValue(s, n.drawableAnimationTime))
            return false;
    // Every node is reached at most once, so walking the image is linear.
    std::vector<bool> owned(count, false);
    // These checks let Apply and SetObjectBit index names, animationNames and nodes without
    // checking again.
    for (size_t i = 0; i < count; ++i) {
        const Node& n = image.nodes[i];
        if (!ValidIndex(n.name, image.names.size(), false) ||
            !ValidIndex(n.animation, image.animationNames.size(), true) ||
            !ValidIndex(n.drawableAnimation, image.animationNames.size(), true))
            return false;
        // Every range must lie inside [0, count); endChild is compared as unsigned only after
        // firstChild >= 0 and endChild >= firstChild are known.
        if (n.firstChild < 0 || n.endChild < n.firstChild || static_cast<uint32_t>(n.endChild) > count)
            return false;
        if (n.firstChild == n.endChild)
            continue;
        // Children must follow their parent, so no range can include node 0 and the root is never
        // anyone's child. Together with the single-owner rule below, the links form a tree with no
        // cycles, so recursion in Apply ends.
        if (static_cast<size_t>(n.firstChild) <= i)
            return false;
        // A node claimed by two parents is refused. Each node is marked at most once, so the check
        // stays linear in count.
        for (int32_t c = n.firstChild; c < n.endChild; ++c) {
            if (owned[static_cast<size_t>(c)])
                return false;
            owned[static_cast<size_t>(c)] = true;
        }
    }
    return true;
}

// Writes exactly what ParseImage reads: names, animation names, node count, then the ten fields of
// each node in Node order.
void cLocationState::WriteImage(const ObjectImage& image, cStream& stream)
{
    WriteStringVector(stream, image.names);
    WriteStringVector(stream, image.animationNames);
    WriteValue(stream, static_cast<uint32_t>(image.nodes.size()));
    for (const Node& n : image.nodes) {
        WriteValue(stream, n.name);
        WriteValue(stream, n.firstChild);
        WriteValue(stream, n.endChild);
        WriteValue(stream, n.flags);
        WriteValue(stream, n.animation);
        WriteValue(stream, n.animationPlaying);
        WriteValue(stream, n.animationTime);
        WriteValue(stream, n.drawableAnimation);
        WriteValue(stream, n.drawableAnimationPlaying);
        WriteValue(stream, n.drawableAnimationTime);
    }
}

// Node 0 is the root and everything else hangs below it; the previous image bytes are replaced.
void cLocationState::CollectObjects(cGameObject& root)
{
    ObjectImage image;
    image.nodes.resize(1);
    Describe(root, image, 0);
    DescribeChildren(root, image, 0);
    // Truncated first so that the new image replaces the old bytes instead of overwriting part of
    // them.
    objectImage.SetSize(0);
    cGrowingStream writer(objectImage);
    WriteImage(image, writer);
    objectImage.Seek(0, cStream::Begin);
}

// The bytes are parsed again on every call; no parsed image is kept between calls.
bool cLocationState::RestoreObjects(cGameObject& root)
{
    ObjectImage image;
    if (!HasImage() || !ParseImage(objectImage, image))
        return false;
    return Apply(image, 0, root);
}

void cLocationState::SetObjectEnabled(std::string_view path, bool enabled)
{
    SetObjectBit(path, kImageEnabled, enabled);
}

void cLocationState::SetObjectVisible(std::string_view path, bool visible)
{
    SetObjectBit(path, kImageVisible, visible);
}

// Follows the backslash path from the root's children and flips one flag bit in the stored image.
// Example: the path room\door looks among the root's children for room, then among room's children
// for door. If a zoomer node comes first at some level, its children are searched for the same
// part instead.
void cLocationState::SetObjectBit(std::string_view path, uint32_t bit, bool on)
{
    ObjectImage image;
    if (!HasImage() || !ParseImage(objectImage, image))
        return;
    const int32_t zoomer = FindStringIndex(image.names, "zoomer");
    const std::vector<std::string> parts = SplitPath(path);
    size_t part = 0;
    int32_t first = image.nodes[0].firstChild;
    int32_t end = image.nodes[0].endChild;
    int32_t found = -1;
    // The zoomer level is transparent: its children are searched for the
    // same element, and the search stops looking among its later siblings.
    while (found < 0) {
        // Each step moves into a child range with higher indices, because ParseImage requires
        // children to follow their parent, so even a chain of zoomers ends the loop.
        int32_t next = -1;
        bool descend = false;
        for (int32_t c = first; c < end; ++c) {
            const Node& n = image.nodes[static_cast<size_t>(c)];
            if (n.name == zoomer) {
                next = c;
                break;
            }
            if (image.names[static_cast<size_t>(n.name)] == parts[part]) {
                next = c;
                descend = true;
                break;
            }
        }
        // Nothing matched at this level: the path does not exist and the image stays unchanged.
        if (next < 0)
            return;
        // Only a match on the last part is changed; a match on an earlier part moves the search
        // one part deeper.
        if (descend && part + 1 == parts.size()) {
            found = next;
            break;
        }
        if (descend)
            ++part;
        first = image.nodes[static_cast<size_t>(next)].firstChild;
        end = image.nodes[static_cast<size_t>(next)].endChild;
    }
    uint32_t& flags = image.nodes[static_cast<size_t>(found)].flags;
    // Example: turning kImageEnabled (4) on over flags 1 gives 5, and turning it off again gives
    // 1.
    flags = on ? (flags | bit) : (flags & ~bit);
    objectImage.SetSize(0);
    cGrowingStream writer(objectImage);
    WriteImage(image, writer);
    objectImage.Seek(0, cStream::Begin);
}
