// Grabbing, taking and letting go of a physical object: the grab remembers
// the grab point on the object's body, the next step makes the manipulator
// joint that carries it, and a release undoes both.
#include "Game/Puppet/Grabbing/PuppetGrabbingSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/PlacementLerp.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>
#include <cmath>

namespace {

// Most a carried object may turn per second.
constexpr FLOAT GRAB_MAX_ANGULAR_VELOCITY = 12.566371f;
// At taking the torque is a fiftieth of the force; the steps after set it.
constexpr FLOAT GRAB_TAKING_TORQUE_DIVISOR = 50.0f;

// Each mechanism ignores the other's collisions, or no longer does.
void LinkIgnoring(CMechanism *pmchA, CMechanism *pmchB) {
  // Each side is tested on its own, so linking an already linked pair adds no second entry.
  if (!pmchA->mch_cmechIgnoreList.Contains(pmchB)) pmchA->mch_cmechIgnoreList.Add(pmchB);
  if (!pmchB->mch_cmechIgnoreList.Contains(pmchA)) pmchB->mch_cmechIgnoreList.Add(pmchA);
}

void UnlinkIgnoring(CMechanism *pmchA, CMechanism *pmchB) {
  pmchA->mch_cmechIgnoreList.Remove(pmchB);
  pmchB->mch_cmechIgnoreList.Remove(pmchA);
}

}  // namespace

FLOAT grbCarryingRatio(FLOAT fMass, FLOAT fMaxCarryingMass) {
  // Written as a negated comparison so that a NaN maximum also ends here, as does a NaN ratio
  // below. A mass of 25 against a maximum of 100 gives 0.25, and 150 gives 1.
  if (!(fMaxCarryingMass > 0.0f)) return 1.0f;
  const FLOAT fRatio = fMass / fMaxCarryingMass;
  if (!(fRatio > 0.0f)) return 0.0f;
  return std::min(fRatio, 1.0f);
}

// A mass equal to the maximum is already heavy, and so is a NaN mass, because the comparison is
// negated.
BOOL grbIsHeavy(FLOAT fMass, FLOAT fMaxCarryingMass) { return !(fMass < fMaxCarryingMass); }

CBaseEntity *grbCarriedEntity(CPuppetEntity *pen) { return dynamic_cast<CBaseEntity *>(pen->en_henCarrying.Get()); }

Vector3f grbLookAngles(CPuppetEntity *pen) {
  CModelRenderable *pre = pen->GetModelRenderable();
  const QuatVect qv = pre != nullptr ? pre->GetAbsolutePlacement() : pen->GetPlacement();
  return mthQuaternionToAngles(qv.q);
}

Vector3f grbLookDirection(FLOAT fHeading, FLOAT fPitch) {
  const FLOAT fCosPitch = std::cos(fPitch);
  // Heading 0 and pitch 0 look along negative z. A positive pitch looks up: 30 degrees gives (0,
  // 0.5, -0.866). A heading of 90 degrees turns the level look to negative x.
  return Vector3f(-fCosPitch * std::sin(fHeading), std::sin(fPitch), -fCosPitch * std::cos(fHeading));
}

void grbPostEvent(CPuppetEntity *pen, const char *strEvent) {
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(pen, IDENT(strEvent));
}

// Only records what was grabbed and where. The joint is made by TakeObject when
// UpdateCarriedObject next runs, and until then en_hboCarrying stays null.
void CPuppetEntity::GrabObject(CHull *phu, const QuatVect &qvGrab) {
  if (en_pppPuppetParams.Get() == nullptr) return;
  if (en_hboCarrying.Get() != nullptr || en_henCarrying.Get() != nullptr) return;
  // Nothing is carried at this point, so this only clears away a joint left from an object that
  // has vanished. It posts no event in that case.
  ReleaseCarriedObject();
  CBody *pbo = phu != nullptr ? phu->hu_pboBody : nullptr;
  CBaseEntity *penOwner = phu != nullptr ? dynamic_cast<CBaseEntity *>(phu->as_penOwner) : nullptr;
  if (pbo == nullptr || penOwner == nullptr) return;
  // A puppet cannot lift itself, nor what it stands on.
  if (penOwner == this) return;
  const CBody *pboFloor = en_hboFloor.Get();
  if (pboFloor != nullptr && pboFloor->as_penOwner == penOwner) return;
  const QuatVect &qvBody = pbo->GetAbsolutePlacement();
  const Quaternion qInverse = qvBody.q.Conjugate();
  // The grab pose is stored relative to the body, so it stays valid however the object moves
  // before it is taken. The conjugate serves as the inverse of a unit quaternion. For an unrotated
  // body at (1, 0, 0) grabbed at (1, 2, 0), the stored offset is (0, 2, 0).
  en_qvGrabRel = QuatVect(mthNormalizeOrIdentity(qInverse * qvGrab.q), qInverse.Rotate(qvGrab.v - qvBody.v));
  en_henCarrying = penOwner;
  // The part index is kept instead of the body, and TakeObject looks the body up from it again.
  en_iCarriedPartIndex = phu->hu_iPartIndex;
  OnObjectGrab();
}

