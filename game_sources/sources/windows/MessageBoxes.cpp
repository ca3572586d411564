/*
 * Keeps the game's three message boxes (ok, yes/no, text input) and the one last shown in a
 * function-local BoxState. CreateMessageBoxes must run first: it builds each box whose scene
 * resource has a root and leaves the others null. Each Show call fills the title and message, sets
 * the box's handlers and shows it only when no box is open, so a second question while one is open
 * is dropped; every call, shown or not, restarts the frame clock. AnswerMessageBox hides a box
 * before calling its handler, and ForgetMessageBox drops pointers to a box that must no longer be
 * used.
 */
#include "windows/MessageBoxes.h"

#include <algorithm>
#include <string_view>

#include "StringUtils.h"
#include "cFontResource.h"
#include "cGameScene.h"
#include "cSceneResource.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "cWin32Data.h"
#include "state/GameReportSites.h"
#include "windows/cOkBox.h"
#include "windows/cTextInputBox.h"
#include "windows/cYesNoBox.h"

namespace {

// Null where the resource had no root or the box was forgotten. `current` is the box last shown;
// answering hides it without clearing it, so CurrentIsOpen also asks IsOpen.
struct BoxState
{
    cOkBox* ok = nullptr;
    cYesNoBox* yesNo = nullptr;
    cTextInputBox* textInput = nullptr;
    cWindow* current = nullptr;
};

BoxState& Boxes()
{
    // Created on first use and kept for the process.
    static BoxState state;
    return state;
}

bool HasSceneResource(const char* name)
{
    cResourcePtr<cSceneResource> handle;
    SetSceneResource(handle, cName(name));
    // True only when the resource is found and has a root; MakeBox builds nothing otherwise.
    return handle && handle->GetRoot();
}

// Hidden, the whole tree drawn above the game's windows, and queued for
// the camera object.
template <class Box>
Box* MakeBox(const char* resource)
{
    if (!HasSceneResource(resource))
        return nullptr;
    // Made without a parent; AttachLater hangs it under the camera object, else the root, as
    // MenuUtil::CameraObject chooses.
    Box* box = new Box(nullptr);
    box->SetSort(kMessageBoxSort, true);
    cGameScene* scene = cGameScene::Instance();
    scene->AttachLater(box, scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot());
    return box;
}

bool IsPathSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// A word wider than the text's box (a folder's path) is broken into lines
// after its separators, so that it wraps there and not inside a name.
std::u16string BreakLongWords(cGameObject* child, const std::u16string& text)
{
    auto* object = dynamic_cast<cTextObject*>(child);
    cTextMaterial* material = object ? object->GetMaterial() : nullptr;
    const cFontResource* font = material ? material->GetMesh().GetFont() : nullptr;
    // A child that is not a text object with a font gets the text unchanged.
    if (!font)
        return text;
    const cBox& box = child->GetTransform().GetBounds().GetLocalBox();
    const int32_t width = int32_t(box.max.x - box.min.x);
    std::u16string out;
    size_t at = 0;
    while (at < text.size()) {
        // Spaces and newlines are copied one by one and never start a word.
        if (text[at] == u' ' || text[at] == u'\n') {
            out += text[at++];
            continue;
        }
        // npos (no more space or newline) is clamped to the text's end.
        const size_t end = std::min(text.find_first_of(u" \n", at), text.size());
        const std::u16string_view word(text.data() + at, end - at);
        if (font->WordWidth(word) <= width) {
            out += word;
            at = end;
            continue;
        }
        // Pieces ending after a separator, as many to a line as fit.
        int32_t used = 0;
        size_t piece = 0;
        while (piece < word.size()) {
            size_t next = piece;
            while (next < word.size() && !IsPathSeparator(word[next]))
                ++next;
            // +1 keeps the separator at the end of its piece; min stops at the word's end when no
            // separator is left.
            next = std::min(next + 1, word.size());
            const std::u16string_view part = word.substr(piece, next - piece);
            const int32_t w = font->WordWidth(part);
            // A line break only follows a non-empty line, so a piece wider than the box stays
            // whole on a line of its own.
            if (used > 0 && used + w > width) {
                out += u'\n';
                used = 0;
            }
            out += part;
            used += w;
            piece = next;
        }
        at = end;
    }
    return out;
}

// Empty when the field cannot lay text out.
std::optional<bool> FitsField(cGameObject* field, const std::u16string& message)
{
    auto* object = dynamic_cast<cTextObject*>(field);
    cTextMaterial* material = object ? object->GetMaterial() : nullptr;
    const cFontResource* font = material ? material->GetMesh().GetFont() : nullptr;
    // Not a text object with a font: the answer is unknown rather than false.
    if (!font)
        return std::nullopt;
    const cBox& box = field->GetTransform().GetBounds().GetLocalBox();
    const int32_t width = int32_t(box.max.x - box.min.x), height = int32_t(box.max.y - box.min.y);
    const std::u16string text = BreakLongWords(field, message);
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find_first_of(u" \n", at), text.size());
        // After breaking, any single word still wider than the box cannot fit.
        if (font->WordWidth(std::u16string_view(text).substr(at, end - at)) > width)
            return false;
        // end + 1 skips the space or newline; at the text's end this passes size() and ends the
        // loop.
        at = end + 1;
    }
    // A scratch mesh with the field's font and flags, laid out in the field's box, measures the
    // text without touching the field.
    cTextMesh mesh;
    mesh.FontHandle() = material->GetMesh().FontHandle();
    mesh.SetFlags(material->GetMesh().GetFlags());
    mesh.SetText({0.0f, 0.0f, float(width), float(height)}, text);
    const cBox& lines = mesh.GetExtents();
    // Laid out, a text has at least one line below pen 0.
    if (lines.min.y >= 0.0f)
        return std::nullopt;
    // Placed as drawn, in a rectangle 4 wider and taller than the box: its
    // lines within the box's sides and the rectangle's height.
    const cMatrix4 place = mesh.PlacementMatrix({0.0f, 0.0f, float(width + 4), float(height + 4)}, cMatrix4());
    const float x = place.m[3][0], y = place.m[3][1];
    // Example: a 100 by 40 box fits when the placed lines lie within x 0..100 and y 0..44.
    return x + lines.min.x >= 0.0f && x + lines.max.x <= float(width) && y + lines.min.y >= 0.0f &&
           y + lines.max.y <= float(height + 4);
}

