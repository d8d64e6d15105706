#pragma once
// What the invisible markers of a level's progress (secrets, mission
// objectives) share: the editor box that places them, the sound source that
// plays their music there, and how a client takes their replicated state.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CEntity;
class CSoundSource;

// A new sound source for the entity in hss (an old one deleted): hot spot
// 1, fall-off 2, at the identity. The marker of an earlier set-up (null at
// the first) is about to be replaced: the source starts under it and
// leaves it at once, keeping its place, so that it does not go with it.
void llRenewMarkerSoundSource(CEntity *penOwner, Handle<CSoundSource> &hss, CAspect *pasOldMarker);

// The marker's absolute placement; without it, the information line in the
// log and the identity.
QuatVect llMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hre, const char *strInvalidLine);

// The marker with its own child aspects (those of other entities detached
// first, keeping their placement) and the sound source go; both handles
// are cleared.
void llDeleteMarkerAspects(Handle<CEditorPrimitiveRenderable> &hre, Handle<CSoundSource> &hss);

// A received update of a replicated state from eFirst to eLast. A value
// outside them (the server cannot have it) changes nothing. The first
// update only takes the state, so a client that joins late replays none of
// what happened before it came; a later differing one runs the entity's
// SetState as the server did.
template<class TEntity, class TState>
void llReceiveReplicatedState(TEntity &en, TState &eState, TState eNetState, TState eFirst, TState eLast,
                              BOOL &bNeverReceivedUpdate) {
  if (eNetState < eFirst || eNetState > eLast) return;
  if (bNeverReceivedUpdate) {
    bNeverReceivedUpdate = FALSE;
    eState = eNetState;
    return;
  }
  if (eNetState != eState) en.SetState(eNetState);
}
