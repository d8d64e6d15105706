// The crumbs entity: its crumbs renderable filled from the properties, the
// target and the map's provider resolved, the editor marker, and its
// reflection.

#include "Game/WorldObjects/Crumbs/CrumbsEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// The reflected types returned here are the two that the block at the end of the file declares. A
// member added to either class is reflected only once it has a row there.
CDataType *CCrumbsProperties::mdGetDataType(void) const { return mdTypeOf<CCrumbsProperties>(); }
CDataType *CCrumbsEntity::mdGetDataType(void) const { return mdTypeOf<CCrumbsEntity>(); }

// ---- properties

void CCrumbsProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CCrumbsProperties";
  // The second argument repeats the member's initializer in the header. Change both together, or a
  // repaired number differs from that of a fresh object.
  ep_fGapSize = gmSafeFloat(ep_fGapSize, 1.0f, strClass, "ep_fGapSize");
  ep_fPositionRndRatio = gmSafeFloat(ep_fPositionRndRatio, 1.0f, strClass, "ep_fPositionRndRatio");
  ep_fMaxDistance = gmSafeFloat(ep_fMaxDistance, 30.0f, strClass, "ep_fMaxDistance");
  ep_fFadeOutLength = gmSafeFloat(ep_fFadeOutLength, 0.0f, strClass, "ep_fFadeOutLength");
  ep_fMinDistance = gmSafeFloat(ep_fMinDistance, 0.0f, strClass, "ep_fMinDistance");
  ep_fFadeInLength = gmSafeFloat(ep_fFadeInLength, 0.0f, strClass, "ep_fFadeInLength");
}

BOOL CCrumbsProperties::IsImportant(void) { return TRUE; }

// ---- life cycle

CCrumbsEntity::~CCrumbsEntity() { DeleteRenderables(); }

// Copies the settings from the properties into the instance and activates the renderable once it
// is filled. The map's provider is not set here: it is reached through the other entity's
// renderable, which exists only after that entity's own OnCreate, so OnUpdateProperties looks it
// up.
void CCrumbsEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CCrumbsProperties *pcp = dynamic_cast<CCrumbsProperties *>(pep);
  // Properties of another class make nothing, and the other methods accept the empty handles that
  // remain. The second test keeps a repeated call from overwriting the handle to a renderable that
  // this entity still has to delete.
  if (pcp == nullptr || en_hre.Get() != nullptr) return;
  CCrumbsRenderable *pcr = new (mdTypeOf<CCrumbsRenderable>()) CCrumbsRenderable;
  // Must be set before ResolveTarget, which takes the renderable from this handle and returns at
  // once when it is empty.
  en_hre = pcr;
  CCrumbInstance &ci = *pcr->cr_pci;
  ci.ci_fGapSize = pcp->ep_fGapSize;
  ci.ci_fPositionRndRatio = pcp->ep_fPositionRndRatio;
  ci.ci_fMaxDistance = pcp->ep_fMaxDistance;
  ci.ci_fFadeOutLength = pcp->ep_fFadeOutLength;
  ci.ci_fMinDistance = pcp->ep_fMinDistance;
  ci.ci_fFadeInLength = pcp->ep_fFadeInLength;
  // Reading the pointers moves reloaded resources to their successors.
  ci.ci_pccConfig = pcp->ep_pccConfig.Get();
  ci.ci_pcpLayout = pcp->ep_pclLayout.Get();
  pcr->cr_iPreview = pcp->ep_bPreviewTiles ? 1 : 0;
  // Clearing the flag first makes the result depend on the property alone, whatever the
  // renderable's constructor left in it.
  pcr->as_ulFlags &= ~ASF_CAST_SHADOW;
  if (pcp->ep_bCastShadows) pcr->as_ulFlags |= ASF_CAST_SHADOW;
  pcr->as_penOwner = this;
  // Comes before Activate so that the renderable already has its target and placement when it
  // becomes active.
  ResolveTarget(*pcp);
  pcr->Activate();

  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(PRT_CONE, Vector3f(1.0f, 1.5f, 1.0f));
  pre->SetColor(CRE_MARKER_COLOR);
  pre->as_penOwner = this;
  pre->Activate();
  // The marker stands where the entity itself was placed, while the crumbs renderable takes the
  // placement of its target.
  pre->SetAbsolutePlacement(pcp->GetAbsolutePlacement());
  en_hreEdt = pre;
}

