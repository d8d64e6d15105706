/*
 * Shows the path between two linked test entities in the editor. OnCreate takes over the settings
 * and makes the marker box and the path renderable; OnUpdateProperties links the two ends and
 * starts the search. RecomputePath replaces the path finder, and SetPlacement calls it again when
 * an end moves. The entity owns the path finder while the renderable only borrows it, so every
 * replacement goes through DeletePathFinder.
 */
#include "Game/AI/Navigation/Paths/NavPathTestEntity.h"
#include "Game/AI/Navigation/Paths/NavigationRayCasts.h"
#include "Game/AI/Navigation/Paths/TriangularNavPathRenderable.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CNavPathTestProperties::mdGetDataType(void) const { return mdTypeOf<CNavPathTestProperties>(); }
CDataType *CNavPathTestEntity::mdGetDataType(void) const { return mdTypeOf<CNavPathTestEntity>(); }

// OnDelete leaves both pointers null, and this call then does nothing.
CNavPathTestEntity::~CNavPathTestEntity() { DeletePathFinder(); }

void CNavPathTestEntity::DeletePathFinder(void) {
  // The renderable's borrowed pointer is cleared before the object goes, or the next Render would
  // read a deleted path finder. The null checks and the reset at the end allow calls in any state,
  // also twice in a row.
  if (en_prenTriagularRenderable != nullptr) en_prenTriagularRenderable->nmr_ptpfPathFinder = nullptr;
  if (en_ptpfTriangularPathFinder != nullptr) obDeleteObject(en_ptpfTriangularPathFinder);
  en_ptpfTriangularPathFinder = nullptr;
}

void CNavPathTestEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  // The cast gives null for null properties and for those of another class; the step limits and
  // the mode then keep their present values.
  CNavPathTestProperties *pntp = dynamic_cast<CNavPathTestProperties *>(pep);
  if (pntp != nullptr) {
    en_fStepUp = pntp->ep_fStepUp;
    en_fStepDn = pntp->ep_fStepDn;
    en_bUseNavMeshRayCast = pntp->ep_bUseNavMeshRayCast;
  }
  // Both renderables are made only when missing, so a repeated OnCreate reuses them instead of
  // leaking the first pair.
  if (en_prenTriagularRenderable == nullptr) {
    en_prenTriagularRenderable = new (mdTypeOf<CTriangularNavPathRenderable>()) CTriangularNavPathRenderable;
    en_prenTriagularRenderable->as_penOwner = this;
    en_prenTriagularRenderable->Activate();
  }
  CEditorPrimitiveRenderable *pepr = en_hrePrimitive.Get();
  if (pepr == nullptr) {
    pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    en_hrePrimitive = Handle<CEditorPrimitiveRenderable>(pepr);
    pepr->as_penOwner = this;
  }
  // Green when it names its other end, red while it does not.
  pepr->SetShape(PRT_BOX, Vector3f(0.8f, 0.8f, 0.8f));
  pepr->SetColor(pntp != nullptr && pntp->ep_hepNavPathTest.Get() != nullptr ? 0xFF00FF00UL : 0xFFFF0000UL);
  // The placement is set before activation, so a new box does not become active at its default
  // place.
  if (pep != nullptr) pepr->SetAbsolutePlacement(pep->GetAbsolutePlacement());
  // A reused box is already initialized and must not be activated a second time.
  if (!pepr->IsInitialized()) pepr->Activate();
}

void CNavPathTestEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  CNavPathTestProperties *pntp = dynamic_cast<CNavPathTestProperties *>(pep);
  // The property names the other end's properties, not its entity, so the entity is reached
  // through them. A missing handle, a missing entity or one of another class all end in a null
  // destination, which clears the link and the path.
  CEntityProperties *pepDst = pntp != nullptr ? pntp->ep_hepNavPathTest.Get() : nullptr;
  CNavPathTestEntity *penDst = pepDst != nullptr ? dynamic_cast<CNavPathTestEntity *>(pepDst->GetEntity()) : nullptr;
  en_henDstMarker = Handle<CNavPathTestEntity>(penDst);
  // The link back lets the destination, when it is moved, ask this entity for a new path.
  if (penDst != nullptr) penDst->en_henSrcMarker = Handle<CNavPathTestEntity>(this);
  RecomputePath();
}

