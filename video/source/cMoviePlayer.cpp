/*
 * Implements the movie player object. Play, the "video" setter, sets the movie on the node, resets
 * the show state and loads the subtitles. Update counts time up to kShowDelay, then plays the
 * "show" animation and calls the cursor hook once; on every frame it also picks the subtitle for
 * the node's time and fades it. The skip button found in OnLoaded stops all animations only after
 * that delay. Reset runs on construction, on each Play and on the node's onStartPlay event, so the
 * 3 s count restarts when the movie starts.
 */
#include "cMoviePlayer.h"

#include <algorithm>
#include <cstdlib>

#include "ObjectTypeNames.h"
#include "StringUtils.h"
#include "cMovieNode.h"
#include "cTextManager.h"
#include "cXmlResource.h"

namespace {

std::function<void(bool)>& ShowCursorHook()
{
    // A single hook shared by all players; it stays empty until set.
    static std::function<void(bool)> hook;
    return hook;
}

const cName& ShowName()
{
    static const cName name("show");
    return name;
}

float FloatAttribute(const cXmlNode& node, const char* name)
{
    const cXmlNode* attribute = node.FindAttribute(cName(name));
    // A missing attribute, or text that is not a number, reads as 0.
    return attribute ? float(std::atof(attribute->GetText().c_str())) : 0.0f;
}

} // namespace

void cMoviePlayer::SetShowCursorHook(std::function<void(bool)> hook)
{
    ShowCursorHook() = std::move(hook);
}

cGameObject* cMoviePlayer::Create(const cName& name, cGameObject* parent)
{
    return new cMoviePlayer(name, parent);
}

cMoviePlayer::cMoviePlayer(const cName& name, cGameObject* parent) : cGameObject(name, parent)
{
    mNode = new cMovieNode(this);
    SetDrawable(mNode);
    // Registering the node as an animation lets the game start the movie by playing one of its
    // names.
    GetAnimations().Add(mNode);
    static const cName video("video"), startPlay("onStartPlay");
    GetProperties().AddStringFn(video, nullptr, [this](const std::string& movie) { Play(movie); });
    SetEventHandler(startPlay, MakeCallback(this, &cMoviePlayer::OnStartPlay));
    Reset();
}

cMoviePlayer::~cMoviePlayer()
{
    GetAnimations().Remove(mNode);
}

const cName& cMoviePlayer::TypeName() const
{
    return TypeNameMoviePlayer();
}

void cMoviePlayer::Reset()
{
    mShowTimer = 0.0f;
    mShown = false;
    // "show" is played and at once stopped; Update plays it again once mShown turns true.
    GetAnimations().Play(ShowName());
    GetAnimations().Stop(ShowName());
}

void cMoviePlayer::OnStartPlay(cGameObject*)
{
    Reset();
}

void cMoviePlayer::OnLoaded()
{
    static const cName subtitle("subtitle"), skip("skip"), click("on_click");
    mSubtitle = FindByMarkerOfType(subtitle, TypeNameText());
    if (cGameObject* button = FindByMarker(skip))
        button->SetEventHandler(click, MakeCallback(this, &cMoviePlayer::OnSkip));
}

void cMoviePlayer::OnSkip(cGameObject*)
{
    // Clicks before the show delay has passed are ignored.
    if (mShown)
        GetAnimations().StopAll();
}

void cMoviePlayer::Play(const std::string& movie)
{
    mSubtitles.clear();
    Reset();
    if (movie == mName)
        return;
    mNode->SetMovie(cName(movie));
    if (!mSubtitle)
        return;
    static const cName text("text");
    // The old subtitle text is cleared before the new file is read.
    if (mSubtitle->GetProperties().Has(text))
        mSubtitle->GetProperties().Get(text)->SetText("");
    cResourcePtr<cXmlResource> resource;
    // A missing "<movie>_subtitle" resource leaves the list empty, and no subtitle is shown.
    SetXmlResourceByName(resource, movie + "_subtitle");
    if (!resource || !resource->GetDocument())
        return;
    ReadSubtitles(resource->GetDocument()->GetRoot(), mSubtitles);
}

void cMoviePlayer::ReadSubtitles(const cXmlNode& root, std::deque<cSubtitleEntry>& out)
{
    cTextManager* texts = cTextManager::Instance();
    static const cName title("title");
    for (const cXmlNode* entry = root.GetFirstChild(); entry; entry = entry->GetNext()) {
        cSubtitleEntry record;
        record.start = FloatAttribute(*entry, "start");
        record.end = FloatAttribute(*entry, "end");
        const cXmlNode* key = entry->FindAttribute(title);
        record.text = texts->FindByPath(key ? key->GetText() : std::string());
        out.push_back(std::move(record));
    }
}

const cSubtitleEntry* cMoviePlayer::SubtitleAt(const std::deque<cSubtitleEntry>& list, float t, float& alpha)
{
    // On overlap, the first entry in file order wins.
    for (const cSubtitleEntry& entry : list) {
        // Both ends are inclusive: an entry from 10 to 20 is shown at t = 10 and at t = 20.
        if (!(entry.start <= t && t <= entry.end))
            continue;
        alpha = 1.0f;
        // The factor 2 is 1/kFade. For an entry from 10 to 20, t = 10.25 gives alpha 0.5 and t =
        // 19.9 gives 0.2. In an entry shorter than 1 s the start fade takes priority: for 10 to
        // 10.6 at t = 10.4, alpha is 0.8.
        if (t - entry.start <= kFade)
            alpha = std::clamp((t - entry.start) * 2.0f, 0.0f, 1.0f);
        else if (entry.end - t <= kFade)
            alpha = std::clamp((entry.end - t) * 2.0f, 0.0f, 1.0f);
        return &entry;
    }
    return nullptr;
}

void cMoviePlayer::Update(float dt)
{
    cGameObject::Update(dt);
    if (!mShown) {
        mShowTimer += dt;
        if (mShowTimer >= kShowDelay) {
            mShown = true;
            GetAnimations().Play(ShowName());
            // The hook runs once per Reset, because mShown stays true until then.
            if (ShowCursorHook())
                ShowCursorHook()(true);
        }
    }
    if (!mSubtitle)
        return;
    float alpha = 1.0f;
    // With no entry at this time, the text and colour keep their last values.
    if (const cSubtitleEntry* entry = SubtitleAt(mSubtitles, mNode->GetTime(), alpha)) {
        static const cName text("text");
        if (mSubtitle->GetProperties().Has(text))
            mSubtitle->GetProperties().Get(text)->SetText(Utf16ToUtf8(entry->text));
        mSubtitle->SetColor(cColor{1.0f, 1.0f, 1.0f, alpha});
    }
}