// Refreshes only the two references to other entities. Spacing, distances, configuration, layout
// and the shadow flag stay as OnCreate copied them.
void CCrumbsEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CCrumbsProperties *pcp = dynamic_cast<CCrumbsProperties *>(pep);
  if (pcp == nullptr) return;
  ResolveTarget(*pcp);
  ResolveMapDataProvider(*pcp);
}

void CCrumbsEntity::ResolveTarget(CCrumbsProperties &cp) {
  CCrumbsRenderable *pcr = en_hre.Get();
  if (pcr == nullptr) return;
  // A dynamic_cast of null gives null, so an unset target and one that is no SBaseProperties take
  // the same path.
  SBaseProperties *pspTarget = dynamic_cast<SBaseProperties *>(cp.ep_hepTarget.Get());
  CModelRenderable *pmrTarget = pspTarget != nullptr ? pspTarget->GetEntityModelRenderable() : nullptr;
  pcr->cr_pci->ci_hmrTarget = pmrTarget;
  // The placement is copied, with no parent set here, so it matches the target as of this call.
  // Another call is needed to pick up a later one.
  pcr->SetAbsolutePlacement(pmrTarget != nullptr ? pmrTarget->GetAbsolutePlacement() : QuatVect::Identity());
}

// Follows the chain from properties to entity to renderable to crumb instance. A break at any link
// ends in null, and that null is stored too, so a provider that was unset or has gone does not
// linger in the instance.
void CCrumbsEntity::ResolveMapDataProvider(CCrumbsProperties &cp) {
  CCrumbsRenderable *pcr = en_hre.Get();
  if (pcr == nullptr) return;
  CEntityProperties *pepProvider = cp.ep_hepMapDataProvider.Get();
  CCrumbsEntity *penProvider =
    pepProvider != nullptr ? dynamic_cast<CCrumbsEntity *>(pepProvider->GetEntity()) : nullptr;
  CCrumbsRenderable *pcrProvider = penProvider != nullptr ? penProvider->en_hre.Get() : nullptr;
  pcr->cr_pci->ci_hciCrumbMapDataProvider = pcrProvider != nullptr ? pcrProvider->cr_pci : nullptr;
}

// Runs from both OnDelete and the destructor, so it must bear being called twice.
void CCrumbsEntity::DeleteRenderables(void) {
  if (CCrumbsRenderable *pcr = en_hre.Get()) {
    // Has to precede DeleteSubtree, which would otherwise take the other entities' aspects along
    // with the renderable.
    pcr->DetachForeignChildren();
    pcr->DeleteSubtree();
  }
  // Emptied so that the next call finds nothing left to delete.
  en_hre = nullptr;
  if (CEditorPrimitiveRenderable *pre = en_hreEdt.Get()) {
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  en_hreEdt = nullptr;
}

void CCrumbsEntity::OnDelete(void) {
  DeleteRenderables();
  SBaseEntity::OnDelete();
}

// Empty handles add nothing, so before OnCreate and after OnDelete the list holds just what the
// base class puts in.
void CCrumbsEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CCrumbsRenderable *pcr = en_hre.Get()) caAspects.Add(pcr);
  if (CEditorPrimitiveRenderable *pre = en_hreEdt.Get()) caAspects.Add(pre);
}

namespace {
// The number in mdByIndex is the one given to a pointer or handle type in _adrCrumbsEntity below.
// Index 2 serves both the target and the provider, since both are Handle<CEntityProperties>.
// Renumbering a type there means changing its uses here.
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
// Neither handle is saved or copied, so a copied entity never shares ownership of the renderables.
constexpr SDeclMember _admCrumbsEntity[] = {
  MD_MEMBER(CCrumbsEntity, en_hre, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CCrumbsEntity, en_hreEdt, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrCrumbsEntity[] = {
  mdSmartPointerType(0, "Ptr<CCrumbConfig>", "CCrumbConfig"),
  mdSmartPointerType(1, "Ptr<CCrumbsLayout>", "CCrumbsLayout"),
  mdHandleType(2, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(3, "Handle<CCrumbsRenderable>", "CCrumbsRenderable"),
  mdHandleType(4, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CCrumbsProperties>("CCrumbsProperties").Base("SBaseProperties").Members(_admCrumbsProperties),
  mdStruct<CCrumbsEntity>("CCrumbsEntity").Base("SBaseEntity").Members(_admCrumbsEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/Crumbs/CrumbsEntity", _adrCrumbsEntity);
