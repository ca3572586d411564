#include "location/cLocationLoader.h"

#include "cGameScene.h"
#include "location/cGameLocation.h"
#include "location/cLocationHost.h"
#include "state/cPlayerState.h"

cLocationLoader::cLocationLoader(const cName& name, cGameObject* parent, Done done, bool showLoadingWindow,
                                 Alongside alongside)
    : cSceneLoaderBase(showLoadingWindow), mName(name), mParent(parent), mDone(std::move(done)),
      mAlongside(std::move(alongside))
{
    Start();
}

cLocationLoader::~cLocationLoader()
{
    Stop();
}

bool cLocationLoader::Step()
{
    mBuilt = new cGameLocation(mName, nullptr);
    if (mAlongside)
        mAlongside();
    cGameScene::Instance()->AttachLater(mBuilt, mParent, MakeCallback(this, &cLocationLoader::OnAttached));
    return false;
}

void cLocationLoader::OnAttached(cGameObject*)
{
    auto* location = static_cast<cGameLocation*>(mBuilt);
    if (location && !location->IsBuilt()) {
        // No scene of that name: the game stays where it was (the previous
        // location is entered again) or, with none, waits for another name.
        delete location;
        if (cPlayerState* player = cPlayerState::Current()) {
            player->currentLocation = player->previousLocation;
            player->previousLocation.clear();
        }
        if (cLocationHost* host = LocationHost()) {
            host->OnLocationMissing();
            if (host->IsLoadingScreenOpen())
                host->HideLoadingScreen();
        }
    } else if (location && LocationHost()) {
        // (Without a game it is the scene's own teardown attaching what is
        // left in its queue: the location goes with the scene.)
        location->Publish();
        if (mDone)
            mDone->Invoke(location);
        location->Show();
    }
    cSceneLoaderBase::Delete(this);
}