void CNavPathTestEntity::RecomputePath(void) {
  // The old path goes first, so every early return below leaves nothing drawn.
  DeletePathFinder();
  CNavPathTestEntity *penDst = en_henDstMarker.Get();
  if (penDst == nullptr) return;
  const Vector3f vFrom = CEntity::GetPlacement().v, vTo = penDst->CEntity::GetPlacement().v;
  // The answer is dropped, but the call still has an effect: when the move stays on the mesh, a
  // moving obstacle in its way is marked for cutting.
  if (en_bUseNavMeshRayCast) {
    // The straight move alone: no path to show either way.
    CanMoveFromAToB(vFrom, vTo, en_fStepDn, en_fStepUp);
    return;
  }
  // The limits go in as step down, then step up, the reverse of their order in the class. Both are
  // FLOAT, so a swap would compile unnoticed.
  en_ptpfTriangularPathFinder = CreatePathFinder(vFrom, vTo, en_fStepDn, en_fStepUp);
  if (en_prenTriagularRenderable != nullptr) {
    en_prenTriagularRenderable->nmr_ptpfPathFinder = en_ptpfTriangularPathFinder;
  }
}

void CNavPathTestEntity::OnDelete(void) {
  // The renderables go first and their pointers are cleared, so that DeletePathFinder below does
  // not write into a deleted renderable.
  if (CEditorPrimitiveRenderable *pepr = en_hrePrimitive.Get()) pepr->DeleteSubtree();
  en_hrePrimitive = nullptr;
  if (en_prenTriagularRenderable != nullptr) en_prenTriagularRenderable->DeleteSubtree();
  en_prenTriagularRenderable = nullptr;
  DeletePathFinder();
  CBaseEntity::OnDelete();
}

void CNavPathTestEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The box holds the entity's placement, so it moves before a path is searched from it.
  if (CEditorPrimitiveRenderable *pepr = en_hrePrimitive.Get()) pepr->SetAbsolutePlacement(qvPlacement);
  // An entity with a destination is the start of a path and refreshes its own; one without is at
  // most an end, and its source refreshes the path instead.
  if (en_henDstMarker.Get() != nullptr) {
    RecomputePath();
  } else if (CNavPathTestEntity *penSrc = en_henSrcMarker.Get()) {
    penSrc->RecomputePath();
  }
}

void CNavPathTestEntity::GetPlacement(QuatVect &qvPlacement) const {
  // There is no separate placement field: without the box the answer is the identity placement.
  const CEditorPrimitiveRenderable *pepr = en_hrePrimitive.Get();
  qvPlacement = pepr != nullptr ? pepr->GetAbsolutePlacement() : QuatVect::Identity();
}

void CNavPathTestEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CEditorPrimitiveRenderable *pepr = en_hrePrimitive.Get();
  if (pepr == nullptr) {
    CBaseEntity::GetBoundingBox(boxBounds);
    return;
  }
  boxBounds = pepr->GetBoundingBox();
}

namespace {
constexpr SDeclMember _admNavPathTestProperties[] = {
  MD_MEMBER(CNavPathTestProperties, ep_hepNavPathTest, mdByIndex(0)).Display("End path marker"),
  MD_MEMBER(CNavPathTestProperties, ep_fStepUp, "FLOAT").Display("Step up"),
  MD_MEMBER(CNavPathTestProperties, ep_fStepDn, "FLOAT").Display("Step down"),
  MD_MEMBER(CNavPathTestProperties, ep_bUseNavMeshRayCast, "BOOL").Display("Use nav mesh ray cast"),
};
// The members marked as not saved or copied are built again by OnCreate and RecomputePath. The two
// markers share type 4, and the numbers must match the records in _adrNavPathTest.
constexpr SDeclMember _admNavPathTestEntity[] = {
  MD_MEMBER(CNavPathTestEntity, en_hrePrimitive, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CNavPathTestEntity, en_prenTriagularRenderable, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CNavPathTestEntity, en_ptpfTriangularPathFinder, mdByIndex(3))
    .Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),  // found again from the placements
  MD_MEMBER(CNavPathTestEntity, en_henDstMarker, mdByIndex(4)),
  MD_MEMBER(CNavPathTestEntity, en_henSrcMarker, mdByIndex(4)),
  MD_MEMBER(CNavPathTestEntity, en_fStepUp, "FLOAT"),
  MD_MEMBER(CNavPathTestEntity, en_fStepDn, "FLOAT"),
  MD_MEMBER(CNavPathTestEntity, en_bUseNavMeshRayCast, "BOOL"),
};
constexpr SDeclRecord _adrNavPathTest[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(1, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdPointerType(2, "CTriangularNavPathRenderable*", "CTriangularNavPathRenderable"),
  mdPointerType(3, "CTriangularPathFinder*", "CTriangularPathFinder"),
  mdHandleType(4, "Handle<CNavPathTestEntity>", "CNavPathTestEntity"),
  mdStruct<CNavPathTestProperties>("CNavPathTestProperties").Base("CBaseProperties")
    .Display("Navigation path test").Members(_admNavPathTestProperties),
  mdStruct<CNavPathTestEntity>("CNavPathTestEntity").Base("CBaseEntity").Display("Navigation path test")
    .Members(_admNavPathTestEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/NavPathTestEntity", _adrNavPathTest);
