/*
 * Runs the panel's find-the-listed-objects search for the active location, driven by the player
 * state's record for that location. Rebuild turns the record's names into objects in mListed,
 * display texts in mTexts and per-text remaining counts in mLines, whose iteration order gives
 * each line's slot index in mSlots. Clicks go through OnClick to OnFound, which lowers the count,
 * strikes a finished line, flies a model to its slot and updates the record. An empty list sets
 * mPageFinished, and Update then calls NextPage once every flier has landed. Update also counts
 * missed clicks into a wrong-click window, and the manager switches to a brick-breaker mode and
 * gives list hints through the current hint button.
 */
#include "search/cIspyManager.h"

#include <algorithm>

#include "ErrorReport.h"
#include "StringUtils.h"
#include "cCursor.h"
#include "cGameScene.h"
#include "cModelInstance.h"
#include "cSceneResource.h"
#include "cSnd.h"
#include "cTextKey.h"
#include "cTextManager.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "cWin32Input.h"
#include "cZoomer.h"
#include "location/cGameLocation.h"
#include "panel/cGamePanel.h"
#include "panel/iPanelGame.h"
#include "search/GuardedHandler.h"
#include "search/cBrickBreaker.h"
#include "search/cHintButton.h"
#include "search/cPanelSearch.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "state/iGamePlay.h"
#include "windows/cWindow.h"

namespace {

// Each use makes a function-local static cName, so the name is built once on first use, not on
// every call.
#define NAME(var, text) static const cName var(text)

const cName& OnClickName()
{
    NAME(name, "on_click");
    return name;
}

// kOpaque restores every slot in Rebuild; kStruck keeps the colour at 40% alpha for lines whose
// count reached zero.
cColor kOpaque{1, 1, 1, 1};
cColor kStruck{1, 1, 1, 0.4f};

// Text objects take the text through their material; any other slot gets it only through a "text"
// property, converted to UTF-8, and silently keeps its text without one.
void SetSlotText(cGameObject* slot, const std::u16string& text)
{
    if (auto* object = dynamic_cast<cTextObject*>(slot)) {
        object->GetMaterial()->SetText(text);
        return;
    }
    NAME(textName, "text");
    if (slot->GetProperties().Has(textName))
        SetPropertyString(slot->GetProperties().Get(textName), Utf16ToUtf8(text));
}

// The colour is written only when the slot exposes text_color, passed to SetNative through a local
// copy.
void SetSlotColour(cGameObject* slot, const cColor& colour)
{
    NAME(colourName, "text_color");
    if (slot->GetProperties().Has(colourName)) {
        cColor copy = colour;
        slot->GetProperties().Get(colourName)->SetNative(&copy);
    }
}

void SetSlotFont(cGameObject* slot, int32_t font)
{
    NAME(fontName, "font_id");
    if (slot->GetProperties().Has(fontName))
        slot->GetProperties().Get(fontName)->SetI32(font);
}

// Returns 0 for a null object or one without the property.
int32_t IntProperty(cGameObject* object, const char* name)
{
    int32_t value = 0;
    if (object && object->GetProperties().Has(cName(name)))
        object->GetProperties().Get(cName(name))->GetI32(value);
    return value;
}

// Clicks and hints consider only objects visible and enabled in the tree; null never qualifies.
bool Usable(const cGameObject* object)
{
    return object && object->HasFlags(cGameObject::kVisibleInTree | cGameObject::kEnabledInTree);
}

void PlaySound(const cSndResourcePtr& sound)
{
    if (cSnd* snd = cSnd::Current(); snd && sound)
        snd->GetSoundGroup().Play(sound, false);
}

// Decides whether the brick-breaker switch plays "stay" or "blink": true only when the "global"
// variables hold arcanoid_help_shown as the string "true".
bool ArcanoidHelpShown()
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return false;
    NAME(global, "global");
    auto section = state->variables.find(global);
    if (section == state->variables.end())
        return false;
    auto it = section->second.find("arcanoid_help_shown");
    return it != section->second.end() && it->second == "true";
}

// Depth-first: the root itself, then each child's subtree in order; the first zoomer met wins.
cZoomer* FindZoomer(cGameObject* root)
{
    if (!root)
        return nullptr;
    if (auto* zoomer = dynamic_cast<cZoomer*>(root))
        return zoomer;
    for (cGameObject* child : root->GetChildren())
        if (cZoomer* zoomer = FindZoomer(child))
            return zoomer;
    return nullptr;
}

