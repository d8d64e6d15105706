#pragma once
// The omni light: a light source shining every way as far as its fall-off,
// optionally through a cube-map projector, with a shadow buffer for the
// shadowing types and a preview sphere under it. It lives from creation to
// deletion.

#include "Game/Environment/Lights/LightFrame.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CGenericAnimator;
class COmniLightSource;
class CRealLifeLampConverter;
class CTexture;

class COmniLightProperties : public SBaseProperties {
public:
  Color3f ep_vcolDiffuse = Color3f(1, 1, 1);            // "Color"
  CRealLifeLampConverter *ep_prllcRealLifeLamp = nullptr;  // "Real life lamp converter", owned
  FLOAT ep_fFallOff = 20.0f;                              // "Fall off", [0.01, 1000]
  LightType ep_ltLightType = LT_DYNAMIC_AND_LIGHTMAP;     // "Light type"
  Ptr<CTexture> ep_ptxProjector;                          // "Projector cube-map"
  IDENT ep_idParentPart;                                  // "Parent part"
  FLOAT ep_fPreviewSize = 0.5f;                           // "Preview size", [0.01, 100]
  BOOL ep_bLinearFalloff = FALSE;                         // "Linear fall off (GI)"
  FLOAT ep_fHotSpot = 0.0f;                               // "VQ1 hot spot"
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;            // "Animator"

  COmniLightProperties() = default;
  COmniLightProperties(const COmniLightProperties &) = delete;
  COmniLightProperties &operator=(const COmniLightProperties &) = delete;
  ~COmniLightProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Data of formats below 6 takes its fall-off from its colour; repairs as
  // for the spot light.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class COmniLightEntity : public SBaseEntity {
public:
  COmniLightSource *en_pls = nullptr;  // owned, with the shadow buffer and the preview under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  ~COmniLightEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // A read world's light joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void OrderForIteration(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The sphere of the fall-off.
  void RenderDebugTranslucent3D(void) override;

private:
  void Build(COmniLightProperties *polp);
};
