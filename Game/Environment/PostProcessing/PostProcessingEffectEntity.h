#pragma once
// The post-processing effect entity: a box in the level (or the whole
// level, with infinite range) whose preset the frames of viewers inside it
// take, fading in from the box's faces over the fade distance. It owns the
// effect volume (a CPostProcessingEffect renderable) with the preset, the
// influence box, the fade distance and the animator, and a yellow editor
// cylinder. The settings are read once, when the entity is made.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CGenericAnimator;
class CPostProcessingEffect;
class CPostProcessingPreset;

// The editor cylinder's colour, and that of the box drawn for debugging.
#define PPEE_MARKER_COLOR 0xFFFFFF00UL
#define PPEE_BOX_COLOR    0x40FFFFFFUL

class CPostProcessingEffectProperties : public CBaseProperties {
public:
  Ptr<CPostProcessingPreset> ep_pppp;           // "Post processing preset"
  BOOL ep_bInfiniteRange = TRUE;                // "Infinite range": the size is ignored
  FLOAT ep_fFadeDistance = 10.0f;               // "Fade distance"
  FLOAT ep_fSizeX = 10.0f;                      // "Width"
  FLOAT ep_fSizeY = 10.0f;                      // "Height"
  FLOAT ep_fSizeZ = 10.0f;                      // "Depth"
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;  // "Animator": scales the weight

  CPostProcessingEffectProperties() = default;
  CPostProcessingEffectProperties(const CPostProcessingEffectProperties &) = delete;
  CPostProcessingEffectProperties &operator=(const CPostProcessingEffectProperties &) = delete;
  ~CPostProcessingEffectProperties() override;
  CDataType *mdGetDataType(void) const override;
  // A fade distance or size that is not finite takes its default (reported).
  void mdPostRead(void) override;
  // (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5).
  Box3f GetEditorBox(void) override;
  // The three sizes.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
};

class CPostProcessingEffectEntity : public CBaseEntity {
public:
  CEditorPrimitiveRenderable *en_preEditor = nullptr;  // owned
  CPostProcessingEffect *en_preEffect = nullptr;       // owned
  BOOL en_bInfiniteRange = FALSE;
  FLOAT en_fFadeDistance = 0.0f;

  CPostProcessingEffectEntity() = default;
  CPostProcessingEffectEntity(const CPostProcessingEffectEntity &) = delete;
  CPostProcessingEffectEntity &operator=(const CPostProcessingEffectEntity &) = delete;
  ~CPostProcessingEffectEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the editor cylinder and the effect volume from the properties,
  // both at their absolute placement.
  void OnCreate(CEntityProperties *pep) override;
  // Other entities' aspects hanging from either renderable stay where they
  // are.
  void OnDelete(void) override;
  // The influence box, translucent; nothing with infinite range.
  void RenderDebugTranslucent3D(void) override;
  // A read world's volume joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

private:
  void DeleteRenderables(void);
};