void SetCursorNamed(const char* name)
{
    if (cCursor* cursor = cCursor::Existing())
        cursor->SetCursor(cName(name));
}

void PlayOn(cGameObject* object, const char* animation)
{
    if (object)
        object->GetAnimations().Play(cName(animation));
}

void Enable(cGameObject* object, bool enabled)
{
    if (object)
        object->SetEnabled(enabled);
}

// The main location; ActiveLocation narrows it to its innermost open one.
cGameLocation* CurrentMainLocation()
{
    return dynamic_cast<cGameLocation*>(GamePlay().CurrentLocation());
}

} // namespace

// The wrong-click window exists only when both the panel and the wrong_click scene with a root
// exist; without it Update never counts misses.
cIspyManager::cIspyManager(cGamePanel* panel) : mPanel(panel)
{
    NAME(listPanel, "ispy_panel");
    mListPanel = panel ? panel->FindChild(listPanel) : nullptr;
    mUsualFont = IntProperty(mListPanel, "usual_font_id");
    mInteractiveFont = IntProperty(mListPanel, "interactive_font_id");
    SetSoundByName(mFoundSound, cName("found_item"));
    SetSoundByName(mMissSound, cName("missclick"));

    cResourcePtr<cSceneResource> wrong;
    SetSceneResource(wrong, cName("wrong_click"));
    if (panel && wrong && wrong->GetRoot()) {
        mWrongClick = new cWindow(cName("wrong"), panel);
        mWrongClick->LoadFromDesc(*wrong->GetRoot());
        mWrongClick->SetSort(2, true);
    }
    // Every handler given out is bound with mAlive, which the destructor clears.
    mZoomHint = GuardedHandler(mAlive, [this](cGameObject*) { ShowIspyHint(); });

    if (panel) {
        mListField = panel->FindByMarker(cName("ispy_field"));
        mArcanoidField = panel->FindByMarker(cName("arcanoid_field"));
    }
    if (mListPanel) {
        mSwitchIspy = mListPanel->FindChild(cName("switch_ispy"));
        mSwitchArcanoid = mListPanel->FindChild(cName("switch_arcanoid"));
    }
    // Starts in list mode, the same switch and field state that CloseArcanoid returns to.
    Enable(mSwitchIspy, false);
    Enable(mSwitchArcanoid, true);
    if (mListField)
        mListField->SetVisible(true);
    if (mArcanoidField)
        mArcanoidField->SetVisible(false);
    if (mSwitchArcanoid)
        mSwitchArcanoid->SetEventHandler(OnClickName(),
                                         GuardedHandler(mAlive, [this](cGameObject*) { SwitchToArcanoid(); }));
    if (mSwitchIspy)
        mSwitchIspy->SetEventHandler(OnClickName(), GuardedHandler(mAlive, [this](cGameObject*) { OnSwitchIspy(); }));
}

cIspyManager::~cIspyManager()
{
    // The buttons and a zoomer may keep this object's handlers.
    *mAlive = false;
}

cGameLocation* cIspyManager::ActiveLocation()
{
    cGameLocation* location = CurrentMainLocation();
    return location ? location->InnermostOpen() : nullptr;
}

// Texts are keyed as ("ispy", "ispy", name); with no text manager every name maps to an empty
// string, which then still serves as a line key.
std::u16string cIspyManager::DisplayText(std::string_view name)
{
    cTextManager* texts = cTextManager::Existing();
    if (!texts)
        return {};
    NAME(ispy, "ispy");
    return texts->Find(cTextKey(ispy, ispy, cName(name)));
}

// For example ("Key", 3) gives "Key x 3"; counts of 1 or below give the bare text, so struck lines
// show no count.
std::u16string cIspyManager::SlotText(const std::u16string& text, int32_t count)
{
    if (count <= 1)
        return text;
    return text + u" x " + Utf8ToWide(std::to_string(count));
}

void cIspyManager::PlayOnPanel(const char* animation)
{
    if (mPanel)
        mPanel->GetAnimations().Play(cName(animation));
}

