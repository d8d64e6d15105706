#pragma once
// Effects that animation events spawn on models: the effect named by the
// event's term in the model's particle scheme, at the event's attachment,
// owned by the given handle (the model's renderable) so that it goes with it.
//
//   pfxSpawnAnimEventEffect(pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(pmr));
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"

class CModelInstance;
class CModelRenderable;
class CJorrEffectAnimEvent;

void pfxSpawnAnimEventEffect(CModelInstance *pmi, CJorrEffectAnimEvent *pjeae, const Handle<CModelRenderable> &hOwner);
