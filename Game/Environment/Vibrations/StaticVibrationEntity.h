#pragma once
// The static vibration: a placed source of game-pad vibration. It plays a
// vibration effect from its place in the level, full strength up to the hot
// spot and none from the fall-off on; it starts by itself under Autoplay,
// and scripts play it once, looping, or stop it. Vibration is each
// machine's own: the entity is not replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CVibrationFX;
class CVibroChannel;
class CVibroSource;

// The editor marker's colours, and that of the range drawn for debugging.
#define SVE_MARKER_COLOR 0xFFFF3FFFUL
#define SVE_PLATE_COLOR  0xFF0000FFUL
#define SVE_RANGE_COLOR  0x40FF7F3FUL

class CStaticVibrationProperties : public SBaseProperties {
public:
  Ptr<CVibrationFX> ep_pvfxEffect;
  ULONG ep_ulVibroFlags = 2;  // VibroFlags: VF_3D
  FLOAT ep_fStrength = 1.0f;
  FLOAT ep_fHotSpot = 5.0f;
  FLOAT ep_fFallOff = 10.0f;
  BOOL ep_bAutoPlay = FALSE;
  IDENT ep_idParentPart;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
  // Strength within 0..1, hot spot at least 0, fall-off at least the hot spot.
  void ClampSettings(void);
  Box3f GetEditorBox(void) override;
};

class CStaticVibrationEntity : public SBaseEntity {
public:
  Handle<CVibroSource> en_hvs;                // owned
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned, with its two plates
  BOOL en_bAutoPlay = FALSE;
  ULONG en_ulFlags = 0;  // VibroFlags
  Ptr<CVibrationFX> en_pvfxEffect;
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  CStaticVibrationEntity() = default;
  CStaticVibrationEntity(const CStaticVibrationEntity &) = delete;
  CStaticVibrationEntity &operator=(const CStaticVibrationEntity &) = delete;
  ~CStaticVibrationEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The source and the marker from the properties (clamped and written
  // back); an Autoplay effect plays at once.
  void OnCreate(CEntityProperties *pep) override;
  // Hangs on the parent's part; the base's update is not wanted.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void RenderDebugTranslucent3D(void) override;
  void OnShutDown(void) override;
  // Hangs on the parent's part again, and an Autoplay effect plays again.
  void OnBoot(void) override;
  // The aspects are not saved: they are made again from the placed
  // settings, and Autoplay plays again.
  void OnAfterRestore(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // ---- script commands; none of them minds Autoplay.
  void PlayOnce(void);
  void PlayLooping(void);
  void Stop(void);

  // ---- helpers
  // Plays the effect on the source with those flags.
  void Play(ULONG ulFlags);
  // The source's channel; null without a source.
  CVibroChannel *GetChannel(void) const;
  // Range, place and marker of the source from the clamped settings.
  void SetUpAspects(CStaticVibrationProperties *psvp);
  // The marker and the source hang on the aspect.
  void AttachTo(CAspect *pasParent);
};
