#pragma once
// Vibration played by entities the way they play sounds. A vibration source
// aspect plays an effect through its channel at the entity's position; every
// rendered frame the world's vibration sync list weighs each playing channel
// by its distance to the feelers of the frame (the viewers and their input
// devices) and hands every device the resulting list.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include <cstdint>
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Input/Vibration/VibrationFX.h"

class CEntity;
class CInputDevice;
class CVibroSyncList;

// VibroFlags.
#define VF_LOOPING 1UL  // "looping"
#define VF_3D      2UL  // "3D": weakened with distance
#define VF_LOCAL   4UL  // "local": felt only by its owner

// Console variable (saved): scales all vibrations; kept within 0..1.
extern FLOAT vsl_fGlobalVibrationStrength;

// The time value of a channel that is not playing.
#define VC_INVALID_TIME Time{INT64_MIN}

class CVibroChannel {
public:
  Handle<CVibroSyncList> vc_hvslList;
  Ptr<CVibrationFX> vc_pvfxPlaying;
  Time vc_tmStartTime = Time{0};
  ULONG vc_ulFlags = 0;       // VF_*
  FLOAT vc_fStrength = 1.0f;
  FLOAT vc_fHotSpot = 1.0f;   // full strength up to this distance
  FLOAT vc_fFallOff = 1.0f;   // no strength from this distance on
  Vector3f vc_vPlacement = Vector3f(0, 0, 0);
  CEntity *vc_penOwner = nullptr;

  ~CVibroChannel() { Stop(); }
  // The list the channel plays in and the entity that owns it (whose feeler
  // alone feels it when it is local).
  void SetListAndOwner(CVibroSyncList *pvsl, CEntity *penOwner);
  // Full strength up to the hot spot (at least 0), none from the fall-off
  // on (at least 0.01 past the hot spot).
  void SetRange(FLOAT fHotSpot, FLOAT fFallOff);
  // Plays the effect from the beginning in the list (null: no list).
  void Play(CVibrationFX *pvfx, ULONG ulFlags);
  void SetPosition(const Vector3f &vPosition) { vc_vPlacement = vPosition; }
  // Leaves the list and releases the effect.
  void Stop(void);
  BOOL IsPlaying(void) const { return vc_hvslList.Get() != nullptr && vc_pvfxPlaying.Get() != nullptr; }
};

struct CVibroFeeler {
  FLOAT vf_fStrength = 0.0f;
  Vector3f vf_vPlacement = Vector3f(0.0f, 0.0f, 0.0f);
  CInputDevice *vf_pidDevice = nullptr;
  CEntity *vf_penEntity = nullptr;   // the owner a local channel must match
};

class CVibroSyncList : public CBaseSyncList {
public:
  Time vsl_tmListTime = Time{0};
  CDynamicContainer<CVibroChannel> vsl_cvcChannels;  // not owned
  CStaticStackArray<CVibroFeeler> vsl_avfFeelers;
  CStaticStackArray<BOOL> vsl_abUpdated;

  CVibroSyncList();
  // Channels still in the list leave it.
  ~CVibroSyncList() override;
  CDataType *mdGetDataType(void) const override;
  void Update(const Time &tmNow) override;
  void Stop(void) override;
  void AddFeeler(const CVibroFeeler &vf) { vsl_avfFeelers.Push(vf); }
  void AddChannel(CVibroChannel *pvc);
  void RemoveChannel(CVibroChannel *pvc);
};

// How much of the channel the feeler feels, 0..1: a local channel only by
// its owner's feeler, a channel that is not 3D fully at any distance, a 3D one
// fully up to its hot spot and fading to nothing at its fall-off (at once
// beyond the hot spot when the fall-off does not exceed it).
FLOAT vslChannelAttenuation(const CVibroFeeler &vf, const CVibroChannel &vc);

// The service "VibroSyncList": registers the list's type for the worlds made
// while it runs, and takes it out again.
void vibStartVibroSyncListService(void);
void vibStopVibroSyncListService(void);

// An aspect that plays vibrations at its owner's position.
class CVibroSource : public CAspect {
public:
  CVibroChannel *vs_pvcChannel;

  CVibroSource();
  ~CVibroSource() override;
  CDataType *mdGetDataType(void) const override;
  // Attaches the channel to the current world's list with the owner, at the
  // aspect's absolute placement.
  void Activate(void) override;
  // The channel follows the aspect.
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;
  // A null effect trips the code guard and plays nothing.
  void Play(CVibrationFX *pvfx, ULONG ulFlags);
  void SetStrength(FLOAT fStrength) { vs_pvcChannel->vc_fStrength = fStrength; }
  void SetRange(FLOAT fHotSpot, FLOAT fFallOff) { vs_pvcChannel->SetRange(fHotSpot, fFallOff); }
  void SetPosition(const Vector3f &vPosition) { vs_pvcChannel->SetPosition(vPosition); }
};

// What a viewer adds every rendered frame: a vibration feeler at the viewer
// for the project's current input device (strength prj_fGamepadVibrationStrength)
// and the sound listener (factors 1 and 1).
void vibAddViewer(CEntity *penViewer, const QuatVect &qvPlacement, const Vector3f &vVelocity, FLOAT fFeelStrength,
                  CInputDevice *pidDevice);
// The vibration feeler alone, for a viewer that listens to sound its own
// way (the observer).
void vibAddFeeler(CEntity *penViewer, const Vector3f &vPosition, FLOAT fFeelStrength, CInputDevice *pidDevice);

