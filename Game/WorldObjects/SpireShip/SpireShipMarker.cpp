// The spire ship's markers: path markers with the timing and shape of the
// ship's spline, a trigger entity, a spin speed and a ship they redirect
// when triggered. In the editor each shows a cross of two bars one unit
// above it.

#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"

namespace {

// An eighth of a turn in radians. One bar takes this heading and the other its negative, so the
// two cross at a right angle.
constexpr FLOAT ssm_fCrossHeading = 0.7853982f;

// The cross's first bar relative to the marker, and back.
QuatVect SsmCrossRaise(FLOAT fHeading) {
  // CreateVisual and SetPlacement multiply this behind the marker's placement, so the raise is
  // along the marker's own up axis and the cross leans with a tilted marker.
  return QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f)), Vector3f(0.0f, 1.0f, 0.0f));
}
QuatVect SsmCrossLower(void) {
  // Undoes SsmCrossRaise for the first bar's heading: the rotation is conjugated and the offset
  // turned back by it, so raise times lower is the identity. Heading and height must match the
  // raise, or GetPlacement would report a marker turned or shifted from where it was put.
  const Quaternion q = mthAnglesToQuaternion(Vector3f(ssm_fCrossHeading, 0.0f, 0.0f)).Conjugate();
  return QuatVect(q, q.Rotate(Vector3f(0.0f, -1.0f, 0.0f)));
}

// Null both for an empty handle and for properties that have no entity.
CEntity *SsmResolvedEntity(const Handle<CEntityProperties> &hep) {
  CEntityProperties *pep = hep.Get();
  return pep != nullptr ? pep->GetEntity() : nullptr;
}

}  // namespace

void CVQ1SpireSpaceShipMarkerEntity::OnCreate(CEntityProperties *pep) {
  CPathMarkerEntity::OnCreate(pep);
  CVQ1SpireSpaceShipMarkerProperties *pmp = dynamic_cast<CVQ1SpireSpaceShipMarkerProperties *>(pep);
  // Properties of another class leave the spline fields at their defaults; the base set-up has
  // already run.
  if (pmp == nullptr) return;
  en_fDeltaTime = pmp->ep_fDeltaTime;
  en_fBias = pmp->ep_fBias;
  en_fTension = pmp->ep_fTension;
  en_fContinuity = pmp->ep_fContinuity;
  en_bStopMoving = pmp->ep_bStopMoving;
  en_fRotSpeed = pmp->ep_fRotSpeed;
  en_penSpireSpaceShip = SsmResolvedEntity(pmp->ep_pepSpireSpaceShip);
  en_penTrigger = SsmResolvedEntity(pmp->ep_pepTrigger);
}

void CVQ1SpireSpaceShipMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CVQ1SpireSpaceShipMarkerProperties *pmp = dynamic_cast<CVQ1SpireSpaceShipMarkerProperties *>(pep);
  if (pmp != nullptr) {
    // A reference that does not resolve keeps the entity already held, while one that resolves to
    // another class is stored as null.
    if (CEntity *pen = SsmResolvedEntity(pmp->ep_pepSpireSpaceShip)) {
      en_penSpireSpaceShip = dynamic_cast<CVQ1SpireSpaceShipEntity *>(pen);
    }
    if (CEntity *pen = SsmResolvedEntity(pmp->ep_pepTrigger)) en_penTrigger = dynamic_cast<SBaseEntity *>(pen);
  }
  CPathMarkerEntity::OnUpdateProperties(pep);
}

// The ship is sent to the marker after this one, not to this one. Redirect ignores the request
// while the ship is idle, so a marker's trigger cannot start the first flight. The result is 0 on
// every path, also after a redirect.
INDEX CVQ1SpireSpaceShipMarkerEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER || netIsClient()) return 0;
  CVQ1SpireSpaceShipEntity *penShip = dynamic_cast<CVQ1SpireSpaceShipEntity *>(en_penSpireSpaceShip.Get());
  CEntity *penNext = en_henNextMarker.Get();
  if (penShip == nullptr || penNext == nullptr) return 0;
  penShip->Redirect(penNext);
  return 0;
}

CVQ1SpireSpaceShipMarkerEntity *CVQ1SpireSpaceShipMarkerEntity::GetNextSpireMarker(void) const {
  // An empty link and a link to a plain path marker both give null, which the path code takes for
  // a broken link.
  return dynamic_cast<CVQ1SpireSpaceShipMarkerEntity *>(en_henNextMarker.Get());
}