// The position in mLines order, the same order RefreshLines writes slots in, so it is the slot
// index; -1 when the text has no line.
int32_t cIspyManager::LineIndex(const std::u16string& text) const
{
    auto it = mLines.find(text);
    return it == mLines.end() ? -1 : int32_t(std::distance(mLines.begin(), it));
}

void cIspyManager::StrikeSlot(size_t index)
{
    if (index >= mSlots.size())
        return;
    PlayOn(mSlots[index], "complete");
    SetSlotColour(mSlots[index], kStruck);
}

// ---- Per frame -------------------------------------------------------------

void cIspyManager::Update(float dt)
{
    // The standby timer runs only while items remain; after kStandbyTime it fires onIspyStandby
    // once and parks at -1 until Rebuild sets it back to 0.
    if (mStandbyTimer >= 0.0f && !mListed.empty()) {
        mStandbyTimer += dt;
        if (mStandbyTimer > kStandbyTime) {
            mStandbyTimer = -1.0f;
            GamePlay().FireEvent("onIspyStandby");
        }
    }

    // A finished page waits for all fliers to land before moving on.
    if (mPageFinished && mPanel && mPanel->GetFliers().empty())
        NextPage();

    cPlayerState* state = cPlayerState::Current();
    // Only above difficulty 0. While the window shows, it is hidden and the cursor unlocked once
    // neither it nor the cursor animates; otherwise misses from OnClick reset after kMissWindow,
    // and reaching kMissLimit inside it locks the cursor and shows the window. The expired window
    // is checked first, so it wins when both hold.
    if (mWrongClick && state && state->difficulty > 0) {
        if (IsWrongClickShown()) {
            cCursor* cursor = cCursor::Existing();
            const cCursorEntry* current = cursor ? cursor->GetCurrent() : nullptr;
            const bool cursorPlaying = current && current->object && current->object->GetAnimations().IsAnyPlaying();
            if (!mWrongClick->GetAnimations().IsAnyPlaying() && !cursorPlaying) {
                if (cursor) {
                    cursor->mLocked = false;
                    cursor->SetCursor(cName("cursor"));
                }
                mWrongClick->Hide();
            }
        } else {
            mMissTimer += dt;
            if (mMissTimer > kMissWindow) {
                mMissCount = 0;
                mMissTimer = 0.0f;
            } else if (mMissCount >= kMissLimit) {
                PlaySound(mMissSound);
                if (cCursor* cursor = cCursor::Existing()) {
                    cursor->SetCursor(cName("cur_wrong_click"));
                    cursor->SetEnabled(false);
                    cursor->mLocked = true;
                }
                mWrongClick->Show();
                mMissTimer = 0.0f;
                mMissCount = 0;
            }
        }
    }

    // Not while a finished page waits, since NextPage may itself queue a new list.
    if (state && state->listsChanged && !mPageFinished && CurrentMainLocation())
        Rebuild();
}

// ---- The list --------------------------------------------------------------

