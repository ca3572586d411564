#pragma once
#include "search/cSearchHost.h"

class cGame;

// The game as the hidden-object search sees it. The game owns one and sets
// it as the search's host for its own lifetime.
class cGameSearchHost : public cSearchHost
{
public:
    explicit cGameSearchHost(cGame& game);
    ~cGameSearchHost() override;
    cGameSearchHost(const cGameSearchHost&) = delete;
    cGameSearchHost& operator=(const cGameSearchHost&) = delete;

    cGameLocation* CurrentLocation() const override;
    void FireEvent(const std::string& event) override;
    bool IsInputFree() const override;
    bool IsMinigameShown() const override;
    cLocationState* PrepareLocationRecord(const std::string& name) override;
    void CallMainScript(const std::string& function) override;

private:
    cGame& mGame;
};
