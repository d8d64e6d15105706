#include "Engine/Sound/SoundSyncList.h"

void CSoundSyncList::AddListener(CEntity *pen, FLOAT fFactor1, FLOAT fFactor2, const QuatVect &qvPlacement,
                                 const Vector3f &vVelocity) {
  ssl_aslListeners.Push(SoundListener{fFactor1, fFactor2, qvPlacement, vVelocity, pen});
}

void CSoundSyncList::Update(const Time &) { ssl_aslListeners.PopAll(); }
