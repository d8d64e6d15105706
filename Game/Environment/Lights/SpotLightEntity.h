#pragma once
// The spot light: a light source shining into a cone along the light's -Z
// axis, optionally through a projector texture, with a shadow buffer for
// the shadowing types and an editor preview cone. A script can switch the
// light source off and on (Deactivate, Activate); the preview stays.

#include "Game/Environment/Lights/LightFrame.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;
class CGenericAnimator;
class CRealLifeLampConverter;
class CSpotLightSource;
class CTexture;

class CSpotLightProperties : public SBaseProperties {
public:
  Color3f ep_vcolDiffuse = Color3f(1, 1, 1);            // "Color"
  CRealLifeLampConverter *ep_prllcRealLifeLamp = nullptr;  // "Real life lamp converter", owned
  FLOAT ep_fFallOff = 20.0f;                              // "Fall off", [0.01, 1000]
  FLOAT ep_fInnerAngle = 60.0f;                           // "Inner cone angle", [0, 169.99]
  FLOAT ep_fOuterAngle = 90.0f;                           // "Outer cone angle", [inner + 1, 170]
  LightType ep_ltLightType = LT_DYNAMIC_AND_LIGHTMAP;     // "Light type"
  Ptr<CTexture> ep_ptxProjector;                          // "Projector texture", not a cube map
  FLOAT ep_fProjStretchU = 1.0f;                          // "Projector stretch U"
  FLOAT ep_fProjStretchV = 1.0f;                          // "Projector stretch V"
  FLOAT ep_fProjOffsetU = 0.0f;                           // "Projector offset U"
  FLOAT ep_fProjOffsetV = 0.0f;                           // "Projector offset V"
  IDENT ep_idParentPart;                                  // "Parent part"
  FLOAT ep_fPreviewSize = 0.5f;                           // "Preview size", [0.01, 100]
  BOOL ep_bActiveByDefault = TRUE;                        // "Active by default"
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;            // "Animator"

  CSpotLightProperties() = default;
  CSpotLightProperties(const CSpotLightProperties &) = delete;
  CSpotLightProperties &operator=(const CSpotLightProperties &) = delete;
  ~CSpotLightProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Data of formats below 8 takes its fall-off from its colour; a light
  // type outside -1 .. 3 takes the default and FLOATs that are no numbers
  // their defaults.
  void mdPostRead(void) override;
  // A cube of the preview size about the light.
  Box3f GetEditorBox(void) override;
  // The size's length becomes the fall-off, the colour scaled by the square
  // of the change so that the light keeps its brightness where it was.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CSpotLightEntity : public SBaseEntity {
public:
  CSpotLightSource *en_pls = nullptr;           // owned; none while inactive
  CEditorPrimitiveRenderable *en_pre = nullptr;  // owned preview cone
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;
  Color3f en_vcolDiffuse = Color3f(0, 0, 0);
  FLOAT en_fFallOff = 20.0f;
  FLOAT en_fInnerAngle = 60.0f;
  FLOAT en_fOuterAngle = 90.0f;
  LightType en_ltLightType = LT_DYNAMIC_AND_LIGHTMAP;
  Ptr<CTexture> en_ptxProjector;
  FLOAT en_fProjStretchU = 1.0f;
  FLOAT en_fProjStretchV = 1.0f;
  FLOAT en_fProjOffsetU = 0.0f;
  FLOAT en_fProjOffsetV = 0.0f;
  FLOAT en_fPreviewSize = 1.0f;
  QuatVect en_qvPlacement = QuatVect::Identity();  // every activation places the light here
  Ptr<CGenericAnimator> en_pgaGenericAnimator;

  ~CSpotLightEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Brings the properties into their limits (written back), converts a
  // real-life lamp, takes the settings, activates when active by default
  // and makes the preview.
  void OnCreate(CEntityProperties *pep) override;
  // Hangs the light source from the parent's part (only while it exists).
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // A read world's light joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void OrderForIteration(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The cones of the inner and the outer angle as far as the fall-off.
  void RenderDebugTranslucent3D(void) override;

  // Script-callable: builds the light source when there is none.
  void Activate(void);
  // Script-callable: the light source and its shadow buffer go.
  void Deactivate(void);

private:
  void BuildLightSource(void);
  void DestroyLightSource(void);
  void MakePreview(CSpotLightProperties *pslp);
};
