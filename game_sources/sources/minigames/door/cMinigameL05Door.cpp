/*
 * Finds the scene's tile and picture pairs by grid name and builds a cDoorPuzzle over their scene
 * translations, with the engine's Rand. ApplyPoses writes each loose tile's scale, translation and
 * brightness. ApplyChanges plays "hide" and "show" for tiles that came home or left. Show deals,
 * clicks count only while the puzzle waits, and Update drives swaps; Hide and Complete stop the
 * puzzle.
 */
#include "minigames/door/cMinigameL05Door.h"

#include <string>

#include "Random.h"

namespace {

const cColor kDim{0.84f, 0.84f, 0.84f, 1.0f};
const cColor kBright{1.0f, 1.0f, 1.0f, 1.0f};

std::string TileName(const char* prefix, int row, int column)
{
    return std::string(prefix) + std::to_string(row) + "_" + std::to_string(column);
}

} // namespace

std::vector<cMinigameL05Door::TileObjects> cMinigameL05Door::FindTiles(const cMinigameL05Door& door)
{
    std::vector<TileObjects> tiles;
    // Rows go on while "move_R_1" exists. Each row's columns go on until its tile or picture is
    // missing. The order is row by row, which gives the indices cDoorPuzzle uses.
    for (int row = 1; door.FindChildByName(TileName("move_", row, 1)); ++row)
        for (int column = 1;; ++column) {
            cGameObject* tile = door.FindChildByName(TileName("move_", row, column));
            cGameObject* picture = door.FindChildByName(TileName("item_", row, column));
            if (!tile || !picture)
                break;
            // The scene's local matrix is kept as the base every pose is built on.
            tiles.push_back({tile, picture, tile->GetTransform().GetLocal()});
        }
    return tiles;
}

std::vector<cVector3> cMinigameL05Door::Homes(const std::vector<TileObjects>& tiles)
{
    std::vector<cVector3> homes;
    for (const TileObjects& t : tiles)
        homes.push_back(t.local.GetTranslation());
    return homes;
}

cMinigameL05Door::cMinigameL05Door(const cName& type, cGameObject* parent)
    : cMinigameOf(type, parent), mTiles(FindTiles(*this)), mPuzzle(Homes(mTiles), [] { return Rand(); })
{
    SetSoundByName(mClickSound, cName("shelk"));
    for (TileObjects& t : mTiles)
        t.tile->SetColor(kDim);
}

cMinigameL05Door::~cMinigameL05Door()
{
    mClickSound.Reset();
}

void cMinigameL05Door::Show()
{
    cMinigame::Show();
    mPuzzle.Deal();
    // Poses are applied before changes, so tiles the deal put home are then snapped and animated
    // by ApplyChanges.
    ApplyPoses();
    ApplyChanges();
    // A deal that still came out solved completes at once.
    if (mPuzzle.IsSolved())
        Complete();
}

void cMinigameL05Door::Hide()
{
    cMinigame::Hide();
    mPuzzle.Stop();
}

void cMinigameL05Door::Complete()
{
    cMinigame::Complete();
    mPuzzle.Stop();
}

bool cMinigameL05Door::HandleInput()
{
    ServeClicks(
        ClickEdge::kRelease, [this] { return mPuzzle.GetMode() == cDoorPuzzle::kWaiting; }, [this] { TakeClick(); });
    return cMinigame::HandleInput();
}

void cMinigameL05Door::TakeClick()
{
    const auto& tiles = mPuzzle.Tiles();
    for (size_t i = 0; i < mTiles.size(); ++i) {
        // The first loose tile under the pointer takes the click. Tiles at home are skipped even
        // when hit.
        if (tiles[i].inPlace || !mTiles[i].tile->HitTestShape())
            continue;
        PlaySound(mClickSound);
        mPuzzle.Click(i);
        ApplyPoses();
        break;
    }
}

void cMinigameL05Door::Update(float dt)
{
    cMinigame::Update(dt);
    // Step only runs during a swap. kChecking passes at once, so afterwards the mode is waiting or
    // idle.
    if (!IsInPlay() || mPuzzle.GetMode() != cDoorPuzzle::kSwapping)
        return;
    mPuzzle.Step(dt);
    ApplyPoses();
    ApplyChanges();
    if (mPuzzle.IsSolved())
        Complete();
}

void cMinigameL05Door::ApplyPoses()
{
    const auto& tiles = mPuzzle.Tiles();
    for (size_t i = 0; i < mTiles.size(); ++i) {
        // A tile at home is left to its own animations.
        if (tiles[i].inPlace)
            continue;
        const cDoorPuzzle::Pose pose = mPuzzle.TilePose(i);
        cMatrix4 local = mTiles[i].local;
        // Only the 3x3 part is scaled, and the translation is then replaced by the pose's
        // position.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                local.m[row][column] *= pose.scale;
        local.SetTranslationRow(pose.position);
        mTiles[i].tile->SetLocal(local);
        mTiles[i].tile->SetColor(pose.bright ? kBright : kDim);
    }
}

void cMinigameL05Door::ApplyChanges()
{
    static const cName hide("hide"), show("show");
    for (const cDoorPuzzle::Change& change : mPuzzle.TakeChanges()) {
        TileObjects& t = mTiles[change.tile];
        if (change.inPlace) {
            // A tile that came home is snapped to its puzzle position, which lies within 1 unit of
            // home.
            cMatrix4 local = mTiles[change.tile].local;
            local.SetTranslationRow(mPuzzle.Tiles()[change.tile].position);
            t.tile->SetLocal(local);
        }
        t.tile->ResetMotionBase(false);
        t.picture->ResetMotionBase(false);
        t.tile->GetAnimations().Play(hide);
        t.picture->GetAnimations().Play(show);
        if (!change.inPlace) {
            // Played back from their ends.
            for (cGameObject* object : {t.tile, t.picture}) {
                const cName& name = object == t.tile ? hide : show;
                object->GetAnimations().SetReverse(name, true);
                object->GetAnimations().SetProgress(name, 1.0f);
            }
        }
    }
}