void SetChildText(cGameObject* child, const std::u16string& text)
{
    if (child)
        child->GetProperties().Get(cName("text"))->SetText(Utf16ToUtf8(BreakLongWords(child, text)));
}

bool CurrentIsOpen()
{
    const cWindow* current = Boxes().current;
    return current && current->IsOpen();
}

void RestartFrameClock()
{
    cWin32Data::Instance()->ResetFrameClock();
}

MessageBoxAnswer Adapt(const MessageBoxPlainAnswer& answer)
{
    // An empty answer stays empty, so no handler is bound.
    if (!answer)
        return {};
    // The wrapper keeps its own copy of the plain answer and ignores the object it is called with.
    return MakeFunctionCallback<void(cGameObject*)>([answer](cGameObject*) { answer->Invoke(); });
}

} // namespace

void CreateMessageBoxes()
{
    BoxState& s = Boxes();
    // Reset first, so a box whose resource is gone is null rather than an earlier pointer.
    s = BoxState{};
    s.ok = MakeBox<cOkBox>("window_ok");
    s.yesNo = MakeBox<cYesNoBox>("window_yn");
    s.textInput = MakeBox<cTextInputBox>("window_create");
}

void ShowOkBox(const std::u16string& title, const std::u16string& message, const MessageBoxAnswer& onOk)
{
    BoxState& s = Boxes();
    // While any box is open the request is dropped; the open box keeps its own texts and handlers.
    if (!CurrentIsOpen() && s.ok) {
        s.current = s.ok;
        SetChildText(s.ok->GetTitle(), title);
        SetChildText(s.ok->GetMessage(), message);
        s.ok->SetEventHandler(cOkBox::OnOkName(), onOk);
        s.ok->Show();
    }
    RestartFrameClock();
}

void ShowOkBox(const std::u16string& title, const std::u16string& message, const MessageBoxPlainAnswer& onOk)
{
    ShowOkBox(title, message, Adapt(onOk));
}

