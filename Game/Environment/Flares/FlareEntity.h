#pragma once
// The flare entity: a lens flare placed in a level. It owns a flare
// renderable drawn from its configuration, with its distances scaled by the
// configuration's widest part, and a white editor sphere of the flare's
// coverage under it. It can hang from a part of a parent entity, is hidden
// while shut down or destroyed, and lets particle effects bound to it
// replicate with it. Visibility, fading and drawing are the renderable's.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CFlareConfiguration;
class CGenericAnimator;

// The editor sphere's colour.
#define FLR_MARKER_COLOR 0xE6FFFFFFUL
// The least gap of the renderable's fall-off beyond its hot spot.
#define FLR_MIN_FADE 0.01f

class CFlareProperties : public SBaseProperties {
public:
  Ptr<CFlareConfiguration> ep_pfcConfig;        // "Flare"
  Color4f ep_vColor = Color4f(1, 1, 1, 1);      // "Color"; alpha within [0, 1]
  FLOAT ep_fHotSpot = 100.0f;                   // "Hotspot", 0 or more
  FLOAT ep_fFallOff = 160.0f;                   // "Falloff", at least the hot spot
  FLOAT ep_fCoverageOverride = -1.0f;           // "Coverage override"; below 0: the configuration's
  FLOAT ep_fGlaringOverride = -1.0f;            // "Glare override"; below 0: the configuration's, at most 1
  IDENT ep_idParentPart;                        // "Parent part"
  FlareColorType ep_fctColorType = FCT_LINEAR;  // "Color type"
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;  // "Animator"

  CFlareProperties() = default;
  CFlareProperties(const CFlareProperties &) = delete;
  CFlareProperties &operator=(const CFlareProperties &) = delete;
  ~CFlareProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults (before the entity's
  // limits); a colour type out of range is linear. Reported.
  void mdPostRead(void) override;
  // The cube of the live flare's coverage on each side (1 without one).
  Box3f GetEditorBox(void) override;
};

class CFlareEntity : public SBaseEntity {
public:
  Handle<CFlareRenderable> en_hre;           // owned, with the editor sphere under it
  Handle<CEntity> en_henParent;              // the owner of the part it hangs from
  IDENT en_idParentPart;
  QuatVect en_qvInitialPlacement = QuatVect::Identity();  // where booting puts it back

  CFlareEntity() = default;
  CFlareEntity(const CFlareEntity &) = delete;
  CFlareEntity &operator=(const CFlareEntity &) = delete;
  ~CFlareEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Brings the properties into their limits (written back) and makes the
  // renderable with its scaled distances and the editor sphere.
  void OnCreate(CEntityProperties *pep) override;
  // Hangs the flare from the parent's part.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Other entities' aspects hanging from the flare stay where they are.
  void OnDelete(void) override;
  void OrderForIteration(void) override;
  void OnShutDown(void) override;
  // Shown again at the initial placement, hung from the parent's part.
  void OnBoot(void) override;
  // A read world's flare joins the rendering again.
  void OnWorldStarted(void) override;
  BOOL IsReplicationParent(void) const override;
  void OnDestroy(INDEX iReason) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  // The renderable is the main aspect, for what hangs from the flare.
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // The renderable's coverage: its override when 0 or more, else its
  // configuration's (0.01 without one); 0.5 without a renderable.
  virtual FLOAT GetCoverage(void);

private:
  void DeleteRenderable(void);
};

// The factor a configuration scales the flare's distances by: its parts'
// largest fall-off factor (factors that are not finite left out), -1 for a
// configuration without parts; 1 without a configuration or without a
// usable factor.
FLOAT flrGetDistanceScale(const CFlareConfiguration *pfc);
