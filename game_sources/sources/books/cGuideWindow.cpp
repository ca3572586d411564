/*
 * Reads the "guide" XML into chapters (a name and the index of their first page) and pages
 * (chapter index, picture names and joined list text), then runs the window's scene: the chapter
 * list, one page panel whose picture layout is picked by picture count, prev/next buttons, and a
 * "zoom" animation that enlarges a clicked picture in "pic_anim". The reading place lives in the
 * current player state when there is one and in mOwnPage/mOwnAtList otherwise; ToList, and
 * ShowPage for a page inside the guide, write both. Show must read the list flag before calling
 * ShowPage, because ShowPage clears it. HandleInput swallows all input while a picture is enlarged
 * or the zoom animation runs.
 */
#include "books/cGuideWindow.h"

#include <algorithm>
#include <set>

#include "cSpriteMaterial.h"
#include "cTextMaterial.h"
#include "cWin32Input.h"
#include "cXmlResource.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"
#include "windows/MenuUtil.h"

namespace {
const cName& TextName()
{
    static const cName name("text");
    return name;
}

float Height(const cBox& box)
{
    return box.max.y - box.min.y;
}

// The text, cut at a character with "..." after it where its lines would
// run out of the object's frame (its box's height).
void SetFittedText(cGameObject* object, const std::string& text)
{
    // The whole text is set first, so the mesh can be measured against the frame; fits() measures
    // the mesh again after each SetText below.
    MenuUtil::SetText(object, TextName(), text);
    auto* material = object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
    if (!material)
        return;
    const float frame = Height(object->GetTransform().GetBounds().GetLocalBox());
    auto fits = [&] { return Height(material->GetMesh().GetExtents()) <= frame; };
    // A frame of zero, negative or NaN height (the negated comparison also catches NaN) keeps the
    // whole text, as does text that already fits.
    if (!(frame > 0.0f) || fits())
        return;
    // The longest prefix that fits, by halves; prefixes end before a UTF-8
    // lead byte.
    auto boundary = [&](size_t at) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so a cut never splits a character;
        // positions 0 and text.size() are left as they are.
        while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
            --at;
        return at;
    };
    // lo is a prefix length taken to fit with "..." (0 at the start), and hi is the longest length
    // still possible. mid rounds up, so the loop always moves: with lo=0 and hi=10, mid is 5; if
    // "first five bytes..." fits, lo becomes 5, otherwise hi becomes 4.
    size_t lo = 0, hi = text.size();
    while (lo < hi) {
        const size_t mid = boundary(lo + (hi - lo + 1) / 2);
        // Backing off to a character boundary fell to lo or below, so no longer prefix between lo
        // and hi can be tried, and the search ends at lo.
        if (mid <= lo) {
            hi = lo;
            break;
        }
        MenuUtil::SetText(object, TextName(), text.substr(0, mid) + "...");
        if (fits())
            lo = mid;
        else
            hi = mid - 1;
    }
    // With lo at 0, only "..." is left.
    MenuUtil::SetText(object, TextName(), text.substr(0, boundary(lo)) + "...");
}

// A guide picture that is not there is logged once per run.
void ReportMissingPicture(const std::string& name)
{
    // The set is allocated on the heap and never deleted, so it is never destroyed at exit.
    // insert().second is true only the first time a name is seen.
    static std::set<std::string>* reported = new std::set<std::string>;
    if (reported->insert(name).second)
        ENGINE_REPORT(REPORT_ERROR, kSiteGuidePictureMissing, "Guide picture '%s' not found\n", LogText(name).c_str());
}

const cName& ZoomName()
{
    static const cName name("zoom");
    return name;
}

void ShowPart(cGameObject* object, bool shown)
{
    if (object)
        object->SetVisible(shown);
}
} // namespace

