// A rider sitting down on a ride's seat at once: teleported there, switched
// to the seat's mechanism, hung from the ride's part and playing the seat's
// sitting animation.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Rides/RideHulls.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// Appends the handle unless the list holds it already.
void AddOnce(CEntityArray &ea, CEntity *pen) {
  for (INDEX i = 0; i < ea.Count(); i++) {
    if (ea[i].Get() == pen) return;
  }
  ea.Push() = Handle<CEntity>(pen);
}

}  // namespace

// The checks on ride, seat and mechanisms come before the rider is moved, so a refusal there
// leaves it untouched. An empty seat name means the ride's first seat. The later steps build on
// each other: the mechanism must be switched before it can be attached, and the riding state must
// be set before the sitting animation starts.
void CPuppetEntity::MountRide(const IDENT &idSeat, const Handle<CPuppetEntity> &henRidePuppet) {
  CPuppetEntity *penRide = henRidePuppet.Get();
  if (penRide == nullptr) {
    conInfo("Ride provided to meta macro EnterRide() is NULL\n");
    return;
  }
  IDENT idUsedSeat = idSeat;
  if (idUsedSeat.IsEmpty()) {
    const CPuppetSeatData *psdDefault = penRide->GetSeat(0);
    if (psdDefault == nullptr) return;
    idUsedSeat = psdDefault->psd_idSeatName;
  }
  if (!(penRide->en_pnfNetFlags & PNF_ALIVE) || en_pmch == nullptr || penRide->en_pmch == nullptr) return;
  // A rider already hanging from this ride is left alone, even if another seat was asked for.
  if (en_pmch->mch_hmchParentMechanism.Get() == penRide->en_pmch) return;
  const CPuppetSeatData *psd = penRide->GetSeatData(idUsedSeat);
  if (psd == nullptr) return;
  // The seat's record lives in the ride's parameters: copied before the
  // switches below run any code of the puppets.
  const IDENT idMechanism = psd->psd_idRiderMechanism.IsEmpty() ? GetDefaultMechanismName() : psd->psd_idRiderMechanism;
  const IDENT idRidePart = psd->psd_idRidePartToAttachTo;
  SetPlacement(mthMatrixToPlacement(penRide->GetSeatMatrix(idUsedSeat)));
  // The rider has already been moved at this point; a failed switch leaves it at the seat's
  // placement, but neither registered nor attached.
  if (!SetCurrentMechanism(idMechanism, GetCollisionCategoryName(), 0)) return;
  RegisterOnRide(penRide, idUsedSeat, 0);
  AttachMechanismToRidePart(penRide, idRidePart);
  en_rsRidingState = RS_RIDING;
  if (CBrainEntity *pbr = GetBrain()) pbr->OnStartRiding();
  AddOnce(penRide->en_eaRiders, this);
  StartSittingAnimation(TRUE);
}

// Searches the current riders first and then the default ones, so a default rider absent from the
// first list still counts as holding its seat. Handles that no longer resolve to a puppet are
// skipped, and an empty handle means nobody was found.
Handle<CPuppetEntity> CPuppetEntity::GetRiderOnSeat(const IDENT &idSeatName) {
  for (INDEX i = 0; i < en_eaRiders.Count(); i++) {
    CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(en_eaRiders[i].Get());
    if (pen != nullptr && pen->en_idSeat == idSeatName) return Handle<CPuppetEntity>(pen);
  }
  for (INDEX i = 0; i < en_eaDefaultRiders.Count(); i++) {
    CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(en_eaDefaultRiders[i].Get());
    if (pen != nullptr && pen->en_idSeat == idSeatName) return Handle<CPuppetEntity>(pen);
  }
  return Handle<CPuppetEntity>();
}

// Hangs the rider's root part, index 0, from the named ride part: by its joint if it has one,
// otherwise by its root hull. Nothing changes when a mechanism is absent, the rider has no parts
// or the ride part is unknown.
void CPuppetEntity::AttachMechanismToRidePart(CPuppetEntity *penRide, const IDENT &idRidePart) {
  CMechanism *pmchRide = penRide != nullptr ? penRide->en_pmch : nullptr;
  if (pmchRide == nullptr || en_pmch == nullptr || en_pmch->GetPartCount() == 0) return;
  const INDEX iPart = pmchRide->GetPartIndex(idRidePart);
  if (iPart < 0) return;
  CMechanismPart &mpRide = pmchRide->mch_aptMechanismParts[iPart];
  CBody *pboRide = mpRide.mp_pboBody;
  // A part without a body of its own uses the one its hull belongs to. The result may still be
  // null and is passed on as such.
  if (pboRide == nullptr && mpRide.mp_phuHull != nullptr) pboRide = mpRide.mp_phuHull->GetBody();
  // MountRide and ApplyReceivedState read this link to tell whether the rider already hangs from
  // the ride.
  en_pmch->mch_hmchParentMechanism = pmchRide;
  CMechanismPart &mpRoot = en_pmch->mch_aptMechanismParts[0];
  if (mpRoot.mp_pjoJoint != nullptr) {
    // The joint keeps the rider where it is now relative to the ride part.
    QuatVect qvInSrc, qvInDst;
    mpRoot.mp_pjoJoint->GetAnchors(qvInSrc, qvInDst);
    // Turns the anchor from the root body's space into world space. An unrotated body at (10, 0,
    // 0) with its anchor at (0, 1, 0) gives (10, 1, 0). Without a body the anchor is used
    // unchanged.
    const QuatVect qvAnchor =
      mpRoot.mp_pboBody != nullptr ? mpRoot.mp_pboBody->GetAbsolutePlacement() * qvInSrc : qvInSrc;
    mpRoot.mp_pjoJoint->Attach(this, mpRoot.mp_pboBody, pboRide, qvAnchor);
  } else if (CHull *phu = rideRootHull(*en_pmch)) {
    // Marked as the rider's, so either side can give it back.
    phu->hu_pmchMechanism = en_pmch;
    phu->hu_iPartIndex = 0;
    phu->SetBody(pboRide);
    if (CAspect *pasPart = mpRide.GetAspect()) phu->SetParent(pasPart);
  }
  // Bodies on both sides are woken because the attachment changes what holds them, and a sleeping
  // body might not react to it.
  for (CMechanism *pmch : {pmchRide, en_pmch}) {
    for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
      if (CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->WakeUp();
    }
  }
}

// Does nothing unless the puppet is in RS_RIDING and its seat names an animation for a ride at
// rest, so callers set the state and seat first.
void CPuppetEntity::StartSittingAnimation(BOOL bAtOnce) {
  CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get());
  if (penRide == nullptr || en_rsRidingState != RS_RIDING) return;
  const CPuppetSeatData *psd = penRide->GetSeat(penRide->FindSeatIndex(en_idSeat));
  if (psd == nullptr || psd->psd_idRiderAnimRideNotMoving.IsEmpty()) return;
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return;
  // The clone comes first, so the removals and AddAnim below work on the new state. At once means
  // a fade time of zero.
  pmi->NewClonedState(bAtOnce ? 0.0f : en_fAnimLerpTime);
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, 1);
  CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, 2);
  const IDENT idAnimation = mdlResolveAnimName(pmi->GetConfiguration(), psd->psd_idRiderAnimRideNotMoving);
  // Groups 1 and 2 are already cleared here, so a model without this animation is left with
  // nothing in them.
  if (CModelConfiguration::HasAnimation(pmi->GetConfiguration(), idAnimation)) pmi->AddAnim(idAnimation, 1, 1.0f, 1.0f, 1);
}