void cIspyManager::Rebuild()
{
    // Update calls this only with a player state, which it dereferences without a check.
    cPlayerState* state = cPlayerState::Current();
    mMissTimer = 0.0f;
    mMissCount = 0;
    // The panel's "complete" animation is started and stopped at once, the same pair used by
    // NextPage and ResetList.
    PlayOnPanel("complete");
    if (mPanel)
        mPanel->GetAnimations().Stop(cName("complete"));
    mStandbyTimer = 0.0f;
    mPageFinished = false;
    state->listsChanged = false;
    mAddedNames.clear();
    mGeneratedNames.clear();
    mListed.clear();
    mTexts.clear();

    cGameLocation* location = ActiveLocation();
    auto found = location ? state->ispy.find(location->GetName().GetString()) : state->ispy.end();
    // No record for the active location empties the list and hides the panel.
    if (found == state->ispy.end()) {
        ResetList();
        return;
    }
    cIspyRecord& record = found->second;
    // Lines kept from earlier lists stay at count 0, so RefreshLines(true) below shows them
    // struck.
    for (auto& [text, count] : mLines)
        count = 0;

    // Generated names are object paths and the text key is the part after the last backslash, e.g.
    // "room\shelf\key" gives "key". A path with no object still adds a null entry and a count.
    for (const std::string& name : record.generatedNames) {
        cGameObject* object = location->FindChildByPath(cObjectPath(name));
        const size_t slash = name.rfind('\\');
        const std::u16string text = DisplayText(slash == std::string::npos ? name : name.substr(slash + 1));
        mListed.push_back(object);
        if (object && text.empty())
            ENGINE_REPORT(REPORT_ERROR, kSiteIspyDescriptionMissing, "object description missing %s\n",
                          object->GetName().c_str());
        mLines[text] += 1;
        if (object) {
            mGeneratedNames[object] = name;
            mTexts[object] = text;
        }
    }
    // Added names are markers, and the whole name is the text key.
    for (const std::string& name : record.addedNames) {
        cGameObject* object = location->FindByMarker(cName(name));
        const std::u16string text = DisplayText(name);
        mListed.push_back(object);
        mLines[text] += 1;
        if (object) {
            mAddedNames[object] = name;
            mTexts[object] = text;
        }
    }
    // try_emplace adds found lines at 0 without lowering the count of a line still listed.
    for (const std::string& name : record.foundNames)
        mLines.try_emplace(DisplayText(name), 0);

    for (cGameObject* slot : mSlots)
        SetSlotColour(slot, kOpaque);
    // A record without a layout uses field_1; with an empty list the old slots are kept.
    if (!mListed.empty())
        SetField(cName(record.fieldLayout.empty() ? "field_1" : record.fieldLayout));
    RefreshLines(true);

    // A line gets the interactive font when any interactive name's display text equals it.
    size_t index = 0;
    for (auto line = mLines.begin(); line != mLines.end() && index < mSlots.size(); ++line, ++index) {
        bool interactive = false;
        for (const std::string& name : record.interactiveNames)
            interactive = interactive || DisplayText(name) == line->first;
        SetSlotFont(mSlots[index], interactive ? mInteractiveFont : mUsualFont);
    }

    if (mListed.empty()) {
        ResetList();
        return;
    }
    // Shown once per list: plays the show animation, sets the switch look and disables the
    // inventory panel; ResetList and NextPage undo this.
    if (!mListShown) {
        mListShown = true;
        PlayOnPanel("show_ispy_panel");
        PlayOn(mSwitchArcanoid, ArcanoidHelpShown() ? "stay" : "blink");
        if (mPanel)
            Enable(mPanel->FindChild(cName("inv_panel")), false);
    }
}

// Only the child named by the layout stays visible, and mSlots is refilled from it; with no panels
// or no match mSlots stays empty and every slot write does nothing.
void cIspyManager::SetField(const cName& layout)
{
    cGameObject* panels = mListPanel ? mListPanel->FindChild(cName("panels")) : nullptr;
    mSlots.clear();
    if (!panels)
        return;
    cGameObject* shown = nullptr;
    for (cGameObject* child : panels->GetChildren()) {
        const bool match = child->GetName() == layout;
        child->SetVisible(match);
        if (match)
            shown = child;
    }
    if (shown)
        shown->CollectNumberedChildren(mSlots, "ispy_text_", 1);
}

// Line i goes to slot i; lines beyond the slots are not shown and slots beyond the lines are
// blanked. With instant, zero-count lines jump to the end of "complete" and are struck without
// playing it.
void cIspyManager::RefreshLines(bool instant)
{
    size_t index = 0;
    for (auto line = mLines.begin(); line != mLines.end() && index < mSlots.size(); ++line, ++index) {
        cGameObject* slot = mSlots[index];
        SetSlotText(slot, SlotText(line->first, line->second));
        if (instant && line->second <= 0) {
            NAME(complete, "complete");
            slot->GetAnimations().Play(complete);
            slot->GetAnimations().SetProgress(complete, 1.0f);
            SetSlotColour(slot, kStruck);
        }
    }
    for (; index < mSlots.size(); ++index)
        SetSlotText(mSlots[index], u"");
}

// ---- Clicks and finds ------------------------------------------------------