cGuideWindow::cGuideWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    // The guide is read before the controls are bound, because the list entries below are labelled
    // from mChapters.
    ReadGuide();
    LoadOwnScene();

    static const cName chapterList("chapter_list"), chapter("chapter"), root("root"), text("text"),
        chapterName("chapter_name"), pageNumber("page_number"), toList("to_list"), picAnim("pic_anim");
    if (cGameObject* top = FindChild(root)) {
        mChapterList = top->FindChild(chapterList);
        mChapterPanel = top->FindChild(chapter);
    }
    if (mChapterList)
        mChapterList->CollectNumberedChildren(mListEntries, "list_", 1);
    if (mChapterPanel) {
        // Layout "page_n" holds the pictures "pic_1" to "pic_n", stored in mLayouts[n-1] and
        // mPictures[n-1][j-1]; a page with k pictures uses row k-1. A missing layout leaves its
        // row null.
        for (int n = 1; n <= kLayouts; ++n) {
            cGameObject* layout = mChapterPanel->FindChildByName("page_" + std::to_string(n));
            mLayouts[size_t(n - 1)] = layout;
            for (int j = 1; layout && j <= n; ++j)
                mPictures[size_t(n - 1)][size_t(j - 1)] = layout->FindChildByName("pic_" + std::to_string(j));
        }
        mText = mChapterPanel->FindChild(text);
        mChapterName = mChapterPanel->FindChild(chapterName);
        mPageNumber = mChapterPanel->FindChild(pageNumber);
    }
    mListButton = FindByMarker(toList);
    mPrevButton = FindByMarker(cName("prev"));
    mNextButton = FindByMarker(cName("next"));
    mZoomPicture = FindChild(picAnim);

    const cName onClick("on_click");
    // Entries beyond the chapter count are hidden but still get the handler; OnChapterClicked
    // finds no chapter for them and does nothing.
    for (size_t i = 0; i < mListEntries.size(); ++i) {
        cGameObject* entry = mListEntries[i];
        if (i < mChapters.size())
            MenuUtil::SetText(entry, TextName(), mChapters[i].name);
        else
            entry->SetVisible(false);
        entry->SetEventHandler(onClick, MakeCallback(this, &cGuideWindow::OnChapterClicked));
    }
    BindChildEvent(cName("prev"), onClick, MakeCallback(this, &cGuideWindow::OnPrevClicked));
    BindChildEvent(cName("next"), onClick, MakeCallback(this, &cGuideWindow::OnNextClicked));
    BindChildEvent(toList, onClick, MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { ToList(); }));
    BindChildEvent(cName("ok"), onClick, MakeCallback(this, &cGuideWindow::OnOkClicked));

    SetDeleteWhenClosed(true);
    mZoomed = false;
    SetSort(12, true);
}

cGuideWindow::~cGuideWindow() = default;

cWindow* cGuideWindow::Create(const cName& name, cGameObject* parent)
{
    return new cGuideWindow(name, parent);
}

void cGuideWindow::ReadGuide()
{
    cResourcePtr<cXmlResource> file;
    SetXmlResourceByName(file, "guide");
    const cXmlDocument* document = file ? file->GetDocument() : nullptr;
    if (!document)
        return;
    if (!document->GetLastError().empty()) {
        // A damaged guide is refused whole rather than half shown.
        ENGINE_REPORT(REPORT_ERROR, kSiteGuideDamaged, "Strategy guide not readable: %s\n",
                      document->GetLastError().c_str());
        return;
    }
    Parse(document->GetRoot(), mChapters, mPages);
}

void cGuideWindow::Parse(const cXmlNode& root, std::vector<Chapter>& chapters, std::vector<Page>& pages)
{
    static const cName guide("guide"), chapterName("chapter"), h2("h2"), pageName("page");
    auto readGuide = [&](const cXmlNode& node) {
        for (const cXmlNode* chapter = node.GetFirstChild(); chapter; chapter = chapter->GetNext()) {
            if (chapter->GetName() != chapterName)
                continue;
            // firstPage is the number of pages read so far, which is the index this chapter's
            // first page will get. For chapters of 3 and 2 pages that gives 0 and 3. A chapter
            // with no pages points at the next chapter's first page, or one past the end if it is
            // last.
            chapters.push_back({std::string(), int32_t(pages.size())});
            for (const cXmlNode* child = chapter->GetFirstChild(); child; child = child->GetNext()) {
                if (child->GetName() == h2) {
                    // A later "h2" in the same chapter replaces the earlier name.
                    chapters.back().name = child->GetText();
                } else if (child->GetName() == pageName) {
                    Page page;
                    page.chapter = int32_t(chapters.size() - 1);
                    ParsePage(*child, page);
                    pages.push_back(std::move(page));
                }
            }
        }
    };
    // When the root itself is a guide, only it is read; its siblings are not searched.
    if (root.GetName() == guide) {
        readGuide(root);
        return;
    }
    // Every "guide" child appends to the same vectors, so chapter and page indexes run on across
    // all of them.
    for (const cXmlNode* node = root.GetFirstChild(); node; node = node->GetNext())
        if (node->GetName() == guide)
            readGuide(*node);
}

