// The plain teleport and its pad: their markers, the pad's stored
// placement, and teleporting an activator there.
#include "Game/LevelLogic/Places/TeleportEntity.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <numbers>

namespace {
constexpr COLOR tel_colMarker = 0xFFFF0000UL;
constexpr COLOR tel_colPadCone = 0x7F00FF00UL;
const Vector3f tel_vMarkerSize(1.0f, 1.0f, 1.0f);
const Vector3f tel_vPadConeSize(2.0f, 2.0f, 2.0f);
// A cone's tip is along its +y; a quarter turn about x puts it ahead (-z).
const Quaternion tel_qConeAhead(-std::numbers::sqrt2_v<FLOAT> / 2.0f, 0.0f, 0.0f, std::numbers::sqrt2_v<FLOAT> / 2.0f);

// Placements come from world files and scripts: broken ones become usable.
QuatVect PlacedAt(const CEntityProperties *pep) {
  // Without a record the marker stands at the identity placement, so creation from code with a
  // null record still works.
  return pep != nullptr ? gmSafePlacement(pep->GetAbsolutePlacement()) : QuatVect::Identity();
}

CEditorPrimitiveRenderable *NewMarker(CEntity *penOwner, const QuatVect &qvPlacement) {
  return frmNewVisualBox(penOwner, nullptr, qvPlacement, PRT_BOX, tel_vMarkerSize, tel_colMarker);
}
}  // namespace

// Twice the teleport's box in each direction, which leaves room for the cone that OnCreate puts at
// z = -1.
Box3f CTeleportPadProperties::GetEditorBox(void) { return Box3f(-2.0f, -2.0f, -2.0f, 2.0f, 2.0f, 2.0f); }

Box3f CTeleportProperties::GetEditorBox(void) { return Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f); }

// ---- Teleport ----

CTeleportEntity::~CTeleportEntity() { lgcDeleteMarker(en_hre); }

// Any earlier marker goes first, so a second OnCreate does not leave a stray box behind the
// overwritten handle.
void CTeleportEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  lgcDeleteMarker(en_hre);
  en_hre = NewMarker(this, PlacedAt(pep));
}

// A record of another type leaves the destination as it was. With the right type, a missing pad
// record, or one without a pad entity, clears it, and ActivateBy then does nothing. The pad's
// entity has to exist by the time this runs.
void CTeleportEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  CTeleportProperties *ptp = dynamic_cast<CTeleportProperties *>(pep);
  if (ptp == nullptr) return;
  CTeleportPadProperties *ppp = ptp->ep_hepDestination.Get();
  en_henDestination = ppp != nullptr ? dynamic_cast<CTeleportPadEntity *>(ppp->GetEntity()) : nullptr;
}

void CTeleportEntity::OnDelete(void) {
  lgcDeleteMarker(en_hre);
  CBaseEntity::OnDelete();
}

// The marker is where the teleport's placement is kept; GetPlacement reads it back from there.
void CTeleportEntity::SetPlacement(const QuatVect &qvPlacement) {
  lgcSetMarkerPlacement(en_hre, gmSafePlacement(qvPlacement));
}

void CTeleportEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_hre, qvPlacement, "Teleport entity returns invalid placement\n");
}

void CTeleportEntity::ActivateBy(CEntity *penActivator) {
  const CTeleportPadEntity *ppad = en_henDestination.Get();
  if (ppad == nullptr || penActivator == nullptr) return;
  // An activator that is not a CBaseEntity has no Teleport to call and is ignored.
  CBaseEntity *penMoved = dynamic_cast<CBaseEntity *>(penActivator);
  if (penMoved == nullptr) return;
  // Taken as a copy, so the arrival does not depend on the pad while Teleport runs.
  const QuatVect qvArrival = ppad->en_qvPlacement;
  penMoved->Teleport(qvArrival, FALSE);
}

// ---- Teleport pad ----

CTeleportPadEntity::~CTeleportPadEntity() { lgcDeleteMarker(en_hre); }

void CTeleportPadEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  lgcDeleteMarker(en_hre);
  const QuatVect qvPlaced = PlacedAt(pep);
  CEditorPrimitiveRenderable *pre = NewMarker(this, qvPlaced);
  en_hre = pre;
  // The offset is in the pad's own axes and the product below takes it into the world: an
  // unrotated pad at (10, 0, 5) has its cone at (10, 0, 4), and a turned pad has it ahead of its
  // own front.
  const QuatVect qvCone(tel_qConeAhead, Vector3f(0.0f, 0.0f, -1.0f));
  // The cone's handle is not kept; it is made with the box marker as its parent and is reached
  // through that.
  frmNewVisualBox(this, pre, qvPlaced * qvCone, PRT_CONE, tel_vPadConeSize, tel_colPadCone);
  // Stored apart from the marker because ActivateBy reads this member and never asks the marker.
  en_qvPlacement = qvPlaced;
}

void CTeleportPadEntity::OnDelete(void) {
  lgcDeleteMarker(en_hre);
  CBaseEntity::OnDelete();
}

void CTeleportPadEntity::SetPlacement(const QuatVect &qvPlacement) {
  lgcSetMarkerPlacement(en_hre, gmSafePlacement(qvPlacement));
}

void CTeleportPadEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_hre, qvPlacement, "Teleport pad entity returns invalid placement\n");
}