void CVQ1SpireSpaceShipMarkerEntity::CreateVisual(const QuatVect &qvPlacement, COLOR col) {
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) pepr->DeleteSubtree();
  en_hre = nullptr;
  CEditorPrimitiveRenderable *apepr[2];
  for (INDEX i = 0; i < 2; i++) {
    CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    pepr->as_penOwner = this;
    pepr->SetShape(PRT_BOX, Vector3f(2.0f, 2.0f, 8.0f));
    pepr->SetColor(col);
    // With the second bar as a child of the first, moving, reading back and deleting the cross
    // need only the first bar, the one en_hre holds.
    if (i == 1) pepr->SetParent(apepr[0]);
    pepr->SetAbsolutePlacement(qvPlacement * SsmCrossRaise(i == 0 ? ssm_fCrossHeading : -ssm_fCrossHeading));
    pepr->Activate();
    apepr[i] = pepr;
  }
  en_hre = Handle<CEditorPrimitiveRenderable>(apepr[0]);
  en_qvPlacement = qvPlacement;
}

void CVQ1SpireSpaceShipMarkerEntity::SetPlacement(const QuatVect &qvPlacement) {
  CEditorPrimitiveRenderable *pepr = en_hre.Get();
  if (pepr == nullptr) {
    // CreateVisual also stores the placement, so nothing is lost by returning here.
    CreateVisual(qvPlacement, PATH_MARKER_DEFAULT_COLOR);
    return;
  }
  pepr->SetAbsolutePlacement(qvPlacement * SsmCrossRaise(ssm_fCrossHeading));
  en_qvPlacement = qvPlacement;
}

void CVQ1SpireSpaceShipMarkerEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  // While the cross exists its first bar decides the placement, so a bar that was moved directly
  // is picked up here. Without one the last stored placement is returned.
  if (pepr != nullptr) en_qvPlacement = pepr->GetAbsolutePlacement() * SsmCrossLower();
  qvPlacement = en_qvPlacement;
}

void CVQ1SpireSpaceShipMarkerEntity::GetBoundingBox(Box3f &boxBounds) const {
  // The cross around its centre one unit up.
  boxBounds = Box3f(Vector3f(-4.0f, 0.0f, -4.0f), Vector3f(4.0f, 2.0f, 4.0f));
}

// ---- repairs

void CVQ1SpireSpaceShipMarkerProperties::mdPostRead(void) {
  CPathMarkerProperties::mdPostRead();
  const char *strClass = "CVQ1SpireSpaceShipMarkerProperties";
  // These numbers become spline weights and times, where one that is not finite would spread into
  // the ship's whole placement. Zero and negative values are finite and stay as they are.
  ep_fDeltaTime = gmSafeFloat(ep_fDeltaTime, 5.0f, strClass, "ep_fDeltaTime");
  ep_fBias = gmSafeFloat(ep_fBias, 0.0f, strClass, "ep_fBias");
  ep_fTension = gmSafeFloat(ep_fTension, 0.0f, strClass, "ep_fTension");
  ep_fContinuity = gmSafeFloat(ep_fContinuity, 0.0f, strClass, "ep_fContinuity");
  ep_fRotSpeed = gmSafeFloat(ep_fRotSpeed, 0.0f, strClass, "ep_fRotSpeed");
}

void CVQ1SpireSpaceShipMarkerEntity::mdPostRead(void) {
  CPathMarkerEntity::mdPostRead();
  const char *strClass = "CVQ1SpireSpaceShipMarkerEntity";
  // The entity keeps its own copies of the numbers, so they are repaired separately, with the same
  // defaults.
  en_fDeltaTime = gmSafeFloat(en_fDeltaTime, 5.0f, strClass, "en_fDeltaTime");
  en_fBias = gmSafeFloat(en_fBias, 0.0f, strClass, "en_fBias");
  en_fTension = gmSafeFloat(en_fTension, 0.0f, strClass, "en_fTension");
  en_fContinuity = gmSafeFloat(en_fContinuity, 0.0f, strClass, "en_fContinuity");
  en_fRotSpeed = gmSafeFloat(en_fRotSpeed, 0.0f, strClass, "en_fRotSpeed");
}
