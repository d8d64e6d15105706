// The rendering group: its group renderable and editor ball made from the
// properties, the debug drawing of the group's box, and its reflection.

#include "Game/Environment/RenderingGroups/RenderingGroupEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

CDataType *CRenderingGroupProperties::mdGetDataType(void) const { return mdTypeOf<CRenderingGroupProperties>(); }
CDataType *CRenderingGroupEntity::mdGetDataType(void) const { return mdTypeOf<CRenderingGroupEntity>(); }

// ---- properties

void CRenderingGroupProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CRenderingGroupProperties";
  // Only values that are not finite are replaced: a start of 80 with a stop of 60 passes through
  // unchanged.
  ep_fStartDistance = gmSafeFloat(ep_fStartDistance, 50.0f, strClass, "ep_fStartDistance");
  ep_fStopDistance = gmSafeFloat(ep_fStopDistance, 100.0f, strClass, "ep_fStopDistance");
}

Box3f CRenderingGroupProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// ---- life cycle

CRenderingGroupEntity::~CRenderingGroupEntity() { DeleteGroup(); }

void CRenderingGroupEntity::OnCreate(CEntityProperties *pep) {
  // The base takes the name from the properties.
  SBaseEntity::OnCreate(pep);
  // A second call keeps the group already made. Without this return the pointer would be
  // overwritten and the first group left without an owner.
  if (en_pmgrModelGroup != nullptr) return;
  CRenderingGroupProperties *prgp = dynamic_cast<CRenderingGroupProperties *>(pep);
  // The placement needs only the base class, so properties of another class still place the group;
  // the failed cast then gives the distances 50 and 100 with batching on.
  const QuatVect qvAbsolute = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  CModelGroupRenderable *pmgr = new (mdTypeOf<CModelGroupRenderable>()) CModelGroupRenderable;
  en_pmgrModelGroup = pmgr;
  // As placed: a stop nearer than the start is the designer's to mend.
  pmgr->mgr_fStartDistance = prgp != nullptr ? prgp->ep_fStartDistance : 50.0f;
  pmgr->mgr_fStopDistance = prgp != nullptr ? prgp->ep_fStopDistance : 100.0f;
  pmgr->SetModelBatching(prgp != nullptr ? prgp->ep_bBatchModels : TRUE);
  pmgr->SetAbsolutePlacement(qvAbsolute);
  // Owner, distances and placement are all set before the activation, so the group is complete
  // when it goes live.
  pmgr->as_penOwner = this;
  pmgr->Activate();

  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = this;
  pre->SetShape(PRT_SPHERE, Vector3f(1.0f, 1.0f, 1.0f));
  pre->SetColor(RGE_PREVIEW_COLOR);
  pre->SetParent(pmgr);
  // The absolute placement is given after the parent, so that it has the last word on where the
  // ball stands: at the group's own spot.
  pre->SetAbsolutePlacement(qvAbsolute);
  pre->Activate();
  en_hrePreview = pre;
}

void CRenderingGroupEntity::OnUpdateProperties(CEntityProperties *pep) { SBaseEntity::OnUpdateProperties(pep); }

// Runs from both OnDelete and the destructor. The ball goes first, while its parent still exists,
// and both fields are cleared, so that the second run finds nothing to delete.
void CRenderingGroupEntity::DeleteGroup(void) {
  if (CEditorPrimitiveRenderable *pre = en_hrePreview.Get()) pre->DeleteSubtree();
  en_hrePreview = nullptr;
  CModelGroupRenderable *pmgr = en_pmgrModelGroup;
  // The field is cleared before the deletion, so that GetPlacement and CollectAspects cannot reach
  // a group that is half gone.
  en_pmgrModelGroup = nullptr;
  if (pmgr == nullptr) return;
  // The members are no children to delete: the group's destructor gives
  // them back to the world. Other entities' aspects hung below stay.
  pmgr->DetachForeignChildren();
  pmgr->DeleteSubtree();
}

void CRenderingGroupEntity::OnDelete(void) {
  // The renderables name this entity as their owner, so they go before the base closes the entity
  // down.
  DeleteGroup();
  SBaseEntity::OnDelete();
}

void CRenderingGroupEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pmgrModelGroup != nullptr ? en_pmgrModelGroup->GetAbsolutePlacement() : QuatVect::Identity();
}

void CRenderingGroupEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  // The group comes before its child, the ball. Each is added only if it exists, so no null from
  // here enters the container.
  if (en_pmgrModelGroup != nullptr) caAspects.Add(en_pmgrModelGroup);
  if (CEditorPrimitiveRenderable *pre = en_hrePreview.Get()) caAspects.Add(pre);
}

// ---- debugging

void CRenderingGroupEntity::RenderDebugTranslucent3D(void) {
  const CModelGroupRenderable *pmgr = en_pmgrModelGroup;
  if (CODEGUARD_CHECK(pmgr == nullptr)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const Box3f &box = pmgr->mgr_box;
  // A group whose box is still empty has no centre or size to draw from.
  if (pgd == nullptr || box.IsEmpty()) return;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // The box lies in the group's space, not always around its origin.
  const QuatVect &qvGroup = pmgr->GetAbsolutePlacement();
  // The centre is turned by the group's rotation and added to its position. For a box from (0, 0,
  // 0) to (4, 2, 2) in an unturned group at (10, 0, 0), the shape stands at (12, 1, 1) with size
  // (4, 2, 2).
  const QuatVect qvBox(qvGroup.q, qvGroup.v + qvGroup.q.Rotate(box.Center()));
  pgd->SetObjectPlacement(qvBox.ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, box.Size()}, RGE_BOX_COLOR, TRUE);
}

namespace {
constexpr SDeclMember _admRenderingGroupProperties[] = {
  MD_MEMBER(CRenderingGroupProperties, ep_bBatchModels, "BOOL").Display("Batch models"),
  MD_MEMBER(CRenderingGroupProperties, ep_fStartDistance, "FLOAT").Display("Start rendering distance"),
  MD_MEMBER(CRenderingGroupProperties, ep_fStopDistance, "FLOAT").Display("Stop rendering distance"),
};
// Both renderables are made in OnCreate and deleted in DeleteGroup, hence owned but neither saved
// nor copied.
constexpr SDeclMember _admRenderingGroupEntity[] = {
  MD_MEMBER(CRenderingGroupEntity, en_pmgrModelGroup, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRenderingGroupEntity, en_hrePreview, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
// The numbers 0 and 1 are what mdByIndex refers to in the entity's member table, so a type and its
// uses must be renumbered together.
constexpr SDeclRecord _adrRenderingGroupEntity[] = {
  mdPointerType(0, "CModelGroupRenderable*", "CModelGroupRenderable"),
  mdHandleType(1, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CRenderingGroupProperties>("CRenderingGroupProperties")
    .Base("SBaseProperties")
    .Display("Rendering group")
    .Members(_admRenderingGroupProperties),
  mdStruct<CRenderingGroupEntity>("CRenderingGroupEntity")
    .Base("SBaseEntity")
    .Display("Rendering group")
    .Members(_admRenderingGroupEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/RenderingGroups/RenderingGroupEntity", _adrRenderingGroupEntity);