// Turns a recorded grab into a joint. Any early return leaves en_henCarrying set and the joint
// null, so UpdateCarriedObject tries again on its next step.
void CPuppetEntity::TakeObject(void) {
  CBaseEntity *penCarried = grbCarriedEntity(this);
  CMechanism *pmchCarried = penCarried != nullptr ? penCarried->GetMechanism() : nullptr;
  if (pmchCarried == nullptr) return;
  // The index dates from the grab, so it is checked against the mechanism the entity has now
  // before it is used on the part array.
  if (CODEGUARD_CHECK(en_iCarriedPartIndex < 0 || en_iCarriedPartIndex >= pmchCarried->GetPartCount())) return;
  CBody *pbo = pmchCarried->mch_aptMechanismParts[en_iCarriedPartIndex].mp_pboBody;
  if (pbo == nullptr) return;
  const CObjectManipulationParams *pomp = GetObjectManipulationParams();
  if (pomp == nullptr) return;

  en_hboCarrying = pbo;
  if (!KeepsCarriedCollision() && en_pmch != nullptr && en_pmch != pmchCarried) {
    LinkIgnoring(en_pmch, pmchCarried);
    // Set only when the link was made here, so the release knows whether there is one to undo and
    // with which mechanism.
    en_hmechCarried = pmchCarried;
  }
  CManipulatorJoint *pjo = memNewTypedObject<CManipulatorJoint>(mdTypeOf<CManipulatorJoint>());
  en_hjoCarrying = pjo;
  const FLOAT fRatio = grbCarryingRatio(penCarried->GetMechanismMass(), pomp->omp_fMaxCarryingMass);
  // Heavier objects are pulled more slowly: ratio 0 gives the maximum grab velocity and ratio 1
  // the minimum. With 10 and 2, a ratio of 0.25 gives 8.
  pjo->jo_fMaxLinVel = pomp->omp_fMaxGrabVelocity + (pomp->omp_fMinGrabVelocity - pomp->omp_fMaxGrabVelocity) * fRatio;
  pjo->jo_fMaxAngVel = GRAB_MAX_ANGULAR_VELOCITY;
  pjo->jo_fMaxForce = pomp->omp_fMaxCarryingMass * GRAB_FORCE_PER_CARRYING_MASS;
  pjo->jo_fMaxTorque = pjo->jo_fMaxForce / GRAB_TAKING_TORQUE_DIVISOR;
  // The stored grab offset is carried back to world space by the body's present placement.
  const QuatVect qvAnchor = pbo->GetAbsolutePlacement() * en_qvGrabRel;
  pjo->Attach(this, en_pbo, pbo, qvAnchor);
  pjo->SetAnchors(en_qvGrabRel, en_qvGrabRel);

  // The hooks and the event come after the handles and the joint are complete, so that a hook
  // which releases the object finds everything it has to undo.
  penCarried->OnTaken();
  OnObjectTaken();
  grbPostEvent(this, "ObjectTaken");
}

// Can be called in any state. Without a joint it just forgets the grab, with no event and no hook,
// so a grab that was never taken ends silently.
void CPuppetEntity::ReleaseCarriedObject(void) {
  CBaseEntity *penCarried = grbCarriedEntity(this);
  // Both this and penCarried are read before the handles are cleared, because the notifications at
  // the end depend on them.
  const BOOL bCarried = en_henCarrying.Get() != nullptr;
  en_hboCarrying = nullptr;
  en_henCarrying = nullptr;
  CJoint *pjo = en_hjoCarrying.Get();
  if (pjo == nullptr) return;
  // The link made at taking is undone whatever answers now.
  if (CMechanism *pmchCarried = en_hmechCarried.Get()) {
    if (en_pmch != nullptr) UnlinkIgnoring(en_pmch, pmchCarried);
  }
  en_hmechCarried = nullptr;
  // Cleared before the joint is deleted and before any hook runs, so a release called from a hook
  // finds no joint and returns early.
  en_hjoCarrying = nullptr;
  memDeleteTypedObject(pjo, pjo->mdGetDataType());
  // When the carried entity itself has disappeared, the joint is cleaned up but nobody is told of
  // a throw.
  if (!bCarried) return;
  grbPostEvent(this, "ObjectThrown");
  if (penCarried != nullptr) penCarried->OnThrown();
  OnObjectReleased();
}

void CPuppetEntity::OnObjectTaken(void) {}
void CPuppetEntity::OnObjectReleased(void) {}
// With FALSE, TakeObject makes the two mechanisms ignore each other for as long as the object is
// carried.
BOOL CPuppetEntity::KeepsCarriedCollision(void) { return FALSE; }

// Finiteness is tested first because a NaN would pass through the clamp. A charge of 1.7 becomes
// 1, but an infinite one becomes 0.
void CPuppetEntity::ThrowObject(FLOAT fCharge) {
  // Scripts may pass anything; the charge is a fraction.
  ThrowCarriedObject(std::isfinite(fCharge) ? std::clamp(fCharge, 0.0f, 1.0f) : 0.0f);
}

// Gives the object still in hand, or one just grabbed. Once a throw has released it, the handle is
// null.
Handle<CEntity> CPuppetEntity::GetThrownObject(void) { return en_henCarrying; }
