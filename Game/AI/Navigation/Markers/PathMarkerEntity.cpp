/*
 * Chains placed points into routes and shows each as a coloured box with an arrow head. The
 * position is held twice: by the raised box, and by en_qvPlacement, which is refreshed from the
 * box when the placement is asked for and answers alone when there is no box. OnUpdateProperties
 * sets the next link and writes the back link into the neighbour; CollectRoute later follows both.
 */
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPathMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CPathMarkerProperties>(); }
CDataType *CPathMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CPathMarkerEntity>(); }

namespace {
// The visual's box stands this far above the marker, along its own y axis.
const QuatVect &BoxRaise(void) {
  static const QuatVect qv(Quaternion::Identity(), Vector3f(0.0f, PATH_MARKER_BOX_RAISE, 0.0f));
  return qv;
}
// Undoes BoxRaise when multiplied on the right after it, so the two must use the same constant. An
// upright marker at height 2 has its box at 2.25 and reads back as 2.
const QuatVect &BoxLower(void) {
  static const QuatVect qv(Quaternion::Identity(), Vector3f(0.0f, -PATH_MARKER_BOX_RAISE, 0.0f));
  return qv;
}
}  // namespace

void CPathMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CPathMarkerProperties *ppmp = dynamic_cast<CPathMarkerProperties *>(pep);
  const QuatVect qv = pep != nullptr ? pep->GetAbsolutePlacement() : CEntity::GetPlacement();
  // The cast also accepts derived properties, such as a summoner marker's, which bring their own
  // default colour.
  CreateVisual(qv, ppmp != nullptr ? ppmp->ep_colColor : PATH_MARKER_DEFAULT_COLOR);
}

void CPathMarkerEntity::DeleteVisual(void) {
  // The arrow head is parented to the box and no handle to it is kept, so deleting the subtree is
  // what removes it.
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) pepr->DeleteSubtree();
  en_hre = nullptr;
}

void CPathMarkerEntity::CreateVisual(const QuatVect &qvPlacement, COLOR col) {
  DeleteVisual();
  CEditorPrimitiveRenderable *peprBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprBox->as_penOwner = this;
  peprBox->SetShape(EPK_BOX, Vector3f(PATH_MARKER_BOX_SIZE, PATH_MARKER_BOX_SIZE, PATH_MARKER_BOX_SIZE));
  peprBox->SetColor(col);
  peprBox->SetAbsolutePlacement(qvPlacement * BoxRaise());
  peprBox->Activate();
  en_hre = Handle<CEditorPrimitiveRenderable>(peprBox);
  // The unraised placement is stored: this is the marker's position, not the box's.
  en_qvPlacement = qvPlacement;

  // The head's cone points up; pitched over, it points along the marker's
  // facing (-z).
  CEditorPrimitiveRenderable *peprHead = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprHead->as_penOwner = this;
  peprHead->SetShape(PATH_MARKER_HEAD_KIND, Vector3f(0.5f, 0.6f, 0.5f));
  peprHead->SetColor(col);
  // The head's placement below is relative to the box, so the head follows when the box is moved,
  // and SetPlacement need not touch it.
  peprHead->SetParent(peprBox);
  peprHead->SetRelativePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, PATH_MARKER_HEAD_PITCH, 0.0f)),
                                          Vector3f(0.0f, 0.0f, PATH_MARKER_HEAD_OFFSET_Z)));
  peprHead->Activate();
}

void CPathMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CPathMarkerProperties *ppmp = dynamic_cast<CPathMarkerProperties *>(pep);
  if (ppmp != nullptr && ppmp->ep_hepNextMarker.Get() != nullptr) {
    // A link to anything but a path marker is no link.
    CPathMarkerEntity *penNext = dynamic_cast<CPathMarkerEntity *>(ppmp->ep_hepNextMarker.Get()->GetEntity());
    en_henNextMarker = penNext;
    // The neighbour keeps one previous marker, the last to claim it: if A and then B name C as
    // next, C's previous is B.
    if (penNext != nullptr) penNext->en_henPrevMarker = this;
  }
  // The previous marker was linked elsewhere since.
  CPathMarkerEntity *penPrev = en_henPrevMarker.Get();
  // If A led to B and now leads to C, B still holds A as its previous marker. B's own update sees
  // that A's next is no longer B and drops it.
  if (penPrev != nullptr && penPrev->en_henNextMarker.Get() != this) en_henPrevMarker = nullptr;
  if (pep != nullptr && pep->ep_pepParent != nullptr) ParentHandleAspectToEntityOf(en_hre, pep->ep_pepParent);
}

void CPathMarkerEntity::OnDelete(void) {
  DeleteVisual();
  SBaseEntity::OnDelete();
}

void CPathMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  CEditorPrimitiveRenderable *pepr = en_hre.Get();
  if (pepr == nullptr) {
    // Made without properties (or read): the marker gets its visual here.
    CreateVisual(qvPlacement, PATH_MARKER_DEFAULT_COLOR);
    // CreateVisual stores the placement itself, so en_qvPlacement is up to date on this path too.
    return;
  }
  pepr->SetAbsolutePlacement(qvPlacement * BoxRaise());
  en_qvPlacement = qvPlacement;
}

void CPathMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  // A visual hung below a parent moves with it; the stored placement follows.
  if (pepr != nullptr) en_qvPlacement = pepr->GetAbsolutePlacement() * BoxLower();
  // The member is mutable so that this const method can refresh it. Once the visual is gone, the
  // last value set or read here is the answer.
  qvPlacement = en_qvPlacement;
}

void CPathMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  if (pepr == nullptr) {
    SBaseEntity::GetBoundingBox(boxBounds);
    return;
  }
  // The box as it stands around the marker's origin.
  Box3f box = pepr->GetBoundingBox();
  // Both y bounds move up by the same amount, so the height is kept: bounds from -0.25 to 0.25
  // become 0 to 0.5.
  box.y0 += PATH_MARKER_BOX_RAISE;
  box.y1 += PATH_MARKER_BOX_RAISE;
  boxBounds = box;
}

void CPathMarkerEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CAspect *pas = en_hre.Get()) caAspects.Add(pas);
}

CAspect *CPathMarkerEntity::GetAspect(const IDENT &idName) {
  if (idName.IsEmpty()) return en_hre.Get();
  return SBaseEntity::GetAspect(idName);
}

QuatVect CPathMarkerEntity::GetPlacementFor(CEntity *pen) {
  (void)pen;
  return CEntity::GetPlacement();
}

static BOOL RouteHolds(const CPathMarkerRoute &aRoute, CPathMarkerEntity *pen) {
  // The whole list is searched, not just its first marker, because a route may run into a loop
  // that leaves out the start. With A to B to C and back to B, a walk from A ends when B turns up
  // again.
  for (INDEX i = 0; i < aRoute.Count(); i++) {
    if (aRoute[i].Get() == pen) return TRUE;
  }
  return FALSE;
}

void CPathMarkerEntity::CollectRoute(CPathMarkerRoute &aRoute) {
  aRoute.Clear();
  aRoute.SetAllocationStep(16);
  aRoute.Push() = this;
  for (CPathMarkerEntity *pen = en_henNextMarker.Get(); pen != nullptr && !RouteHolds(aRoute, pen);
       pen = pen->en_henNextMarker.Get()) {
    aRoute.Push() = pen;
  }
  // In a closed loop the forward walk has already listed the markers, so this one stops at once.
  // The list is not in route order: for an open chain A, B, C, starting at B gives B, C, A.
  for (CPathMarkerEntity *pen = en_henPrevMarker.Get(); pen != nullptr && !RouteHolds(aRoute, pen);
       pen = pen->en_henPrevMarker.Get()) {
    aRoute.Push() = pen;
  }
}

namespace {
// The links' identifiers are what files know them by.
constexpr SDeclMember _admPathMarkerProperties[] = {
  MD_MEMBER(CPathMarkerProperties, ep_hepNextMarker, mdByIndex(1)).Alias("1").Display("Next marker"),
  MD_MEMBER(CPathMarkerProperties, ep_colColor, "COLOR").Display("Color"),
};
constexpr SDeclMember _admPathMarker[] = {
  MD_MEMBER(CPathMarkerEntity, en_hre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CPathMarkerEntity, en_henNextMarker, mdByIndex(0)).Alias("2").Display("Next marker"),
  MD_MEMBER(CPathMarkerEntity, en_henPrevMarker, mdByIndex(0)).Alias("4"),
  // The marker keeps its place in a saved level.
  MD_MEMBER(CPathMarkerEntity, en_qvPlacement, "QuatVect"),
};
// The member lists name these handle records by number: 0 for both entity links, 1 for the
// properties' link, 2 for the visual.
constexpr SDeclRecord _adrPathMarker[] = {
  mdHandleType(0, "Handle<CPathMarkerEntity>", "CPathMarkerEntity"),
  mdHandleType(1, "Handle<CPathMarkerProperties>", "CPathMarkerProperties"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CPathMarkerProperties>("CPathMarkerProperties").Base("SBaseProperties").FormerName("SPathMarkerProperties")
    .Display("Path marker").Members(_admPathMarkerProperties),
  mdStruct<CPathMarkerEntity>("CPathMarkerEntity").Base("SBaseEntity").FormerName("SPathMarkerEntity")
    .Display("Path marker").Members(_admPathMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Navigation/Markers/PathMarkerEntity", _adrPathMarker);
