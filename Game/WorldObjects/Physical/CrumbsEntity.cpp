/*
 * Ties the placed crumbs settings to a renderable that the entity owns. OnCreate makes the
 * renderable once, and both OnCreate and OnUpdateProperties pass the settings on through
 * ApplyProperties, which copies the whole set each time. Two of the settings name other entities;
 * they are resolved to a model renderable and a crumb instance only at that moment. The
 * declarations at the end give reflection the members and their labels.
 */
#include "Game/WorldObjects/Physical/CrumbsEntity.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"

CDataType *CCrumbsProperties::mdGetDataType(void) const { return mdTypeOf<CCrumbsProperties>(); }
CDataType *CCrumbsEntity::mdGetDataType(void) const { return mdTypeOf<CCrumbsEntity>(); }

// The raw pointer owns the renderable, so it has to be released here, together with whatever hangs
// below it.
CCrumbsEntity::~CCrumbsEntity() {
  if (ce_pcrRenderable != nullptr) ce_pcrRenderable->DeleteSubtree();
  ce_pcrRenderable = nullptr;
}

void CCrumbsEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // A renderable that is already there is kept, so a repeated call only applies the properties
  // again.
  if (ce_pcrRenderable == nullptr) {
    ce_pcrRenderable = new (mdTypeOf<CCrumbsRenderable>()) CCrumbsRenderable;
    ce_pcrRenderable->as_penOwner = this;
  }
  // Null properties or ones of another class give a null cast, and the instance keeps its own
  // values.
  if (const CCrumbsProperties *pcp = dynamic_cast<CCrumbsProperties *>(pep)) ApplyProperties(*pcp);
}

void CCrumbsEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  if (const CCrumbsProperties *pcp = dynamic_cast<CCrumbsProperties *>(pep)) ApplyProperties(*pcp);
}

// The renderable is added after the base class's aspects, and only once OnCreate has made it.
void CCrumbsEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (ce_pcrRenderable != nullptr) caAspects.Add(ce_pcrRenderable);
}

void CCrumbsEntity::ApplyProperties(const CCrumbsProperties &cp) {
  CCrumbsRenderable *pcr = ce_pcrRenderable;
  // Settings that arrive before there is a renderable with an instance are dropped, not stored for
  // later.
  if (pcr == nullptr || pcr->cr_pci == nullptr) return;
  CCrumbInstance &ci = *pcr->cr_pci;
  ci.ci_fGapSize = cp.ep_fGapSize;
  ci.ci_fPositionRndRatio = cp.ep_fPositionRndRatio;
  ci.ci_fMaxDistance = cp.ep_fMaxDistance;
  ci.ci_fFadeOutLength = cp.ep_fFadeOutLength;
  ci.ci_fMinDistance = cp.ep_fMinDistance;
  ci.ci_fFadeInLength = cp.ep_fFadeInLength;
  ci.ci_pccConfig = cp.ep_pccConfig;
  ci.ci_pcpLayout = cp.ep_pclLayout;
  pcr->cr_iPreview = cp.ep_bPreviewTiles ? 1 : 0;
  // The flag is both set and cleared, as an update may switch shadows off again.
  if (cp.ep_bCastShadows) pcr->as_ulFlags |= ASF_CAST_SHADOW;
  else pcr->as_ulFlags &= ~ASF_CAST_SHADOW;
  // The target's model, and its placement.
  CEntityProperties *pepTarget = cp.ep_hepTarget.Get();
  // Each link may be missing: no target, a target without an entity, an entity without a model.
  // All of them end in a null renderable, which also releases an earlier target.
  CBaseEntity *penTarget = pepTarget != nullptr ? dynamic_cast<CBaseEntity *>(pepTarget->GetEntity()) : nullptr;
  CModelRenderable *pmrTarget = penTarget != nullptr ? penTarget->GetModelRenderable() : nullptr;
  ci.ci_hmrTarget = pmrTarget;
  // The placement is taken once per call; without a target the renderable stays where it was.
  if (pmrTarget != nullptr) pcr->SetAbsolutePlacement(pmrTarget->GetAbsolutePlacement());
  // Another crumbs entity's instance lends its map.
  CEntityProperties *pepProvider = cp.ep_hepMapDataProvider.Get();
  CCrumbsEntity *penProvider =
    pepProvider != nullptr ? dynamic_cast<CCrumbsEntity *>(pepProvider->GetEntity()) : nullptr;
  // A provider whose renderable is not made yet counts as none, so the order in which the two
  // entities are created matters: the link stays null until the properties are applied again.
  CCrumbsRenderable *pcrProvider = penProvider != nullptr ? penProvider->ce_pcrRenderable : nullptr;
  ci.ci_hciCrumbMapDataProvider = pcrProvider != nullptr ? pcrProvider->cr_pci : nullptr;
}

namespace {
// Indexed types refer to the numbered records below: 0 the configuration, 1 the layout, 2 the
// entity handle that the target and the provider share.
constexpr SDeclMember _admCrumbsProperties[] = {
  MD_MEMBER(CCrumbsProperties, ep_fGapSize, "FLOAT").Display("Gap size (m)"),
  MD_MEMBER(CCrumbsProperties, ep_fPositionRndRatio, "FLOAT").Display("Randomize position ratio"),
  MD_MEMBER(CCrumbsProperties, ep_fMaxDistance, "FLOAT").Display("Max distance (m)"),
  MD_MEMBER(CCrumbsProperties, ep_fFadeOutLength, "FLOAT").Display("Fade out length (m)"),
  MD_MEMBER(CCrumbsProperties, ep_fMinDistance, "FLOAT").Display("Min distance (m)"),
  MD_MEMBER(CCrumbsProperties, ep_fFadeInLength, "FLOAT").Display("Fade in length (m)"),
  MD_MEMBER(CCrumbsProperties, ep_bCastShadows, "BOOL").Display("Cast dynamic shadows"),
  MD_MEMBER(CCrumbsProperties, ep_pccConfig, mdByIndex(0)).Display("Crumb config"),
  MD_MEMBER(CCrumbsProperties, ep_pclLayout, mdByIndex(1)).Display("Crumbs layout"),
  MD_MEMBER(CCrumbsProperties, ep_hepTarget, mdByIndex(2)).Display("Target"),
  MD_MEMBER(CCrumbsProperties, ep_bPreviewTiles, "BOOL").Display("Preview tiles"),
  MD_MEMBER(CCrumbsProperties, ep_hepMapDataProvider, mdByIndex(2)).Display("Map data provider"),
};
// The numbers must match the mdByIndex uses above. The entity declares no members, so its
// renderable is unknown to reflection and comes from OnCreate.
constexpr SDeclRecord _adrCrumbsEntity[] = {
  mdSmartPointerType(0, "Ptr<CCrumbConfig>", "CCrumbConfig"),
  mdSmartPointerType(1, "Ptr<CCrumbsLayout>", "CCrumbsLayout"),
  mdHandleType(2, "Handle<CEntityProperties>", "CEntityProperties"),
  mdStruct<CCrumbsProperties>("CCrumbsProperties").Base("SBaseProperties").Members(_admCrumbsProperties),
  mdStruct<CCrumbsEntity>("CCrumbsEntity").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/CrumbsEntity", _adrCrumbsEntity);
