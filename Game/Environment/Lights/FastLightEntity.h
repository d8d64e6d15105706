#pragma once
// The fast-light entity: a cheap animated point light placed in a world or
// spawned by code (animation events, effects). It owns a fast-light
// renderable made from its properties, with a white preview sphere under
// it; an entity's light is persistent, and code that spawns a one-shot
// light clears flre_bPersistent so that the light ends with its animation.
// A placed light whose parameters disappear on end deletes itself once
// their duration has passed (counted from creation, boot or SetParams).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CFastLightParams;
class CFastLightRenderable;
class CGenericAnimator;

class CFastLightProperties : public CBaseProperties {
public:
  Ptr<CFastLightParams> ep_pflpParams;          // "Fast light params"
  FLOAT ep_fPreviewSize = 0.0f;                 // "Preview size"; 0 or less: sqrt(fall-off)
  IDENT ep_idParentPart;                        // "Parent part"
  CAspect *ep_pasParent = nullptr;              // not stored: the aspect a spawned light hangs under
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;  // "Animator"
  BOOL ep_bClassify = TRUE;                     // FALSE: never classified into sectors

  CFastLightProperties() = default;
  CFastLightProperties(const CFastLightProperties &) = delete;
  CFastLightProperties &operator=(const CFastLightProperties &) = delete;
  ~CFastLightProperties() override;
  CDataType *mdGetDataType(void) const override;
  // A preview size that is not finite is 0 (the fall-off's size).
  void mdPostRead(void) override;
  // A cube of side sqrt(fall-off); empty without parameters.
  Box3f GetEditorBox(void) override;
  // The fall-off becomes the length of the size, in the shared parameters
  // (so every light using them follows); FALSE without parameters.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CFastLightEntity : public CBaseEntity {
public:
  CFastLightRenderable *en_pflre = nullptr;  // owned, with the preview under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  ~CFastLightEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the renderable from fast-light properties: their parameters (a
  // default set when none), persistent, at their absolute placement, under
  // the not-stored parent aspect when one is given, and schedules the end
  // of a one-shot light.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Deletes the renderable.
  void OnDelete(void) override;
  // Hangs the light from its parent's part again and restarts its
  // animation (and the wait for a one-shot light's end).
  void OnBoot(void) override;
  // A read world's light joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void OrderForIteration(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The sphere of the fall-off.
  void RenderDebugTranslucent3D(void) override;

  // Script: new parameters, the animation restarted; looping and
  // stop-on-end parameters cancel a pending end. Invalid parameters are
  // refused with an error.
  void SetParams(CFastLightParams *pflp);
  // The think of a one-shot light: deletes the entity.
  void OnAnimationFinished(void);

  // A light that code spawned ends with its animation; nothing for an
  // entity that is not a fast light.
  static void EndWithAnimation(CEntity *pen);

private:
  // Restarts the animation now and waits for the end of a positive life.
  void StartAnimation(void);
};

// The side of a fast light's preview sphere: the preview size when above
// 0, else the square root of the fall-off (0 for a fall-off below 0 or not
// finite).
FLOAT flPreviewSize(FLOAT fPreviewSize, FLOAT fFallOff);
