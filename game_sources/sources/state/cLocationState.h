#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cMemoryStream.h"

class cGameObject;
class cStream;

// The saved record of one location: what its script set up (callbacks,
// animation queue, music, sounds, minigame, exit lock, timers) and an image
// of its scene objects (visibility, enabled state, current animations), so
// that a location rebuilt from its scene resource comes back as the player
// left it.
class cLocationState
{
public:
    // One scene object in the image. The children of a node occupy the
    // contiguous node range [firstChild, endChild).
    struct Node
    {
        int32_t name = 0;
        int32_t firstChild = 0;
        int32_t endChild = 0;
        uint32_t flags = 0; // 1 visible, 4 enabled
        int32_t animation = -1;
        uint32_t animationPlaying = 0; // 4 when playing
        float animationTime = 0.0f;
        int32_t drawableAnimation = -1;
        uint32_t drawableAnimationPlaying = 0;
        float drawableAnimationTime = 0.0f;
    };
    static constexpr uint32_t kNodeBytes = 40;
    static constexpr uint32_t kImageVisible = 1;
    static constexpr uint32_t kImageEnabled = 4;
    static constexpr uint32_t kImagePlaying = 4;

    struct ObjectImage
    {
        std::vector<std::string> names;
        std::vector<std::string> animationNames;
        std::vector<Node> nodes;
    };

    // Whether a child object is a location of its own (an open close-up keeps
    // its own record and stays out of its parent's image). The location code
    // installs it; without one every child is described.
    using SubLocationTest = std::function<bool(const cGameObject&)>;
    static void SetSubLocationTest(SubLocationTest test);

    void Write(cStream& stream) const;
    // False when the record is cut short or a length does not fit the bytes
    // left. An object image that does not parse is dropped (the location
    // then starts as new); `imageDropped` tells the caller.
    bool Read(cStream& stream, bool* imageDropped = nullptr);

    bool HasImage() const { return !objectImage.View().empty(); }
    void CollectObjects(cGameObject& root);
    // False when there is no usable image or the root's name differs from
    // the image's root.
    bool RestoreObjects(cGameObject& root);
    // Change one stored bit without a live location; a path that is not
    // found changes nothing.
    void SetObjectEnabled(std::string_view path, bool enabled);
    void SetObjectVisible(std::string_view path, bool visible);

    // Parses image bytes, checking every count, index and range: names and
    // animation indices in range, children after their parent, each node in
    // at most one parent's range, no bytes left over.
    static bool ParseImage(const cMemoryStream& bytes, ObjectImage& image);
    static void WriteImage(const ObjectImage& image, cStream& stream);

    // Fields, in file order.
    std::string clickCallback;
    std::string inventoryCallback;
    std::string mouseUpCallback;
    std::string sequenceCallback;
    std::string openSubLocation;
    std::string exitCallback;
    std::string timeoutCallback;
    std::string listEndCallback;
    std::string waitingAnimation;
    std::string music;
    std::string minigameInProgress;
    std::vector<std::string> animationQueue;
    std::vector<std::string> ambientSounds;
    std::vector<std::string> loopedSounds;
    float ambientCountdown = 0.0f;
    float timeoutDelay = -1.0f; // negative: no delay pending
    bool exitLock = false;
    cMemoryStream objectImage;

private:
    void SetObjectBit(std::string_view path, uint32_t bit, bool on);
};
