#pragma once
// The world's sound sync list as the views that listen fill it: every
// rendered frame each viewer appends one listener; the sound code reads the
// listeners and clears them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/World/SyncLists.h"

class CEntity;

struct SoundListener {
  FLOAT sl_fFactor1;
  FLOAT sl_fFactor2;
  QuatVect sl_qvPlacement;
  Vector3f sl_vVelocity;
  CEntity *sl_penListener;   // null for a listener without an entity
};

class CSoundSyncList : public CBaseSyncList {
public:
  CStaticStackArray<SoundListener> ssl_aslListeners;
  BOOL ssl_bSetEFX = FALSE;   // the world's list applies the environment effects

  CSoundSyncList() { ssl_aslListeners.SetAllocationStep(4); }
  CDataType *mdGetDataType(void) const override;
  void AddListener(CEntity *pen, FLOAT fFactor1, FLOAT fFactor2, const QuatVect &qvPlacement,
                   const Vector3f &vVelocity);
  // The sound output reads the listeners and clears them; until it exists
  // the frame's listeners are dropped here, so they never pile up.
  void Update(const Time &tmNow) override;
  void Stop(void) override { ssl_aslListeners.PopAll(); }
};
