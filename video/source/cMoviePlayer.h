#pragma once
#include <deque>
#include <functional>
#include <string>

#include "cGameObject.h"
#include "cSubtitleEntry.h"

class cMovieNode;
class cXmlNode;

// The "movie_player" object: its "video" property picks the movie and
// loads its subtitles (the XML resource movie name + "_subtitle"), a text
// descendant marked "subtitle" shows them with half-second fades, and a
// descendant marked "skip" stops the movie once it has run for 3 s. The
// movie starts when the game plays the node's animation.
class cMoviePlayer : public cGameObject
{
public:
    static constexpr float kShowDelay = 3.0f;
    static constexpr float kFade = 0.5f;

    cMoviePlayer(const cName& name, cGameObject* parent);
    ~cMoviePlayer() override;

    const cName& TypeName() const override;
    void OnLoaded() override;
    void Update(float dt) override;

    // The setter of "video".
    void Play(const std::string& movie);

    cMovieNode* GetNode() const { return mNode; }
    cGameObject* GetSubtitleObject() const { return mSubtitle; }
    const std::deque<cSubtitleEntry>& GetSubtitles() const { return mSubtitles; }
    bool IsShown() const { return mShown; }
    float GetShowTimer() const { return mShowTimer; }

    // What shows the cursor once the 3 s have passed (the cursor manager
    // installs it; none: nothing).
    static void SetShowCursorHook(std::function<void(bool)> hook);

    static cGameObject* Create(const cName& name, cGameObject* parent);

    // The entries of a subtitle document in file order ("start", "end" in
    // seconds, "title" a text path).
    static void ReadSubtitles(const cXmlNode& root, std::deque<cSubtitleEntry>& out);
    // The first entry shown at movie time `t`, with its fade; null for none.
    static const cSubtitleEntry* SubtitleAt(const std::deque<cSubtitleEntry>& list, float t, float& alpha);

private:
    void Reset();
    void OnStartPlay(cGameObject*);
    void OnSkip(cGameObject*);

    cMovieNode* mNode;
    cGameObject* mSubtitle = nullptr;
    std::deque<cSubtitleEntry> mSubtitles;
    std::string mName;
    float mShowTimer = 0.0f;
    bool mShown = false;
};