void cGuideWindow::ParsePage(const cXmlNode& page, Page& out)
{
    static const cName img("img"), src("src"), ul("ul"), li("li");
    for (const cXmlNode* child = page.GetFirstChild(); child; child = child->GetNext()) {
        if (child->GetName() == img) {
            // An "img" with a missing or empty "src" is dropped, so the picture count that picks
            // the layout counts only named pictures.
            const std::string picture = GetXmlAttribute(*child, src, std::string());
            if (!picture.empty())
                out.pictures.push_back(picture);
        } else if (child->GetName() == ul) {
            for (const cXmlNode* line = child->GetFirstChild(); line; line = line->GetNext()) {
                if (line->GetName() != li)
                    continue;
                // Items are joined by newlines with none in front, and this includes items from
                // several "ul" blocks of one page.
                if (!out.text.empty())
                    out.text += "\n";
                out.text += line->GetText();
            }
        }
    }
}

int32_t cGuideWindow::CurrentPage() const
{
    // The player state wins when it exists; the window's own copy is read only without one.
    const cPlayerState* state = cPlayerState::Current();
    return state ? state->guidePage : mOwnPage;
}

bool cGuideWindow::AtChapterList() const
{
    const cPlayerState* state = cPlayerState::Current();
    return state ? state->guideAtChapterList : mOwnAtList;
}

void cGuideWindow::Display(cGameObject* object, cTextureResource* texture)
{
    if (!object)
        return;
    // Drawables that are not sprites are left alone; a null texture clears slot 0.
    if (auto* sprite = dynamic_cast<cSpriteMaterial*>(object->GetDrawable()))
        sprite->SetTexture(0, texture ? texture->GetTexture() : nullptr);
}

void cGuideWindow::ShowPage(int32_t n)
{
    ShowPart(mChapterList, false);
    ShowPart(mChapterPanel, true);
    ShowPart(mListButton, true);
    // A button that would turn nowhere is off; from a saved page outside the
    // guide both lead into it.
    const bool inside = n >= 0 && n < int32_t(mPages.size());
    if (mPrevButton)
        mPrevButton->SetEnabled(!inside || n > 0);
    if (mNextButton)
        mNextButton->SetEnabled(!inside || n + 1 < int32_t(mPages.size()));
    // The return comes before the place is stored, so a saved page outside the guide stays saved
    // until a real page is shown.
    if (!inside) {
        // A saved page outside the guide: the empty panel, no pictures.
        for (cGameObject* layout : mLayouts)
            ShowPart(layout, false);
        return;
    }
    if (cPlayerState* state = cPlayerState::Current()) {
        state->guidePage = n;
        state->guideAtChapterList = false;
    }
    mOwnPage = n;
    mOwnAtList = false;

    const Page& page = mPages[size_t(n)];
    const std::string chapter =
        page.chapter >= 0 && size_t(page.chapter) < mChapters.size() ? mChapters[size_t(page.chapter)].name : "";
    SetFittedText(mChapterName, chapter);
    SetFittedText(mText, page.text);
    MenuUtil::SetText(mPageNumber, TextName(), std::to_string(int64_t(n) + 1));

    const size_t count = page.pictures.size();
    // Only the layout whose size equals the picture count is shown; 0 pictures, or more than
    // kLayouts, leave every layout hidden.
    for (size_t layout = 0; layout < size_t(kLayouts); ++layout)
        ShowPart(mLayouts[layout], layout + 1 == count);
    // A page with more pictures than any layout holds shows none of them.
    if (count == 0 || count > size_t(kLayouts))
        return;
    for (size_t j = 0; j < count; ++j) {
        // Slots 0 to 3 of mTextures hold this page's pictures; slot kLayouts (4) is kept for the
        // enlarged copy made in HandleInput.
        SetTextureByText(mTextures[j], page.pictures[j]);
        if (!mTextures[j])
            ReportMissingPicture(page.pictures[j]);
        Display(mPictures[count - 1][j], mTextures[j].Get());
    }
}

