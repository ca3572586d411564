/*
 * Lists every minigame class as a pair of a type name and a creator. Each pair is built from the
 * class's kType constant and its static Create function.
 */
#include "minigames/MinigameRegistry.h"

#include "minigames/dial_memory/cMinigameL16Journal.h"
#include "minigames/discs/cMinigameL22Pic.h"
#include "minigames/door/cMinigameL05Door.h"
#include "minigames/eyes/cMinigameL12Eyes.h"
#include "minigames/faces/cMinigameL18.h"
#include "minigames/flip_tiles/cMinigameL22.h"
#include "minigames/hop/cMinigameL27Death.h"
#include "minigames/lines/cMinigameL11.h"
#include "minigames/lock/cMinigameL21Lock.h"
#include "minigames/rings/cMinigameL09.h"
#include "minigames/sliding_blocks/cMinigameL13.h"
#include "minigames/squares/cMinigameL26Laba.h"

namespace {
// Needs T::kType to convert to const char* and T::Create to match the creator's signature; a class
// without them does not compile here.
template <class T>
MinigameKind Kind()
{
    return {T::kType, &T::Create};
}
} // namespace

const std::vector<MinigameKind>& MinigameKinds()
{
    // Built on the first call and kept for the life of the program. The 12 rows come out in this
    // order, which is the registration order.
    static const std::vector<MinigameKind> kinds = {
        Kind<cMinigameL05Door>(),
        Kind<cMinigameL09>(),
        Kind<cMinigameL11>(),
        Kind<cMinigameL13>(),
        Kind<cMinigameL18>(),
        Kind<cMinigameL22>(),
        Kind<cMinigameL22Pic>(),
        Kind<cMinigameL21Lock>(),
        Kind<cMinigameL26Laba>(),
        Kind<cMinigameL27Death>(),
        Kind<cMinigameL12Eyes>(),
        Kind<cMinigameL16Journal>(),
    };
    return kinds;
}
