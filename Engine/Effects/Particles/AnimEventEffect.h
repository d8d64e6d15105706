#pragma once
// Effects that animation events spawn on models: the effect that the
// event's term names in the model's particle scheme, played once by an
// effect renderable hung under the model renderable (owned as the model
// renderable is, so it goes with it), at the event's location attachment:
// following the attachment when the event is attached to its parent, else
// staying where the attachment was when it fired.
//
//   Handle<CEffectRenderable> her = pfxSpawnAnimEventEffect(pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(pmr));
//
// Spawned effects whose particles are gone are removed at the next spawn.
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"

class CModelInstance;
class CModelRenderable;
class CJorrEffectAnimEvent;
class CEffectRenderable;

// The renderable playing the effect; empty when the term names no effect in
// the model's particle scheme or the model renderable is gone.
Handle<CEffectRenderable> pfxSpawnAnimEventEffect(CModelInstance *pmi, CJorrEffectAnimEvent *pjeae,
                                                  const Handle<CModelRenderable> &hOwner);
// Removes the spawned effects whose particles are gone; returns how many
// spawned effects remain.
INDEX pfxRemoveFinishedAnimEventEffects(void);
