/*
 * Keeps a road marker linked into its chain and shows it in the editor as a box with a cone. A
 * property update writes the next marker's back link, drops its own back link if the predecessor
 * no longer names this marker, then follows the back links to the road and has it rebuild. That
 * walk needs the back links of the markers before it, so a marker that nothing links back to a
 * road finds none and rebuilds nothing. Placement and bounds are read from the editor box, not
 * stored in the entity.
 */
#include "Game/Environment/Roads/RoadEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <numbers>
#include <unordered_set>

namespace {

CRoadMarkerProperties *AsMarker(CEntityProperties *pep) { return dynamic_cast<CRoadMarkerProperties *>(pep); }

}  // namespace

void CRoadMarkerEntity::DeleteEditorRenderable(void) {
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) {
    // Children that belong to others are detached first, because deleting the subtree takes
    // whatever still hangs below the box.
    pepr->DetachForeignChildren();
    // The tangent cone is the marker's own and goes with the box.
    pepr->DeleteSubtree();
  }
  en_hre = nullptr;
}

void CRoadMarkerEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CRoadMarkerProperties *prmp = AsMarker(pep);
  if (prmp == nullptr) return;
  // An older box goes before the new one is made, so a repeated OnCreate does not leave two
  // behind.
  DeleteEditorRenderable();
  const QuatVect qvProps = prmp->GetAbsolutePlacement();
  CEditorPrimitiveRenderable *peprBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprBox->as_penOwner = this;
  peprBox->SetShape(PRT_BOX, Vector3f(0.5f, 0.5f, 0.5f));
  peprBox->SetColor(0xFFFF7F3FUL);
  // The box is raised by half its height along the marker's own up axis, so it stands on the
  // control point: for an unrotated marker at the origin the centre is (0, 0.25, 0) and the box
  // spans y 0 to 0.5. GetPlacement returns this raised placement.
  peprBox->SetAbsolutePlacement(QuatVect(qvProps.q, qvProps.v + qvProps.TransformDirection(Vector3f(0, 0.25f, 0))));
  peprBox->Activate();
  en_hre = peprBox;

  prmp->RepairValues();
  en_fTangentLength = prmp->ep_fTangentLength;

  // The cone stands along +Y; pitched down it shows the tangent along -Z.
  CEditorPrimitiveRenderable *peprCone = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  peprCone->as_penOwner = this;
  peprCone->SetShape(PRT_CONE, Vector3f(0.25f, 1.0f, 0.25f));
  peprCone->SetColor(0xFF5F1F00UL);
  peprCone->SetParent(peprBox);
  peprCone->SetRelativePlacement(QuatVect(
    mthAnglesToQuaternion(Vector3f(0.0f, -std::numbers::pi_v<FLOAT> * 0.5f, 0.0f)), Vector3f(0.0f, 0.0f, -0.5f)));
  peprCone->Activate();
}

void CRoadMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  CRoadMarkerProperties *prmp = AsMarker(pep);
  if (prmp == nullptr) return;
  CEntityProperties *pepSelf = prmp;

  // Forward link: the next marker learns who precedes it.
  if (CEntityProperties *pepNext = prmp->ep_hepNextMarker.Get()) {
    // The entity may not exist yet; the cast of a null pointer then gives null and no entity link
    // is kept. The back link below goes into the properties, so it is set all the same.
    CEntity *penNext = pepNext->GetEntity();
    en_henNextMarker = dynamic_cast<CRoadMarkerEntity *>(penNext) != nullptr ? penNext : nullptr;
    if (CRoadMarkerProperties *prmpNext = AsMarker(pepNext)) prmpNext->ep_hepPrevMarker = prmp->GetHandle();
  } else {
    en_henNextMarker = nullptr;
  }

  // A stale back link (the predecessor now names another marker) goes.
  if (CEntityProperties *pepPrev = prmp->ep_hepPrevMarker.Get()) {
    CRoadProperties *prpPrev = dynamic_cast<CRoadProperties *>(pepPrev);
    CRoadMarkerProperties *prmpPrev = AsMarker(pepPrev);
    if ((prpPrev != nullptr && prpPrev->ep_hepRoadMarker.Get() != pepSelf) ||
        (prmpPrev != nullptr && prmpPrev->ep_hepNextMarker.Get() != pepSelf)) {
      prmp->ep_hepPrevMarker = nullptr;
    }
  }

  // Back to the road; a chain that loops ends at a marker already seen.
  prmp->ep_hepRoad = nullptr;
  CRoadProperties *prpRoad = nullptr;
  // Starts with this marker in it. For two markers that name each other, A and B, the walk from A
  // adds B, meets A again and stops with no road found.
  std::unordered_set<const CEntityProperties *> setVisited;
  setVisited.insert(prmp);
  CEntityProperties *pepWalk = prmp->ep_hepPrevMarker.Get();
  while (pepWalk != nullptr) {
    if (CRoadMarkerProperties *prmpWalk = AsMarker(pepWalk)) {
      if (!setVisited.insert(prmpWalk).second) break;
      pepWalk = prmpWalk->ep_hepPrevMarker.Get();
      continue;
    }
    // Whatever is not a marker ends the walk; if it is not a road either, the cast gives null and
    // the marker counts as having no road.
    prpRoad = dynamic_cast<CRoadProperties *>(pepWalk);
    break;
  }
  en_penRoad = nullptr;
  if (prpRoad != nullptr) {
    prmp->ep_hepRoad = prpRoad->GetHandle();
    CEntity *penRoad = prpRoad->GetEntity();
    en_penRoad = penRoad;
    // Called last, when the links are settled. The road is rebuilt as a whole from its own
    // properties, not just around this marker.
    if (CRoadEntity *preRoad = dynamic_cast<CRoadEntity *>(penRoad)) preRoad->OnUpdateProperties(prpRoad);
  }
}

void CRoadMarkerEntity::OnDelete(void) {
  DeleteEditorRenderable();
  CBaseEntity::OnDelete();
}

void CRoadMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  qvPlacement = pepr != nullptr ? pepr->GetAbsolutePlacement() : QuatVect::Identity();
}

void CRoadMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  boxBounds = pepr != nullptr ? pepr->GetBoundingBox() : Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
}

void CRoadMarkerEntity::RenderDebugTranslucent3D(void) {
  if (CRoadEntity *preRoad = dynamic_cast<CRoadEntity *>(en_penRoad.Get())) preRoad->DrawEditorStrip();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  // The cone's centre lies half a tangent length ahead along -Z, so the cone begins at the box's
  // centre: a length of 10 puts the centre at 5 and the far end at 10.
  const QuatVect qvCone =
    GetPlacement() * QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -std::numbers::pi_v<FLOAT> * 0.5f, 0.0f)),
                              Vector3f(0.0f, 0.0f, -en_fTangentLength * 0.5f));
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->SetObjectPlacement(qvCone.ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(0.2f, en_fTangentLength, 0.2f)}, 0xFF000000UL, TRUE);
}
