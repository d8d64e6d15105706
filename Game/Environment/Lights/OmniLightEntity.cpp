/*
 * Turns omni light properties into a point light source and keeps the whole light under that one
 * aspect. OnCreate settles colour and fall-off in the properties, then Build makes the source and
 * hangs the shadow buffer and preview sphere under it. Placement, deletion and collection go
 * through en_pls, which is null before creation and after deletion. The parent link is made in
 * OnUpdateProperties and renewed from the recorded handle in OnBoot.
 */
#include "Game/Environment/Lights/OmniLightEntity.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <algorithm>

COmniLightEntity::~COmniLightEntity() {
  if (en_pls != nullptr) en_pls->DeleteSubtree();
  en_pls = nullptr;
}

void COmniLightEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  COmniLightProperties *polp = dynamic_cast<COmniLightProperties *>(pep);
  // A light source already in place is kept: building a second one would lose the pointer to the
  // first.
  if (polp == nullptr || en_pls != nullptr) return;
  if (polp->ep_prllcRealLifeLamp != nullptr) {
    // The -1 stands for no cone, so the intensity is not concentrated. The brightness is replaced,
    // not multiplied, so converting the written-back colour again gives the same brightness.
    polp->ep_vcolDiffuse = polp->ep_prllcRealLifeLamp->Convert(polp->ep_vcolDiffuse, -1.0f);
  }
  polp->ep_fFallOff = std::clamp(polp->ep_fFallOff, 0.01f, 1000.0f);
  Build(polp);
}

void COmniLightEntity::Build(COmniLightProperties *polp) {
  COmniLightSource *pls = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
  en_pls = pls;
  lgtApplyLightType(pls, polp->ep_ltLightType);
  pls->ls_colAmbient = 0;
  pls->ls_bDarkLight = FALSE;
  pls->ls_colDiffuse = 0xFF00FF00UL;
  pls->ls_bLinearFalloff = polp->ep_bLinearFalloff;
  pls->ls_fHotSpot = polp->ep_fHotSpot;
  pls->ls_ptxProjector = nullptr;
  if (CTexture *ptx = polp->ep_ptxProjector.Get()) {
    CSmartObject *pso = ptx->Resolve();
    // The resolved object takes over only if it is a texture; otherwise the assigned one stays.
    // The cube-map test below then applies to the one really used.
    if (CTexture *ptxResolved = dynamic_cast<CTexture *>(pso)) ptx = ptxResolved;
    if (ptx->GetFlags() & TXF_CUBEMAP) {
      pls->ls_ptxProjector = ptx;
    } else {
      conWarning("Projector texture for omni-light has to be of cube-map type! (%1)\n", ptx->GetFileName());
    }
  }
  const FLOAT fFallOff = polp->ep_fFallOff;
  pls->ls_vcolDiffuse = polp->ep_vcolDiffuse;
  pls->ls_fMaxRange = fFallOff;
  // The cube around the fall-off sphere: a fall-off of 10 gives -10 to 10 on each axis.
  pls->ls_boxInfluence = Box3f(-fFallOff, -fFallOff, -fFallOff, fFallOff, fFallOff, fFallOff);
  // Kept in the entity because OnUpdateProperties and OnBoot look up the part by it later.
  en_idParentPart = polp->ep_idParentPart;
  const QuatVect qvAbsolute = polp->GetAbsolutePlacement();
  pls->SetAbsolutePlacement(qvAbsolute);
  pls->as_penOwner = this;
  pls->Activate();
  pls->ls_pgaGenericAnimator = polp->ep_pgaGenericAnimator;
  if (lgtHasShadowBuffer(polp->ep_ltLightType)) lgtNewShadowBuffer(pls, this, qvAbsolute);

  polp->ep_fPreviewSize = std::clamp(polp->ep_fPreviewSize, 0.01f, 100.0f);
  const FLOAT fSize = polp->ep_fPreviewSize;
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetColor(lgtPreviewColor(polp->ep_vcolDiffuse));
  pre->SetShape(PRT_SPHERE, Vector3f(fSize, fSize, fSize));
  pre->as_penOwner = this;
  // As a child of the source the preview is deleted with it, so the entity needs no pointer to it.
  pre->SetParent(pls);
  pre->Activate();
  pre->SetAbsolutePlacement(qvAbsolute);
}

void COmniLightEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  lgtAttachToParentPart(en_pls, pep, en_idParentPart, en_henParent);
}

void COmniLightEntity::OnDelete(void) {
  if (en_pls != nullptr) en_pls->DeleteSubtree();
  // Cleared so that the destructor does not delete the same subtree again.
  en_pls = nullptr;
  SBaseEntity::OnDelete();
}

void COmniLightEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  lgtReattachToParent(en_pls, en_henParent, en_idParentPart);
}

void COmniLightEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pls, this);
}

void COmniLightEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pls != nullptr ? en_pls->GetAbsolutePlacement() : QuatVect::Identity();
}

void COmniLightEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pls != nullptr) en_pls->SetAbsolutePlacement(qvPlacement);
}

void COmniLightEntity::OrderForIteration(void) {
  lgtOrderParentFirst(en_henParent);
  SBaseEntity::OrderForIteration();
}

void COmniLightEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pls != nullptr) caAspects.Add(en_pls);
}

void COmniLightEntity::RenderDebugTranslucent3D(void) {
  if (en_pls == nullptr) return;
  lgtDrawDebugSphere(en_pls->GetAbsolutePlacement(), en_pls->ls_fMaxRange, LGT_DEBUG_RANGE_COLOR);
}
