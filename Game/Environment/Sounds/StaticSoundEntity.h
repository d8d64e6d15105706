#pragma once
// The static sound: a sound placed in a level. Ambience plays by itself from
// the start (Autoplay); otherwise scripts, macros and entity events play and
// stop it through a small state machine whose state the server replicates.
// A play-once-and-wait fades in and out and lets the calling macro wait
// until the sound is over. Other entities (the first-episode shooter's
// launch sound) play it on their own sources with its settings.
//
//   StaticSoundEntity.cpp        life cycle, parent part, events, network
//   StaticSoundStates.cpp        playing, the states, commands and fading
//   StaticSoundProperties.cpp    placed settings, their repairs, editor answers
//   StaticSoundDeclarations.cpp  reflection
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Macro/Runtime/MacroWaitLink.h"

class CBaseSound;
class CEditorPrimitiveRenderable;
class CSoundChannel;
class CSoundSource;

// The editor marker's colour, and that of the range drawn for debugging.
#define SSE_MARKER_COLOR 0xFF0000FFUL
#define SSE_RANGE_COLOR  0x40FFFF00UL

class CStaticSoundProperties : public SBaseProperties {
public:
  Ptr<CBaseSound> ep_pbsSound;
  FLOAT ep_fVolume = 1.0f;
  FLOAT ep_fPitch = 1.0f;
  FLOAT ep_fPitchRnd = 0.01f;
  FLOAT ep_fHotSpot = 10.0f;
  FLOAT ep_fFallOff = 100.0f;
  INDEX ep_iConeAngle = 360;  // degrees
  INDEX ep_iSoftAngle = 360;
  FLOAT ep_fConeVolume = 0.0f;  // outside the cone
  ULONG ep_ulSoundFlags = 3;    // SndFlags: SCF_LOOPING | SCF_3D
  BOOL ep_bAutoPlay = TRUE;
  FLOAT ep_fDelayPlay = 1.0f;  // longest random delay of the start at boot
  IDENT ep_idParentPart;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
  // Brings the settings into their limits, in the order they depend on
  // one another (the fall-off on the hot spot, the soft angle on the cone).
  void ClampSettings(void);

  Box3f GetEditorBox(void) override;
  // The size is the fall-off; the hot spot keeps its share of it.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

enum StaticSoundState : SLONG {
  SSS_NONE = 0,
  SSS_PLAY_ONCE = 1,
  SSS_PLAY_ONCE_WAIT = 2,
  SSS_PLAY_LOOPING = 3,
  SSS_STOP = 4,
  SSS_STOP_LOOPING = 5,
  SSS_PLAY = 6,
};

class CStaticSoundEntity : public SBaseEntity {
public:
  Handle<CSoundSource> en_hss;                // owned
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned, with the cone below it
  Ptr<CBaseSound> en_pbs;
  ULONG en_ulSoundFlags = 0;  // SndFlags
  BOOL en_bAutoPlay = FALSE;
  FLOAT en_fPitch = 0.0f;
  FLOAT en_fPitchRnd = 0.0f;
  FLOAT en_fVolume = 0.0f;
  FLOAT en_fFallOff = 0.0f;
  // The rest of the range and the placed placement: a world file keeps
  // neither the source nor the properties, so a read sound makes its source
  // and marker again from these.
  FLOAT en_fHotSpot = 10.0f;
  INDEX en_iConeAngle = 360;  // degrees
  INDEX en_iSoftAngle = 360;
  FLOAT en_fConeVolume = 0.0f;
  QuatVect en_qvPlaced = QuatVect::Identity();
  FLOAT en_fSoundLength = 0.0f;  // seconds the current play-once-wait lasts
  CMacroWaitLink en_mlidMacroLatentID;
  FLOAT en_fFadeInLength = 0.0f;   // replicated
  FLOAT en_fFadeOutLength = 0.0f;  // replicated
  Time en_tmStartTime{0};
  StaticSoundState en_sssState = SSS_NONE;
  StaticSoundState en_sssNetState = SSS_NONE;  // replicated
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;
  FLOAT en_fDelayPlay = 0.0f;
  BOOL en_bDestroyed = FALSE;
  // Client: the fades of the last update that could be used; not reflected.
  FLOAT en_fGoodFadeInLength = 0.0f;
  FLOAT en_fGoodFadeOutLength = 0.0f;

  CStaticSoundEntity() = default;
  CStaticSoundEntity(const CStaticSoundEntity &) = delete;
  CStaticSoundEntity &operator=(const CStaticSoundEntity &) = delete;
  ~CStaticSoundEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that cannot be used take safe ones.
  void mdPostRead(void) override;
  // The source and the marker made again; a looping or playing sound plays.
  void OnAfterRestore(void) override;

  // ---- life cycle (StaticSoundEntity.cpp)
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnStep(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  void RenderDebugTranslucent3D(void) override;
  void OnShutDown(void) override;
  // A sound read from a world file has neither source nor marker: both are
  // made again from the saved settings before Autoplay starts.
  void OnBoot(void) override;
  BOOL IsReplicationParent(void) const override;
  void OnDestroy(INDEX iReason) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // ---- playing and states (StaticSoundStates.cpp)
  // The think target of the Autoplay start: plays with the entity's flags.
  virtual void Play(void);
  virtual void ChangeState(StaticSoundState sss);
  // The think target that ends a play-once-wait: the waiting macro resumes.
  virtual void OnPlayFadingSoundEnd(void);

  // ---- script and macro commands (StaticSoundStates.cpp); refused under
  // Autoplay with a warning.
  void PlayOnce(void);
  CString PlayOnceWait(FLOAT fFadeInLen, FLOAT fFadeOutLen);
  void PlayLooping(void);
  void Stop(void);
  void StopLooping(void);

  // ---- helpers
  // The source's channel; null without a source.
  CSoundChannel *GetChannel(void) const;
  // Volume and pitch of the entity on the source.
  void SetUpChannel(CSoundSource *pss);
  // The range and the placement taken from the placed settings.
  void TakeRange(CStaticSoundProperties *pssp);
  // A new source with the saved range at the saved placement, and the
  // marker; nothing when the source is there.
  void SetUpAspects(void);
  // The marker and the source hang on the aspect.
  void AttachTo(CAspect *pasParent);
  // Logs the refusal of the command under Autoplay; TRUE when refused.
  BOOL RefusedUnderAutoPlay(const char *strCommand) const;
};
