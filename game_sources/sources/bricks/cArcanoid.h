#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bricks/ArcanoidTypes.h"
#include "bricks/cArcanoidGame.h"
#include "bricks/cEngineArcanoidRandom.h"
#include "bricks/iArcanoidEvents.h"
#include "bricks/iArcanoidHost.h"
#include "bricks/iArcanoidList.h"
#include "cSceneResource.h"
#include "cSndResource.h"
#include "search/cBrickBreaker.h"
#include "windows/cWindow.h"

// The brick-breaker window: shows the rules of cArcanoidGame as scene
// objects under itself, feeds them frame times and the mouse, and stands in
// for the hidden-object list of the current page (a freed flower is a find).
// The search it plays for and the in-game menu reach it through the ports
// its creator hands in.
class cArcanoid : public cWindow,
                  public cBrickBreaker,
                  private arcanoid::iArcanoidEvents,
                  private arcanoid::iArcanoidList
{
public:
    cArcanoid(const cName& name, cGameObject* parent, iBrickBreakerSearch& search, const iArcanoidHost& host);
    ~cArcanoid() override;

    // For the search's creator: a hidden window named "arcanoid", shown at once.
    static cBrickBreaker* Create(cGameObject* parent, iBrickBreakerSearch& search, const iArcanoidHost& host);

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Hide() override;

    // Show on this record's layouts and bonuses rather than the current
    // location's list.
    void ShowOn(cIspyRecord& record, bool helpShown);

    bool IsStopped() const override;
    void Resume() override;
    void Stop() override;
    void Close() override;
    void OnListItemFound() override;
    void ShowHelp() override;

    arcanoid::cArcanoidGame& Game() { return *mGame; }
    // The scene object showing a ball, brick or bonus; null when there is none.
    cGameObject* ObjectOf(arcanoid::sObjectRef ref) const;
    cWindow* GetHelp() const { return mHelp; }

private:
    // iArcanoidEvents
    void PlaySound(int id, bool loop) override;
    void StopSound(int id) override;
    bool IsSoundPlaying(int id) const override;
    void PlayAnimation(arcanoid::sObjectRef object, arcanoid::eAnim anim) override;
    void StopAnimations(arcanoid::sObjectRef object) override;
    void ObjectSpawned(arcanoid::sObjectRef object) override;
    void ObjectRemoved(arcanoid::sObjectRef object) override;
    void FlowerFreed(uint64_t brickKey) override;
    void BrickBroken(uint64_t brickKey) override;
    void OpenHelp() override;

    // iArcanoidList
    int32_t ListedCount() const override;
    int32_t DistinctFound() const override;
    int32_t DistinctAdded() const override;

    struct sPending
    {
        arcanoid::sObjectRef object;
        cName name;
    };

    cGameObject* Part(arcanoid::sObjectRef ref) const;
    cGameObject* MakeObject(const char* name, const char* scene, arcanoid::sVec2 at, float z);
    void PlaceObjects();
    void FinishAnimations();
    void OnHelpClosed(cGameObject* help);
    static cIspyRecord* CurrentRecord();

    iBrickBreakerSearch& mSearch;
    const iArcanoidHost& mHost;
    arcanoid::cEngineArcanoidRandom mRandom;
    std::unique_ptr<arcanoid::cArcanoidGame> mGame;
    cIspyRecord* mRecord = nullptr;
    std::unique_ptr<cIspyRecord> mSpareRecord;   // played when the location has no list
    cGameObject* mSun = nullptr;
    cGameObject* mBallPlace = nullptr;
    cGameObject* mPaddle = nullptr;
    cGameObject* mBacking = nullptr;
    float mFieldZ = 0.0f;
    float mBallZ = 0.0f;
    cWindow* mHelp = nullptr;
    std::map<std::string, cResourcePtr<cSceneResource>> mScenes;
    std::map<int, cSndResourcePtr> mSounds;
    std::map<std::pair<int, uint64_t>, cGameObject*> mObjects;
    std::vector<sPending> mPending;
    bool mSunMainDue = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
