#pragma once
#include <vector>

#include "cMatrix4.h"
#include "cSndResource.h"
#include "minigames/cMinigame.h"
#include "minigames/door/cDoorPuzzle.h"

// The tile-swap door ("mgame_l05_door"): the scene's tiles "move_R_C" are
// dealt over the grid's places and swapped two at a time; a tile that comes
// home shows its finished picture "item_R_C" ("hide" on the tile, "show" on
// the picture). A pick made during a swap waits for its end. The rules
// live in cDoorPuzzle; this maps the scene on them.
class cMinigameL05Door : public cMinigameOf<cMinigameL05Door>
{
public:
    cMinigameL05Door(const cName& type, cGameObject* parent);
    ~cMinigameL05Door() override;

    static constexpr const char* kType = "mgame_l05_door";

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Hide() override;
    void Complete() override;

    cDoorPuzzle& GetPuzzle() { return mPuzzle; }
    cGameObject* GetTile(size_t index) const { return mTiles[index].tile; }
    cGameObject* GetPicture(size_t index) const { return mTiles[index].picture; }
    size_t TileCount() const { return mTiles.size(); }

private:
    struct TileObjects
    {
        cGameObject* tile = nullptr;
        cGameObject* picture = nullptr;
        cMatrix4 local; // as the scene places it
    };

    static std::vector<TileObjects> FindTiles(const cMinigameL05Door& door);
    static std::vector<cVector3> Homes(const std::vector<TileObjects>& tiles);
    void TakeClick();
    void ApplyPoses();
    void ApplyChanges();

    std::vector<TileObjects> mTiles;
    cDoorPuzzle mPuzzle;
    cSndResourcePtr mClickSound;
};
