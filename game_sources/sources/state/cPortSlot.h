#pragma once

// Where an area looks up a port nothing hands it: the port set now, else the
// answer of no game.
template <class Port>
class cPortSlot
{
public:
    explicit cPortSlot(Port& none) : mNone(none) {}
    cPortSlot(const cPortSlot&) = delete;
    cPortSlot& operator=(const cPortSlot&) = delete;

    void Set(Port* port) { mSet = port; }
    // Takes `port` out if it is still the one set.
    void Unset(const Port* port)
    {
        if (mSet == port)
            mSet = nullptr;
    }
    Port& Get() const { return mSet ? *mSet : mNone; }

private:
    Port* mSet = nullptr;
    Port& mNone;
};
