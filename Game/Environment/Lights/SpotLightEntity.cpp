/*
 * Turns the properties of a spot light into a light source and an editor cone. OnCreate brings the
 * properties into range and copies them into the entity; BuildLightSource works from those copies
 * alone, so a script can switch the light off and on without the properties. The pointer en_pls
 * doubles as the active state: null means off. Attachment to a parent part is done by
 * OnUpdateProperties and again by OnBoot, both acting on the light source and not on the preview.
 * Light source and preview are owned here and are deleted with their subtrees.
 */
#include "Game/Environment/Lights/SpotLightEntity.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <algorithm>
#include <cmath>

// Pi / 180. The settings hold full cone angles in degrees, while std::cos and std::tan take
// radians.
static const FLOAT _fLgtDegToRad = 0.017453292f;

// Repeats the clean-up of OnDelete for an entity destroyed without it. OnDelete leaves both
// pointers null, so nothing is deleted twice.
CSpotLightEntity::~CSpotLightEntity() {
  DestroyLightSource();
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
}

void CSpotLightEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CSpotLightProperties *pslp = dynamic_cast<CSpotLightProperties *>(pep);
  // Properties of another class leave the entity with its member defaults, without light source or
  // preview.
  if (pslp == nullptr) return;
  pslp->ep_fFallOff = std::clamp(pslp->ep_fFallOff, 0.01f, 1000.0f);
  pslp->ep_fInnerAngle = std::clamp(pslp->ep_fInnerAngle, 0.0f, 169.99f);
  // The inner angle must be clamped first, as it sets the lower bound here: inner 60 with outer 40
  // gives 61. The upper limit is applied last and wins: inner 169.99 asks for 170.99 and gets 170.
  // std::clamp would not do, since its low bound may not exceed its high one.
  pslp->ep_fOuterAngle = std::min(std::max(pslp->ep_fOuterAngle, pslp->ep_fInnerAngle + 1.0f), 170.0f);
  if (pslp->ep_prllcRealLifeLamp != nullptr) {
    // The mean of both full angles in radians: 60 and 90 degrees give 75, about 1.31. The
    // converted colour goes back into the properties and has to be there before the copies below
    // are taken.
    const FLOAT fMeanAngle = (pslp->ep_fInnerAngle + pslp->ep_fOuterAngle) * 0.5f * 3.14159265f / 180.0f;
    pslp->ep_vcolDiffuse = pslp->ep_prllcRealLifeLamp->Convert(pslp->ep_vcolDiffuse, fMeanAngle);
  }
  en_qvPlacement = pslp->GetAbsolutePlacement();
  en_idParentPart = pslp->ep_idParentPart;
  en_vcolDiffuse = pslp->ep_vcolDiffuse;
  en_fFallOff = pslp->ep_fFallOff;
  en_fInnerAngle = pslp->ep_fInnerAngle;
  en_fOuterAngle = pslp->ep_fOuterAngle;
  en_ltLightType = pslp->ep_ltLightType;
  en_ptxProjector = pslp->ep_ptxProjector;
  en_fProjStretchU = pslp->ep_fProjStretchU;
  en_fProjStretchV = pslp->ep_fProjStretchV;
  en_fProjOffsetU = pslp->ep_fProjOffsetU;
  en_fProjOffsetV = pslp->ep_fProjOffsetV;
  en_pgaGenericAnimator = pslp->ep_pgaGenericAnimator;
  // Must follow the copies above, because BuildLightSource reads only the entity's members.
  if (pslp->ep_bActiveByDefault) Activate();
  MakePreview(pslp);
}

// Reads the outer angle and the colour from the entity, so OnCreate calls it after copying them.
void CSpotLightEntity::MakePreview(CSpotLightProperties *pslp) {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  pslp->ep_fPreviewSize = std::clamp(pslp->ep_fPreviewSize, 0.01f, 100.0f);
  en_fPreviewSize = pslp->ep_fPreviewSize;
  const FLOAT fSize = pslp->ep_fPreviewSize;
  // The preview widens with the outer cone, from 30 to 120 degrees.
  const FLOAT fAngle = (30.0f + 90.0f * en_fOuterAngle / 170.0f) * _fLgtDegToRad;
  // The base of a cone of height fSize. An outer angle of 90 gives a preview angle of about 77.6
  // degrees, and a size of 0.5 then a width of about 0.80.
  const FLOAT fWidth = 2.0f * std::tan(fAngle * 0.5f) * fSize;
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetColor(lgtPreviewColor(en_vcolDiffuse));
  pre->as_penOwner = this;
  pre->SetShape(PRT_CONE, Vector3f(fWidth, fSize, fWidth));
  pre->Activate();
  const QuatVect qvAbsolute = pslp->GetAbsolutePlacement();
  pre->SetAbsolutePlacement(QuatVect(qvAbsolute.q * mthAnglesToQuaternion(Vector3f(0.0f, 90.0f * _fLgtDegToRad, 0.0f)),
                                     qvAbsolute.v));
  en_pre = pre;
}