void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const MessageBoxAnswer& onYes,
                  const MessageBoxAnswer& onNo)
{
    BoxState& s = Boxes();
    // Without a yes/no box the question is reported and answered yes at once; onNo is never
    // called.
    if (!s.yesNo) {
        ENGINE_REPORT(REPORT_ERROR, kSiteNoYesNoBox, "No yes/no box for '%s'; answering yes\n",
                      Utf16ToUtf8(title).c_str());
        if (onYes) {
            // Invoked through a local copy of the handle rather than the caller's reference.
            MessageBoxAnswer keep = onYes;
            keep->Invoke(nullptr);
        }
    } else if (!CurrentIsOpen()) {
        s.current = s.yesNo;
        SetChildText(s.yesNo->GetTitle(), title);
        SetChildText(s.yesNo->GetMessage(), message);
        s.yesNo->SetEventHandler(cYesNoBox::OnYesName(), onYes);
        s.yesNo->SetEventHandler(cYesNoBox::OnNoName(), onNo);
        s.yesNo->Show();
    }
    RestartFrameClock();
}

void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const MessageBoxPlainAnswer& onYes,
                  const MessageBoxPlainAnswer& onNo)
{
    ShowYesNoBox(title, message, Adapt(onYes), Adapt(onNo));
}

void ShowTextInputBox(const std::u16string& title, const std::u16string& message, const std::u16string& initial,
                      const MessageBoxAnswer& onAccept, const MessageBoxAnswer& onClose)
{
    BoxState& s = Boxes();
    if (!CurrentIsOpen() && s.textInput) {
        cTextInputBox* box = s.textInput;
        s.current = box;
        SetChildText(box->GetTitle(), title);
        SetChildText(box->GetMessage(), message);
        // Writing "text" fires the field's "on_change": the entered text and
        // the ok button follow the initial text.
        SetChildText(box->GetEditField(), initial);
        box->SetEventHandler(cTextInputBox::OnAcceptName(), onAccept);
        box->SetEventHandler(cTextInputBox::OnCloseName(), onClose);
        box->Show();
    }
    RestartFrameClock();
}

void ShowTextInputBox(const std::u16string& title, const std::u16string& message, const std::u16string& initial,
                      const MessageBoxPlainAnswer& onAccept, const MessageBoxPlainAnswer& onClose)
{
    ShowTextInputBox(title, message, initial, Adapt(onAccept), Adapt(onClose));
}

std::u16string GetTextInputBoxText()
{
    // Empty text when there is no text-input box.
    const cTextInputBox* box = Boxes().textInput;
    return box ? box->GetEnteredText() : std::u16string();
}

void CloseCurrentMessageBox()
{
    BoxState& s = Boxes();
    // Only an open box is hidden; `current` is cleared either way once hidden.
    if (CurrentIsOpen()) {
        s.current->Hide();
        s.current = nullptr;
    }
}

bool IsMessageBoxOpen()
{
    return CurrentIsOpen();
}

std::optional<bool> MessageFitsBoxes(const std::u16string& message)
{
    std::optional<bool> fits;
    const BoxState& s = Boxes();
    // Only the ok and yes/no message fields are measured.
    for (cGameObject* field : {s.ok ? s.ok->GetMessage() : nullptr, s.yesNo ? s.yesNo->GetMessage() : nullptr}) {
        if (!field)
            continue;
        if (const std::optional<bool> here = FitsField(field, message))
            fits = fits.value_or(true) && *here;
    }
    return fits;
}

cOkBox* GetOkBox()
{
    return Boxes().ok;
}
cYesNoBox* GetYesNoBox()
{
    return Boxes().yesNo;
}
cTextInputBox* GetTextInputBox()
{
    return Boxes().textInput;
}
cWindow* GetCurrentMessageBox()
{
    return Boxes().current;
}

void ForgetMessageBox(const cWindow* box)
{
    // Every pointer equal to `box` is cleared, so later calls neither show nor measure it.
    BoxState& s = Boxes();
    if (s.ok == box)
        s.ok = nullptr;
    if (s.yesNo == box)
        s.yesNo = nullptr;
    if (s.textInput == box)
        s.textInput = nullptr;
    if (s.current == box)
        s.current = nullptr;
}

bool AnswerMessageBox(cWindow& box, const cName& event)
{
    // A closed box ignores the answer, so a second event does not call the handler twice.
    if (!box.IsOpen())
        return false;
    // Hidden first, so CurrentIsOpen is false and a handler that shows the next question is not
    // dropped.
    box.Hide();
    // A copy: the callback may bind the next question's handler to this slot.
    MessageBoxAnswer answer = box.EventSlot(event);
    if (answer)
        answer->Invoke(nullptr);
    return true;
}
