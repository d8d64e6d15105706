/*
 * Builds a directional light source from its properties, aims it and keeps it hung from a parent's
 * part. OnCreate hands over to Build, which writes the ordered influence box and the aimed
 * placement back into the properties before placing the light from them, so the aiming has to come
 * first. The shadow buffer and a two-piece preview are made along with the light. The light source
 * in en_pls also holds the entity's placement, and the pointer is null before creation and after
 * deletion.
 */
#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <algorithm>
#include <cmath>

// Each axis is sorted by itself: an x range given as 5 to -5 becomes -5 to 5 while y and z keep
// theirs.
Box3f lgtOrderedBox(const Box3f &box) {
  return Box3f(std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::min(box.z0, box.z1), std::max(box.x0, box.x1),
               std::max(box.y0, box.y1), std::max(box.z0, box.z1));
}

// OnDelete clears the pointer, so the light is deleted here only if that has not happened yet.
CDistantLightEntity::~CDistantLightEntity() {
  if (en_pls != nullptr) en_pls->DeleteSubtree();
  en_pls = nullptr;
}

void CDistantLightEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CDistantLightProperties *pdlp = dynamic_cast<CDistantLightProperties *>(pep);
  // Needs distant light properties, and builds once: a second light would overwrite the only
  // pointer to the first.
  if (pdlp == nullptr || en_pls != nullptr) return;
  Build(pdlp);
}

void CDistantLightEntity::Build(CDistantLightProperties *pdlp) {
  CDistantLightSource *pls = new (mdTypeOf<CDistantLightSource>()) CDistantLightSource;
  en_pls = pls;
  // This box is relative to the light and starts at its placement. Sizes of 100 give (-50, -50,
  // -100) to (50, 50, 0).
  const FLOAT fHalfX = pdlp->ep_fSizeX * 0.5f, fHalfY = pdlp->ep_fSizeY * 0.5f;
  pls->ls_boxInfluence = Box3f(-fHalfX, -fHalfY, -pdlp->ep_fSizeZ, fHalfX, fHalfY, 0.0f);
  pls->ls_vcolDiffuse = pdlp->ep_vcolDiffuse;
  lgtApplyLightType(pls, pdlp->ep_ltLightType);
  // A fixed value, the same for each distant light; the colour from the properties goes into
  // ls_vcolDiffuse above.
  pls->ls_colDiffuse = 0xFF00FF00UL;
  pls->ls_colAmbient = 0;
  pls->ls_bDarkLight = FALSE;
  // Sorted in the properties first, so they and the light source hold the same box.
  pdlp->ep_boxLightInfluence = lgtOrderedBox(pdlp->ep_boxLightInfluence);
  pls->ls_boxAbsolute = pdlp->ep_boxLightInfluence;
  pls->SetInitialSectorList(pdlp->ep_strInitialSectorList);

  CEntityProperties *pepTarget = pdlp->ep_hepTarget.Get();
  // Without a live target the light stays where its properties place it.
  if (pepTarget != nullptr) {
    const Vector3f vTarget = pepTarget->GetAbsolutePlacement().v;
    const FLOAT fDistance = pdlp->ep_fDistanceFromTarget;
    if (CSunLocator *psl = pdlp->ep_pslSunLocator) {
      Quaternion q;
      psl->GetSunRotation(q);
      // The light shines along -Z, so it is set back along its +Z to face the target. With no
      // rotation, a target at the origin and a distance of 100, it stands at (0, 0, 100).
      pdlp->SetPlacement(QuatVect(q, vTarget + q.Rotate(Vector3f(0.0f, 0.0f, fDistance))));
    } else {
      const Vector3f vOffset = vTarget - pdlp->GetAbsolutePlacement().v;
      // Only the direction from the old placement is kept; the distance comes from the properties.
      // A light at (0, 0, 300) with its target at the origin has direction (0, 0, -1) and, for a
      // distance of 100, moves to (0, 0, 100). If both positions coincide the direction is zero,
      // which avoids a division by zero and leaves the light at the target.
      const FLOAT fLength = std::sqrt(vOffset.x * vOffset.x + vOffset.y * vOffset.y + vOffset.z * vOffset.z);
      const Vector3f vDirection = fLength > 0.0f ? vOffset * (1.0f / fLength) : Vector3f(0, 0, 0);
      pdlp->SetPlacement(QuatVect(mthFacingQuaternion(vDirection), vTarget - vDirection * fDistance));
    }
  }

  en_idParentPart = pdlp->ep_idParentPart;
  // Read after the aiming, so the light, shadow buffer and preview all get the aimed placement.
  const QuatVect qvAbsolute = pdlp->GetAbsolutePlacement();
  pls->SetAbsolutePlacement(qvAbsolute);
  pls->as_penOwner = this;
  pls->Activate();
  pls->ls_pgaGenericAnimator = pdlp->ep_pgaGenericAnimator;
  // The sun shadows whatever its type asks: the renderer reads the flags.
  lgtNewShadowBuffer(pls, this, qvAbsolute);

  CEditorPrimitiveRenderable *preBody = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preBody->SetShape(PRT_BOX, Vector3f(0.3f, 0.3f, 0.5f));
  preBody->SetColor(LGT_DISTANT_PREVIEW_COLOR);
  preBody->as_penOwner = this;
  preBody->SetParent(pls);
  preBody->Activate();
  preBody->SetAbsolutePlacement(qvAbsolute);
  CEditorPrimitiveRenderable *preRim = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preRim->SetShape(PRT_BOX, Vector3f(0.7f, 0.7f, 0.1f));
  preRim->SetColor(LGT_DISTANT_PREVIEW_COLOR);
  preRim->as_penOwner = this;
  preRim->SetParent(preBody);
  preRim->Activate();
  // Relative to the body, 0.2 along -Z, so the rim marks the end the light shines from. It hangs
  // under the body, which hangs under the light, so one DeleteSubtree removes them all.
  preRim->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.0f, -0.2f)));
}

void CDistantLightEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  lgtAttachToParentPart(en_pls, pep, en_idParentPart, en_henParent);
}

void CDistantLightEntity::OnDelete(void) {
  if (en_pls != nullptr) en_pls->DeleteSubtree();
  en_pls = nullptr;
  SBaseEntity::OnDelete();
}

void CDistantLightEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  lgtReattachToParent(en_pls, en_henParent, en_idParentPart);
}

void CDistantLightEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pls, this);
}

void CDistantLightEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pls != nullptr ? en_pls->GetAbsolutePlacement() : QuatVect::Identity();
}

void CDistantLightEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pls != nullptr) en_pls->SetAbsolutePlacement(qvPlacement);
}

void CDistantLightEntity::OrderForIteration(void) {
  lgtOrderParentFirst(en_henParent);
  SBaseEntity::OrderForIteration();
}

void CDistantLightEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pls != nullptr) caAspects.Add(en_pls);
}

void CDistantLightEntity::RenderDebugTranslucent3D(void) {
  if (en_pls == nullptr) return;
  const QuatVect qv = en_pls->GetAbsolutePlacement();
  // The influence box lies in the world; the shadow box goes with the light.
  lgtDrawDebugBox(QuatVect::Identity(), en_pls->ls_boxAbsolute, LGT_DEBUG_RANGE_COLOR);
  lgtDrawDebugBox(qv, en_pls->ls_boxInfluence, LGT_DEBUG_SHADOW_COLOR);
}
