#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cTextureResource.h"
#include "windows/cModalWindow.h"

class cXmlNode;

// The strategy guide: a book of walkthrough pages read from the "guide" XML
// of the guide pack. It shows either its chapter list or one page (chapter
// title, text, page number and up to four pictures in the layout made for
// their number); a click on a picture enlarges it in "pic_anim" until the
// next click. Where the player left it (a page or the list) is kept in the
// player state.
class cGuideWindow : public cModalWindow
{
public:
    static constexpr int kLayouts = 4;

    struct Chapter
    {
        std::string name;
        int32_t firstPage = 0;
    };
    struct Page
    {
        int32_t chapter = 0;
        std::vector<std::string> pictures;
        std::string text;
    };

    cGuideWindow(const cName& name, cGameObject* parent);
    ~cGuideWindow() override;

    bool HandleInput() override;
    void Show() override;
    void Hide() override;

    void ShowPage(int32_t n);
    void ToList();
    void OnChapterClicked(cGameObject* entry);
    void OnPrevClicked(cGameObject*);
    void OnNextClicked(cGameObject*);
    void OnOkClicked(cGameObject*);

    const std::vector<Chapter>& GetChapters() const { return mChapters; }
    const std::vector<Page>& GetPages() const { return mPages; }
    bool IsZoomed() const { return mZoomed; }

    // Reads every "guide" element of a document (the root itself when it is
    // one, else the root's "guide" children) into chapters and pages.
    static void Parse(const cXmlNode& root, std::vector<Chapter>& chapters, std::vector<Page>& pages);
    static void ParsePage(const cXmlNode& page, Page& out);

    static cWindow* Create(const cName& name, cGameObject* parent);

private:
    void TurnBy(int32_t step);
    void ReadGuide();
    int32_t CurrentPage() const;
    bool AtChapterList() const;
    void Display(cGameObject* object, cTextureResource* texture);

    std::vector<cGameObject*> mListEntries;
    std::vector<Chapter> mChapters;
    std::vector<Page> mPages;
    cGameObject* mChapterList = nullptr;
    cGameObject* mChapterPanel = nullptr;
    std::array<cGameObject*, kLayouts> mLayouts{};
    std::array<std::array<cGameObject*, kLayouts>, kLayouts> mPictures{};
    cGameObject* mText = nullptr;
    cGameObject* mChapterName = nullptr;
    cGameObject* mPageNumber = nullptr;
    cGameObject* mListButton = nullptr;
    cGameObject* mPrevButton = nullptr;
    cGameObject* mNextButton = nullptr;
    cGameObject* mZoomPicture = nullptr;
    std::array<cResourcePtr<cTextureResource>, kLayouts + 1> mTextures;
    bool mZoomed = false;
    // Without a player state (tools, tests) the place is kept here.
    int32_t mOwnPage = 0;
    bool mOwnAtList = true;
};