void cGuideWindow::ToList()
{
    ShowPart(mChapterList, true);
    ShowPart(mChapterPanel, false);
    ShowPart(mListButton, false);
    if (cPlayerState* state = cPlayerState::Current())
        state->guideAtChapterList = true;
    mOwnAtList = true;
}

void cGuideWindow::OnChapterClicked(cGameObject* entry)
{
    // Entry i stands for chapter i; an entry past the chapter count matches nothing.
    for (size_t i = 0; i < mListEntries.size() && i < mChapters.size(); ++i)
        if (mListEntries[i] == entry) {
            ShowPage(mChapters[i].firstPage);
            return;
        }
}

// From a saved page outside the guide either button turns to the nearest
// page of the guide.
void cGuideWindow::TurnBy(int32_t step)
{
    // With no pages the clamp below would have no valid range, so nothing turns.
    if (mPages.empty())
        return;
    const int64_t last = int64_t(mPages.size()) - 1;
    // The sum is taken in 64 bits, so a saved page near the int32 limits cannot overflow. From
    // page -3, +1 gives -2, which clamps to 0; on the last page, +1 stays there.
    ShowPage(int32_t(std::clamp<int64_t>(int64_t(CurrentPage()) + step, 0, last)));
}

void cGuideWindow::OnPrevClicked(cGameObject*)
{
    TurnBy(-1);
}

void cGuideWindow::OnNextClicked(cGameObject*)
{
    TurnBy(1);
}

void cGuideWindow::OnOkClicked(cGameObject*)
{
    Hide();
}

void cGuideWindow::Show()
{
    cWindow::Show();
    // With no chapters the window hides again straight after showing.
    if (mChapters.empty()) {
        Hide();
        return;
    }
    // Showing the page clears the list flag: it is read first.
    const bool atList = AtChapterList();
    ShowPage(CurrentPage());
    if (atList)
        ToList();
    // This sets the number even when ShowPage returned early for a saved page outside the guide,
    // so the label shows that saved page.
    MenuUtil::SetText(mPageNumber, TextName(), std::to_string(int64_t(CurrentPage()) + 1));
}

void cGuideWindow::Hide()
{
    cWindow::Hide();
}

bool cGuideWindow::HandleInput()
{
    cWin32Input* input = cWin32Input::Instance();
    const bool pressed = input && input->WasPressed(cWin32Input::kMousePrimary);
    cAnimationList& animations = GetAnimations();
    if (mZoomed) {
        // The enlarged picture takes all input; a click only shrinks it.
        if (!pressed)
            return true;
        // Playing "zoom" in reverse from progress 1 shrinks the picture back from full size.
        animations.Play(ZoomName());
        animations.SetReverse(ZoomName(), true);
        animations.SetProgress(ZoomName(), 1.0f);
        mZoomed = false;
        return true;
    }
    // A zoom still running in either direction swallows input until it ends.
    if (animations.IsPlaying(ZoomName()))
        return true;
    if (!pressed)
        return GetState() != kShown;

    // Pictures take clicks only while their page is what the player sees.
    const int32_t n = CurrentPage();
    // Pictures react only when the panel is visible and the saved place is a page, not the chapter
    // list.
    const bool pageVisible = mChapterPanel && mChapterPanel->IsVisible() && !AtChapterList();
    if (pageVisible && n >= 0 && n < int32_t(mPages.size())) {
        const size_t count = mPages[size_t(n)].pictures.size();
        // The count <= kLayouts guard keeps the index into mPictures in range; on pages with more
        // pictures, none can be clicked. The first picture hit wins.
        for (size_t j = 0; count <= size_t(kLayouts) && j < count; ++j) {
            cGameObject* picture = mPictures[count - 1][j];
            if (!picture || !picture->IsVisible() || !picture->HitTestShape())
                continue;
            // The texture is copied into the spare slot, so the enlarged picture does not share a
            // page slot that the next ShowPage overwrites.
            mTextures[kLayouts] = mTextures[j];
            Display(mZoomPicture, mTextures[kLayouts].Get());
            animations.Play(ZoomName());
            animations.SetReverse(ZoomName(), false);
            mZoomed = true;
            return true;
        }
    }
    return GetState() != kShown;
}