void CSpotLightEntity::Activate(void) {
  // A light that is already on is left alone and keeps a placement set through SetPlacement.
  if (en_pls != nullptr) return;
  BuildLightSource();
}

void CSpotLightEntity::Deactivate(void) { DestroyLightSource(); }

void CSpotLightEntity::BuildLightSource(void) {
  DestroyLightSource();
  CSpotLightSource *pls = new (mdTypeOf<CSpotLightSource>()) CSpotLightSource;
  en_pls = pls;
  // Half angles, measured from the axis: 60 and 90 degrees give cosines of about 0.866 and 0.707.
  // The inner cosine is the larger one.
  pls->ls_fInnerConeCos = std::cos(en_fInnerAngle * 0.5f * _fLgtDegToRad);
  pls->ls_fOuterConeCos = std::cos(en_fOuterAngle * 0.5f * _fLgtDegToRad);
  lgtApplyLightType(pls, en_ltLightType);
  pls->ls_colAmbient = 0;
  pls->ls_bDarkLight = FALSE;
  // No projector and an unchanged mapping; these stay when no texture is set or when a cube map is
  // turned down below, and the light still shines.
  pls->ls_ptxProjector = nullptr;
  pls->ls_vProjMapping = Vector4f(1, 1, 0, 0);
  if (CTexture *ptx = en_ptxProjector.Get()) {
    // A reloaded texture hands over to the one that replaced it.
    CSmartObject *pso = ptx->Resolve();
    if (CTexture *ptxResolved = dynamic_cast<CTexture *>(pso)) ptx = ptxResolved;
    if (ptx->GetFlags() & TXF_CUBEMAP) {
      conWarning("Projector texture for spot-light must not be of cube-map type! (%1)\n", ptx->GetFileName());
    } else {
      pls->ls_ptxProjector = ptx;
      pls->ls_vProjMapping = Vector4f(en_fProjStretchU, en_fProjStretchV, en_fProjOffsetU, en_fProjOffsetV);
    }
  }
  pls->ls_vcolDiffuse = en_vcolDiffuse;
  pls->ls_fMaxRange = en_fFallOff;
  // The cone's radius at its far end: fall-off 20 and outer angle 90 give 20 x tan 45 = 20, so the
  // box runs from (-20, -20, -20) to (20, 20, 0). The limit of 170 degrees keeps the tangent
  // finite, at about 11.4.
  const FLOAT fRadius = en_fFallOff * std::tan(en_fOuterAngle * 0.5f * _fLgtDegToRad);
  pls->ls_boxInfluence = Box3f(-fRadius, -fRadius, -en_fFallOff, fRadius, fRadius, 0.0f);
  pls->SetAbsolutePlacement(en_qvPlacement);
  pls->as_penOwner = this;
  pls->Activate();
  pls->ls_pgaGenericAnimator = en_pgaGenericAnimator;
  if (lgtHasShadowBuffer(en_ltLightType)) lgtNewShadowBuffer(pls, this, en_qvPlacement);
}

void CSpotLightEntity::DestroyLightSource(void) {
  if (en_pls != nullptr) en_pls->DeleteSubtree();
  en_pls = nullptr;
}

void CSpotLightEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  if (en_pls != nullptr) lgtAttachToParentPart(en_pls, pep, en_idParentPart, en_henParent);
}

void CSpotLightEntity::OnDelete(void) {
  if (en_pre != nullptr) en_pre->DeleteSubtree();
  en_pre = nullptr;
  DestroyLightSource();
  SBaseEntity::OnDelete();
}

void CSpotLightEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // Needs no properties: the parent handle and the part are kept in the entity.
  lgtReattachToParent(en_pls, en_henParent, en_idParentPart);
}

void CSpotLightEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pls, this);
  asRejoinDomains(en_pre, this);
}

// An inactive light reports the identity, and SetPlacement does nothing to it. Neither touches
// en_qvPlacement, so a light moved while active returns to its creation placement when switched
// off and on.
void CSpotLightEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pls != nullptr ? en_pls->GetAbsolutePlacement() : QuatVect::Identity();
}

void CSpotLightEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pls != nullptr) en_pls->SetAbsolutePlacement(qvPlacement);
}

void CSpotLightEntity::OrderForIteration(void) {
  lgtOrderParentFirst(en_henParent);
  SBaseEntity::OrderForIteration();
}

void CSpotLightEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pls != nullptr) caAspects.Add(en_pls);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

void CSpotLightEntity::RenderDebugTranslucent3D(void) {
  // An inactive light shows where it would shine.
  const QuatVect qv = en_pls != nullptr ? en_pls->GetAbsolutePlacement() : en_qvPlacement;
  lgtDrawDebugCone(qv, en_fFallOff, en_fInnerAngle, LGT_DEBUG_INNER_COLOR);
  lgtDrawDebugCone(qv, en_fFallOff, en_fOuterAngle, LGT_DEBUG_RANGE_COLOR);
}