bool cIspyManager::OnClick(cGameObject*& hovered)
{
    // Returns true when the click is taken. An open wrong-click window swallows every click.
    if (IsWrongClickShown())
        return true;
    if (mListed.empty())
        return false;

    cWin32Input* input = cWin32Input::Existing();
    cProfileManager* profiles = cProfileManager::Existing();
    // Cheat mode only: one key pair ends the page early, another input finds the first non-null
    // listed object.
    if (input && profiles && profiles->IsCheatMode()) {
        if (input->WasPressed(0x3D) || input->WasPressed(0x39))
            NextPage();
        if (input->WasPressed(0x100)) {
            for (cGameObject* object : mListed)
                if (object) {
                    OnFound(object);
                    return true;
                }
        }
    }

    cPlayerState* state = cPlayerState::Current();
    // A pending list change blocks finds until Update rebuilds.
    if ((state && state->listsChanged) || !input || !input->WasPressed(0x200))
        return false;

    // Of the usable listed objects whose shape is hit, the lowest z wins; the hovered object keeps
    // the click if its z is lower still. E.g. hits at z 10 and 4 choose 4, but hovered at z 2
    // returns false.
    cGameObject* best = nullptr;
    float bestZ = 0.0f;
    for (cGameObject* object : mListed) {
        if (!Usable(object) || !object->HitTestShape())
            continue;
        const float z = object->GetWorld().GetTranslation().z;
        if (!best || z < bestZ) {
            best = object;
            bestZ = z;
        }
    }
    if (best) {
        if (hovered && hovered->GetWorld().GetTranslation().z < bestZ)
            return false;
        mMissCount = 0;
        mMissTimer = 0.0f;
        hovered = best;
        OnFound(best);
        return true;
    }
    // Only a click that hits nothing at all counts as a miss.
    if (!hovered)
        ++mMissCount;
    return false;
}

// Removes the object's first matching name from the record list it came from; on the last of its
// line the name also goes once into foundNames, so a rebuild shows the line struck.
void cIspyManager::MarkFound(cIspyRecord& record, cGameObject* object, bool lastOfLine)
{
    auto update = [&](std::map<cGameObject*, std::string>& names, std::vector<std::string>& list) {
        auto it = names.find(object);
        if (it == names.end())
            return;
        const std::string& name = it->second;
        if (lastOfLine && std::find(record.foundNames.begin(), record.foundNames.end(), name) == record.foundNames.end())
            record.foundNames.push_back(name);
        auto at = std::find(list.begin(), list.end(), name);
        if (at != list.end())
            list.erase(at);
    };
    update(mAddedNames, record.addedNames);
    update(mGeneratedNames, record.generatedNames);
}

// For a line "Key x 2": the first find leaves count 1 and text "Key"; the second reaches 0,
// strikes the slot and passes last as true to MarkFound.
void cIspyManager::OnFound(cGameObject* object)
{
    PlaySound(mFoundSound);
    if (mPanel)
        mPanel->AddFade(object, true);

    cPlayerState* state = cPlayerState::Current();
    cGameLocation* location = ActiveLocation();
    cIspyRecord* record = nullptr;
    if (state && location) {
        auto it = state->ispy.find(location->GetName().GetString());
        if (it != state->ispy.end())
            record = &it->second;
    }

    auto text = mTexts.find(object);
    const std::u16string display = text != mTexts.end() ? text->second : DisplayText(object->GetName().GetString());
    auto line = mLines.find(display);
    bool last = false;
    cGameObject* target = nullptr;
    if (line != mLines.end()) {
        // The line was found, so the index is never -1 here.
        const size_t index = size_t(LineIndex(display));
        last = --line->second < 1;
        if (last)
            StrikeSlot(index);
        if (index < mSlots.size())
            target = mSlots[index];
    }

    if (mPanel) {
        cModelInstance* model = nullptr;
        // The flier prefers the same-named picture under "full_items", else the object's own
        // model, and flies to the line's slot; with neither, nothing flies.
        if (location)
            if (cGameObject* full = location->FindItem("full_items"))
                if (cGameObject* picture = full->FindChild(object->GetName()); picture && picture->GetDrawable())
                    model = picture->GetDrawable()->GetModelInstance();
        if (!model && object->GetDrawable())
            model = object->GetDrawable()->GetModelInstance();
        if (model)
            mPanel->AddFlier(cFlier("", 1, *model, object->GetWorld(), target, false));
    }

    if (record)
        MarkFound(*record, object, last);
    auto at = std::find(mListed.begin(), mListed.end(), object);
    if (at != mListed.end())
        mListed.erase(at);
    RefreshLines(false);
    if (mBrickBreaker)
        mBrickBreaker->OnListItemFound();
    // Only flags the page end; Update calls NextPage once fliers are done.
    if (mListed.empty())
        mPageFinished = true;
}

