#pragma once
// A sound sync list: a sound clock with its channels, listeners and reverb
// environments. Every world owns one; menus, the console, movies and the
// voice chat own lists of their own. Listeners are added anew every frame
// (the viewers add themselves); once per frame the owner calls Update with
// its time, and the list feeds its channels and turns distance, cones,
// volumetric spread and every listener into their voices' volumes and
// placements, ducks for voice-over, offers the environment around its
// listener and runs the sound system's scheduler.
//
//   pssl->AddListener(penViewer, 1.0f, 1.0f, qvView, vVelocity);
//   pssl->Update(tmNow);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/SyncLists.h"

class CEntity;
class CSoundChannel;
class CSoundEnvironment;

struct SoundListener {
  FLOAT sl_fFactor1 = 1.0f;   // volume factor
  FLOAT sl_fFactor2 = 1.0f;   // passed as 1; not read
  QuatVect sl_qvPlacement = QuatVect::Identity();
  Vector3f sl_vVelocity = Vector3f(0, 0, 0);
  CEntity *sl_penListener = nullptr;   // the owner; null for a listener without one
};

class CSoundSyncList : public CBaseSyncList {
public:
  BOOL ssl_bSetEFX = FALSE;          // the list chooses the reverb environment of its listener
  Time ssl_tmListTime{0};            // the list's clock: the time of its last update
  BOOL ssl_bSuspended = TRUE;        // its voices are off the device (Stop)
  BOOL ssl_bMustInitialize = FALSE;  // looping channels restart at the next update
  CDynamicContainer<CSoundChannel> ssl_cscChannels;       // not owned
  CStaticStackArray<SoundListener> ssl_aslListeners;      // this frame's
  CDynamicContainer<CSoundEnvironment> ssl_aseEnvironments;  // not owned
  BOOL ssl_bMusicWasSilent = FALSE;
  // The master volume the scheduler last applied to the list's voices; none
  // at first, so that the first pass counts as a change.
  FLOAT ssl_fAppliedMasterVolume = -1.0f;

  CSoundSyncList();
  // The voices the list started end with it.
  ~CSoundSyncList() override;
  CDataType *mdGetDataType(void) const override;
  // After a saved game: null and repeated entries go, and looping channels
  // restart at the next update.
  void mdPostRead(void);
  // A copy starts suspended on a clock of 0 and restarts its loops.
  void mdPostCopy(void);

  void AddChannel(CSoundChannel *psc);
  BOOL HasChannel(const CSoundChannel *psc) const { return IndexOfChannel(psc) >= 0; }
  // A place of the channel in the list, -1 when absent: the channel's slot
  // hint when it still holds, else the first.
  INDEX IndexOfChannel(const CSoundChannel *psc) const;
  // Keeps the others' order; one that is not there trips the code guard.
  void RemoveChannel(CSoundChannel *psc);
  void AddListener(CEntity *pen, FLOAT fFactor1, FLOAT fFactor2, const QuatVect &qvPlacement,
                   const Vector3f &vVelocity);
  void Update(const Time &tmNow) override;
  // Takes the list's voices off the device, once until the next update.
  void Stop(void) override;

  // One channel's frame with the voice-over ducking factor.
  void UpdateChannel(CSoundChannel &sc, FLOAT fDucking);
  // The type of the smallest environment box around the only listener; 0
  // without exactly one listener or without a box around it.
  INDEX ChooseEnvironment(void);
};
