#pragma once
// Queries on one played animation of a queue ({identifier, state, queue}).
// An animation that no longer plays trips the code guard once and answers
// the default.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Model/Animation/AnimQueue.h"

// The animation's name; the empty identifier by default.
IDENT pupGetPlayedAnimName(const PlayedAnim &pa);
// Its strength; 0 by default.
FLOAT pupGetPlayedAnimStrength(const PlayedAnim &pa);
// Its PlayedAnimFlags; 0 by default.
ULONG pupGetPlayedAnimFlags(const PlayedAnim &pa);
// The queue's active animation events started by this play; 0 by default.
INDEX pupCountPlayedAnimEvents(const PlayedAnim &pa);
// The events of the animation itself (its holder); 0 without a host, an
// animation of that name or events.
INDEX pupCountAnimationEvents(const PlayedAnim &pa);
// Appends a reference to every animation of the state, in order.
void pupListPlayedAnims(CAnimQueue *paq, const PlayedListImp &pli, CStaticStackArray<PlayedAnim> &apa);