// Takes the first non-null listed object, strikes its whole line at once and removes every listed
// object with the same text, with fades but no fliers.
void cIspyManager::FoundByArcanoid()
{
    auto first = std::find_if(mListed.begin(), mListed.end(), [](cGameObject* o) { return o != nullptr; });
    if (first == mListed.end())
        return;
    cGameObject* picked = *first;
    // operator[] yields an empty text for an object with none, matching other such objects.
    const std::u16string display = mTexts[picked];
    auto line = mLines.find(display);
    const bool lineExists = line != mLines.end();
    if (lineExists) {
        line->second = 0;
        StrikeSlot(size_t(LineIndex(display)));
    }
    cPlayerState* state = cPlayerState::Current();
    cGameLocation* location = ActiveLocation();
    cIspyRecord* record = nullptr;
    if (state && location) {
        auto it = state->ispy.find(location->GetName().GetString());
        if (it != state->ispy.end())
            record = &it->second;
    }
    std::vector<cGameObject*> same;
    for (cGameObject* object : mListed)
        if (object && mTexts[object] == display)
            same.push_back(object);
    // Every object of the line leaves the room as it leaves the list, as a
    // clicked find does; one left standing could never be found again.
    for (cGameObject* object : same) {
        if (mPanel)
            mPanel->AddFade(object, true);
        if (record)
            MarkFound(*record, object, lineExists);
        mListed.erase(std::find(mListed.begin(), mListed.end(), object));
    }
    RefreshLines(false);
    if (mListed.empty())
        mPageFinished = true;
}

// ---- Page end and reset ----------------------------------------------------

void cIspyManager::NextPage()
{
    // Runs on a finished page, or early while items remain; a page that is neither is ignored.
    if (!mPageFinished && mListed.empty())
        return;
    cPlayerState* state = cPlayerState::Current();
    cGameLocation* location = ActiveLocation();
    const std::string list = location ? location->GetName().GetString() : std::string();
    if (state && location)
        state->ispy.erase(list);
    mAddedNames.clear();
    mGeneratedNames.clear();
    mLines.clear();

    // The list-end script runs after the record is erased and may set up the next list.
    if (location)
        location->CallScript(location->GetRecord().listEndCallback);

    location = ActiveLocation();
    // A new record for the now active location keeps the panel shown, and Update rebuilds it
    // because mPageFinished is cleared at the end.
    if (state && state->listsChanged && location && state->ispy.count(location->GetName().GetString())) {
        PlayOnPanel("complete");
        if (mPanel)
            mPanel->GetAnimations().Stop(cName("complete"));
        PlayOnPanel("new_ispy_panel");
    } else {
        PlayOnPanel("hide_ispy_panel");
        mListShown = false;
        if (mPanel)
            Enable(mPanel->FindChild(cName("inv_panel")), true);
        // A page ended early (cheat keys) must not leave a hidden list
        // that still takes finds.
        mListed.clear();
        mTexts.clear();
    }
    PanelGame().CloseMessageBox();
    CloseBrickBreakerWindow();
    mPageFinished = false;
}

void cIspyManager::FinishPendingPage()
{
    if (mPageFinished)
        NextPage();
}

// Clears the list, blanks slots, and hides the panel and the wrong-click window if shown,
// unlocking the cursor.
void cIspyManager::ResetList()
{
    mPageFinished = false;
    mListed.clear();
    mLines.clear();
    mTexts.clear();
    for (cGameObject* slot : mSlots)
        SetSlotText(slot, u"");
    if (mListShown) {
        if (mPanel)
            Enable(mPanel->FindChild(cName("inv_panel")), true);
        PlayOnPanel("hide_ispy_panel");
        mListShown = false;
        CloseBrickBreakerWindow();
        SetCursorNamed("cursor");
    }
    if (IsWrongClickShown()) {
        if (cCursor* cursor = cCursor::Existing())
            cursor->mLocked = false;
        SetCursorNamed("cursor");
        mWrongClick->Hide();
    }
    PlayOnPanel("complete");
    if (mPanel)
        mPanel->GetAnimations().Stop(cName("complete"));
}

