#pragma once
#include <string>
#include <vector>

#include "cSndResource.h"
#include "minigames/cMinigame.h"
#include "minigames/dial_memory/cDialMemoryPuzzle.h"

// The dial memory ("mgame_l16_journal"): a dial ("book", turned by the
// player's drag) carries a ring of lamps ("led_0", "led_1", ...). The
// "restart" button shows a sequence by lighting a lamp "blue" and its
// opposite "red" ("shaine_lamp"); the player turns the dial to each shown
// position under the "arrow" and clicks it ("powder_1", then
// "hooter_green_1" and "good", or "hooter_wrong" and "bad"). Stages of one,
// two and three positions; the rules are cDialMemoryPuzzle's. The dial
// turns only in the player's turn, from lamp position to lamp position, so
// it never rests between two. An optional text "progress" tells the stage
// and the lamp the player is at, from the texts "progress_wait",
// "progress_watch", "progress_turn" and "progress_solved" of the section
// minigames\mgame_l16_journal, where %1 to %4 stand for the stage, the
// number of stages, the lamp and the lamps of the stage.
class cMinigameL16Journal : public cMinigameOf<cMinigameL16Journal>
{
public:
    cMinigameL16Journal(const cName& type, cGameObject* parent);
    ~cMinigameL16Journal() override;

    static constexpr const char* kType = "mgame_l16_journal";

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;

    void Restart(cGameObject* = nullptr);
    // The book's turn in degrees (0 without a book or a turn of no length).
    float DialAngle() const;

    const cDialMemoryPuzzle& GetPuzzle() const { return mPuzzle; }
    cGameObject* GetBook() const { return mBook; }
    cGameObject* GetArrow() const { return mArrow; }
    // The progress line as shown (empty without the text object).
    std::string ProgressText() const;
    const std::vector<cGameObject*>& GetLamps() const { return mLamps; }

private:
    static std::vector<cGameObject*> FindLamps(const cGameObject* book);
    void ApplyMode(bool changed);
    void LightItem(uint32_t item);
    void Settle();
    void ShowProgress();

    cGameObject* mBook;
    cGameObject* mArrow;
    cGameObject* mProgress;
    std::vector<cGameObject*> mLamps;
    cDialMemoryPuzzle mPuzzle;
    cSndResourcePtr mStepSound;
    cSndResourcePtr mRightSound;
    cSndResourcePtr mWrongSound;
    cSndResourcePtr mClickSound;
};
