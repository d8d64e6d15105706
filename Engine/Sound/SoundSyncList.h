#pragma once
// The world's sound sync list: a sound clock with the listeners of the
// frame. Every rendered frame each viewer appends one listener; the list's
// update makes it the sound system's current list, runs the scheduler over
// its voices, clears the listeners and moves its clock to the frame's time.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Time/Time.h"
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
  Time ssl_tmListTime{0};     // the list's clock: the time of its last update
  // The master volume the scheduler last applied to the list's voices; none
  // at first, so that the first pass counts as a change.
  FLOAT ssl_fAppliedMasterVolume = -1.0f;

  CSoundSyncList() { ssl_aslListeners.SetAllocationStep(4); }
  // The voices the list started end with it.
  ~CSoundSyncList() override;
  CDataType *mdGetDataType(void) const override;
  void AddListener(CEntity *pen, FLOAT fFactor1, FLOAT fFactor2, const QuatVect &qvPlacement,
                   const Vector3f &vVelocity);
  void Update(const Time &tmNow) override;
  void Stop(void) override { ssl_aslListeners.PopAll(); }
};