bool cIspyManager::IsWrongClickShown() const
{
    return mWrongClick && mWrongClick->IsOpen();
}

// ---- Brick-breaker switch --------------------------------------------------

void cIspyManager::CloseBrickBreakerWindow()
{
    // A game still running is first closed through CloseArcanoid, then the window is closed and
    // the pointer dropped.
    if (!mBrickBreaker)
        return;
    if (!mBrickBreaker->IsStopped())
        CloseArcanoid();
    mBrickBreaker->Close();
    mBrickBreaker = nullptr;
}

// Needs listed items. Hides the location, puts the hint button in manual mode, makes the game once
// through its creator and resumes it, and sets the hint charge to full; CloseArcanoid reverses
// each step and sets the charge to 0.
void cIspyManager::SwitchToArcanoid()
{
    if (mListed.empty())
        return;
    PlayOn(mSwitchArcanoid, "stay");
    Enable(mSwitchIspy, true);
    Enable(mSwitchArcanoid, false);
    PlayOnPanel("show_arcanoid_panel");
    if (cHintButton* hints = cHintButton::Current())
        hints->SetManualMode(true);
    if (cGameLocation* location = CurrentMainLocation())
        location->SetVisible(false);
    if (!mBrickBreaker)
        if (cBrickBreaker::Creator create = cBrickBreaker::GetCreator())
            mBrickBreaker = create(cGameScene::Instance()->GetCamera(), BrickBreakerSearch());
    if (mBrickBreaker)
        mBrickBreaker->Resume();
    if (cPlayerState* state = cPlayerState::Current())
        state->hintCharge = 1.0f;
}

void cIspyManager::OnSwitchIspy()
{
    PlayOn(mSwitchArcanoid, ArcanoidHelpShown() ? "stay" : "blink");
    CloseArcanoid();
}

void cIspyManager::CloseArcanoid()
{
    Enable(mSwitchIspy, false);
    Enable(mSwitchArcanoid, true);
    PlayOnPanel("hide_arcanoid_panel");
    if (cHintButton* hints = cHintButton::Current())
        hints->SetManualMode(false);
    if (cGameLocation* location = CurrentMainLocation())
        location->SetVisible(true);
    if (mBrickBreaker)
        mBrickBreaker->Stop();
    if (cPlayerState* state = cPlayerState::Current())
        state->hintCharge = 0.0f;
}

void cIspyManager::LeaveArcanoid()
{
    CloseBrickBreakerWindow();
}

bool cIspyManager::IsArcanoidRunning() const
{
    return mBrickBreaker && !mBrickBreaker->IsStopped();
}

// Only switches visible in the tree are hit-tested.
bool cIspyManager::IsMouseOverSwitches() const
{
    for (cGameObject* button : {mSwitchIspy, mSwitchArcanoid})
        if (button && button->HasFlags(cGameObject::kVisibleInTree) && button->HitTestBox())
            return true;
    return false;
}

// ---- List hint -------------------------------------------------------------

cGameObject* cIspyManager::FirstHintable() const
{
    // The first usable object in list order, so the hint and its later effect target the same
    // object while the list is unchanged.
    for (cGameObject* object : mListed)
        if (Usable(object))
            return object;
    return nullptr;
}

// False only when nothing is hintable. When the zoomer's ZoomIn returns false no effect is made
// here; mZoomHint, given to ZoomIn, calls ShowIspyHint. True is returned either way.
bool cIspyManager::GiveIspyHint()
{
    cGameObject* object = FirstHintable();
    if (!object)
        return false;
    if (cGameLocation* location = ActiveLocation())
        if (cZoomer* zoomer = FindZoomer(location))
            if (!zoomer->ZoomIn(object->GetWorld().GetTranslation(), mZoomHint))
                return true;
    if (cHintButton* hints = cHintButton::Current())
        hints->CreateHintEffect(object->GetWorld(), "hint_ispy");
    return true;
}

// Picks the target again when called, so it follows any finds made meanwhile.
void cIspyManager::ShowIspyHint()
{
    cGameObject* object = FirstHintable();
    cHintButton* hints = cHintButton::Current();
    if (object && hints)
        hints->CreateHintEffect(object->GetWorld(), "hint_ispy");
}
