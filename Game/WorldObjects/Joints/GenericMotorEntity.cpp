// The generic motor's set-up, attaching, replication and script setters.
#include "Game/WorldObjects/Joints/GenericMotorEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// Runs the generic motor from set-up to deletion. OnCreate duplicates the joint template and
// builds a marker and an unattached joint from it; OnUpdateProperties and OnBoot then attach that
// joint to the bodies found through the two ends. Script setters write straight into the joint's
// five limits, and PrepareNetSync copies limits and anchors into the replicated members, from
// which ApplyReceivedState restores them on the receiving side. The joint can be missing, so the
// methods that use it test en_pjoJoint first. Values that are read or received are checked for
// finiteness before they reach the joint.
constexpr FLOAT gmo_fOpenStop = 3e38f;
constexpr FLOAT gmo_fPriorityRange = 200.0f;
constexpr FLOAT gmo_fPriorityScale = 5.0f;
constexpr FLOAT gmo_fEditorHalfSize = 0.15f;
constexpr INDEX gmo_ctAxes = 5;
// Bits 0 to 4, one for each axis; higher bits of a no-target mask have no meaning and are masked
// off.
constexpr UBYTE gmo_ubAllAxes = 0x1F;

// The limits in the order of the drive state: X, Y, Z, heading, pitch.
CJointLimit *MotorLimit(CGenericMotorJoint &jo, INDEX i) {
  // The index is also the place in the jov_af arrays and the bit in jov_ubNoDesiredPos, so
  // reordering this list changes the meaning of saved and replicated drive states. The index must
  // lie between 0 and 4.
  CJointLimit *apjol[gmo_ctAxes] = {&jo.jo_jolXAxisLimit, &jo.jo_jolYAxisLimit, &jo.jo_jolZAxisLimit,
                                    &jo.jo_jolHeadingLimit, &jo.jo_jolPitchLimit};
  return apjol[i];
}

BOOL IsFinitePlacement(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// One bad number on one axis rejects the whole state, so a caller never applies half of it.
BOOL AreFiniteValues(const CGenericMotorJointValues &jov) {
  for (INDEX i = 0; i < gmo_ctAxes; i++) {
    if (!std::isfinite(jov.jov_afForce[i]) || !std::isfinite(jov.jov_afVelocity[i]) ||
        !std::isfinite(jov.jov_afPosition[i])) {
      return FALSE;
    }
  }
  return TRUE;
}

// A saved stop that is not finite becomes an open one (±3e38).
FLOAT FiniteStop(FLOAT fStop, FLOAT fOpen) {
  if (std::isfinite(fStop)) return fStop;
  // NaN has no usable sign, so the caller names the open side. An infinite stop keeps its own
  // sign: minus infinity becomes -3e38.
  if (std::isnan(fStop)) return fOpen;
  return fStop > 0.0f ? gmo_fOpenStop : -gmo_fOpenStop;
}
void KeepStopsFinite(CGenericMotorJoint &jo) {
  for (INDEX i = 0; i < gmo_ctAxes; i++) {
    CJointLimit &jol = *MotorLimit(jo, i);
    jol.jol_fLoStop = FiniteStop(jol.jol_fLoStop, -gmo_fOpenStop);
    jol.jol_fHiStop = FiniteStop(jol.jol_fHiStop, gmo_fOpenStop);
  }
}

// The caller owns the result and must release it with DeleteTemplate or hand it on. Null comes
// back for a null template, a failed duplication or a duplicate of another type.
CGenericMotorJointTemplate *DuplicateTemplate(CGenericMotorJointTemplate *pjt) {
  if (pjt == nullptr) return nullptr;
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pjt->mdGetDataType(), pjt);
  if (mp.mp_pvObject == nullptr) return nullptr;
  // The duplicate comes back untyped, so its type is checked before the static_cast; one that does
  // not fit is deleted here because nobody else holds it.
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CGenericMotorJointTemplate>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<CGenericMotorJointTemplate *>(mp.mp_pvObject);
}

// Takes the pointer by reference and clears it before the deletion, so the owner never holds a
// dangling address and a second call does nothing.
void DeleteTemplate(CGenericMotorJointTemplate *&pjt) {
  if (pjt == nullptr) return;
  CGenericMotorJointTemplate *pjtOld = pjt;
  pjt = nullptr;
  mdDeleteObject(pjtOld->mdGetDataType(), pjtOld);
}

// The part's body of the entity, when the part's aspect is one.
CBody *PartBody(const Handle<CEntity> &hen, const IDENT &idPart) {
  CEntity *pen = hen.Get();
  if (pen == nullptr || pen->IsBeingDeleted()) return nullptr;
  // The dynamic_cast gives null both for a part without an aspect and for an aspect that is not a
  // body.
  return dynamic_cast<CBody *>(pen->GetAspect(idPart));
}

}  // namespace

// ---- drive state

void gmoGetJointValues(const CGenericMotorJoint &jo, CGenericMotorJointValues &jov) {
  // The bits are only ever added in the loop, so the mask of an earlier call must be cleared
  // first.
  jov.jov_ubNoDesiredPos = 0;
  for (INDEX i = 0; i < gmo_ctAxes; i++) {
    // The const_cast only lets MotorLimit be reused; the limit is read and not written.
    const CJointLimit &jol = *MotorLimit(const_cast<CGenericMotorJoint &>(jo), i);
    jov.jov_afForce[i] = jol.jol_fFmax;
    jov.jov_afVelocity[i] = jol.jol_fVelocity;
    jov.jov_afPosition[i] = jol.jol_fDesiredPosition;
    // The missing target travels as a bit as well, so the receiver does not depend on the position
    // value to recognise it.
    if (jol.jol_fDesiredPosition == PHY_NO_DESIRED_POSITION) jov.jov_ubNoDesiredPos |= (UBYTE)(1u << i);
  }
}

void gmoSetJointValues(CGenericMotorJoint &jo, const CGenericMotorJointValues &jov) {
  BOOL bChanged = FALSE;
  for (INDEX i = 0; i < gmo_ctAxes; i++) {
    CJointLimit &jol = *MotorLimit(jo, i);
    // The bit wins over the position sent: a mask of 0x05 clears the targets of X (bit 0) and Z
    // (bit 2), whatever their positions say.
    const FLOAT fPosition = (jov.jov_ubNoDesiredPos & (1u << i)) ? PHY_NO_DESIRED_POSITION : jov.jov_afPosition[i];
    // Compared before the limit is overwritten. Values must be finite here, since NaN differs from
    // everything and would wake the bodies on each call.
    bChanged = bChanged || jol.jol_fFmax != jov.jov_afForce[i] || jol.jol_fVelocity != jov.jov_afVelocity[i] ||
               jol.jol_fDesiredPosition != fPosition;
    jol.jol_fFmax = jov.jov_afForce[i];
    jol.jol_fVelocity = jov.jov_afVelocity[i];
    jol.jol_fDesiredPosition = fPosition;
  }
  // Repeating the same state leaves resting bodies asleep, which matters because this runs with
  // each received update.
  if (bChanged) jo.WakeBodies();
}

void gmoRepairTemplateStops(CGenericMotorJointTemplate &jt, const char *strClass) {
  // Heading and pitch come first here, unlike in the drive state. The four arrays only have to
  // agree with each other, so that a repaired value is reported under its own name.
  FLOAT *apfLo[] = {&jt.jt_fLo_H, &jt.jt_fLo_P, &jt.jt_fLo_X, &jt.jt_fLo_Y, &jt.jt_fLo_Z};
  FLOAT *apfHi[] = {&jt.jt_fHi_H, &jt.jt_fHi_P, &jt.jt_fHi_X, &jt.jt_fHi_Y, &jt.jt_fHi_Z};
  static const char *const astrLo[] = {"jt_fLo_H", "jt_fLo_P", "jt_fLo_X", "jt_fLo_Y", "jt_fLo_Z"};
  static const char *const astrHi[] = {"jt_fHi_H", "jt_fHi_P", "jt_fHi_X", "jt_fHi_Y", "jt_fHi_Z"};
  for (INDEX i = 0; i < gmo_ctAxes; i++) {
    *apfLo[i] = gmSafeFloat(*apfLo[i], -gmo_fOpenStop, strClass, astrLo[i]);
    *apfHi[i] = gmSafeFloat(*apfHi[i], gmo_fOpenStop, strClass, astrHi[i]);
  }
  jt.jt_qvRelPlacement = gmSafePlacement(jt.jt_qvRelPlacement);
}

// ---- properties

CGenericMotorProperties::CGenericMotorProperties()
    : ep_pjtGenMotor(new (mdTypeOf<CGenericMotorJointTemplate>()) CGenericMotorJointTemplate) {}

CGenericMotorProperties::~CGenericMotorProperties() { DeleteTemplate(ep_pjtGenMotor); }

void CGenericMotorProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  if (ep_pjtGenMotor != nullptr) gmoRepairTemplateStops(*ep_pjtGenMotor, "CGenericMotorProperties");
}

Box3f CGenericMotorProperties::GetEditorBox(void) {
  return Box3f(-gmo_fEditorHalfSize, -gmo_fEditorHalfSize, -gmo_fEditorHalfSize, gmo_fEditorHalfSize,
               gmo_fEditorHalfSize, gmo_fEditorHalfSize);
}

// ---- life

CGenericMotorEntity::~CGenericMotorEntity() { DeleteParts(); }

// Runs from the destructor, from OnDelete and at the start of OnCreate. Each pointer is cleared as
// its object goes, so repeated calls are harmless.
void CGenericMotorEntity::DeleteParts(void) {
  if (en_pjoJoint != nullptr) {
    // The joint's deletion wakes its bodies and unlinks it.
    CGenericMotorJoint *pjo = en_pjoJoint;
    // Cleared before the deletion, so that code reached from it finds no joint rather than a
    // half-deleted one.
    en_pjoJoint = nullptr;
    mdDeleteObject(pjo->mdGetDataType(), pjo);
  }
  // The marker is held by handle, so one that is already gone gives null and is skipped.
  if (CJointRenderable *pre = en_preJoint.Get()) {
    en_preJoint = nullptr;
    pre->DeleteSubtree();
  }
  DeleteTemplate(en_pjtGenMotor);
}

void CGenericMotorEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  static const char strClass[] = "CGenericMotorEntity";
  en_qvPlacement = gmSafePlacement(en_qvPlacement);
  en_qvSrc = gmSafePlacement(en_qvSrc);
  en_qvDst = gmSafePlacement(en_qvDst);
  if (en_pjtGenMotor != nullptr) gmoRepairTemplateStops(*en_pjtGenMotor, strClass);
  for (INDEX i = 0; i < gmo_ctAxes; i++) {
    en_jovNetValues.jov_afForce[i] = gmSafeFloat(en_jovNetValues.jov_afForce[i], 0.0f, strClass, "jov_afForce");
    en_jovNetValues.jov_afVelocity[i] =
        gmSafeFloat(en_jovNetValues.jov_afVelocity[i], 0.0f, strClass, "jov_afVelocity");
    en_jovNetValues.jov_afPosition[i] =
        gmSafeFloat(en_jovNetValues.jov_afPosition[i], 0.0f, strClass, "jov_afPosition");
  }
  // Drops bits that belong to no axis; 0xE1, for example, becomes 0x01.
  en_jovNetValues.jov_ubNoDesiredPos &= gmo_ubAllAxes;
  if (en_pjoJoint == nullptr) return;
  // A saved joint's drive must not feed the solver values that are no numbers.
  KeepStopsFinite(*en_pjoJoint);
  for (INDEX i = 0; i < gmo_ctAxes; i++) {
    CJointLimit &jol = *MotorLimit(*en_pjoJoint, i);
    jol.jol_fFmax = gmSafeFloat(jol.jol_fFmax, 0.0f, strClass, "jol_fFmax");
    jol.jol_fVelocity = gmSafeFloat(jol.jol_fVelocity, 0.0f, strClass, "jol_fVelocity");
    // The fallback is no target at all. Zero would be a real position that the motor would drive
    // towards.
    jol.jol_fDesiredPosition =
        gmSafeFloat(jol.jol_fDesiredPosition, PHY_NO_DESIRED_POSITION, strClass, "jol_fDesiredPosition");
  }
}

// The part names stay; only the entity handles are dropped, so a copy does not pull on the bodies
// of the motor it was copied from.
void CGenericMotorEntity::mdPostCopy(void) {
  SBaseEntity::mdPostCopy();
  en_henSrc = nullptr;
  en_henDst = nullptr;
}

void CGenericMotorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CGenericMotorProperties *pgmp = dynamic_cast<CGenericMotorProperties *>(pep);
  // Made without properties (a client's copy of a placed motor), the motor
  // keeps the joint template it has.
  auto *pjtKept = pgmp == nullptr ? en_pjtGenMotor : nullptr;
  // Taken out of the member so that DeleteParts below does not delete the template that is to be
  // kept; it is put back afterwards.
  if (pgmp == nullptr) en_pjtGenMotor = nullptr;
  // A second set-up builds everything anew.
  DeleteParts();
  if (pgmp != nullptr) {
    en_qvPlacement = gmSafePlacement(pgmp->GetAbsolutePlacement());
    // The entity gets its own duplicate because the properties and the entity each delete their
    // template.
    en_pjtGenMotor = DuplicateTemplate(pgmp->ep_pjtGenMotor);
  } else {
    en_pjtGenMotor = pjtKept;
  }

  CJointRenderable *pre = new (mdTypeOf<CJointRenderable>()) CJointRenderable;
  // The marker gets a further duplicate, separate from the entity's, so neither depends on how
  // long the other lives. It is built even when there is no template.
  pre->jr_pjtJointToRender = DuplicateTemplate(en_pjtGenMotor);
  pre->as_penOwner = this;
  pre->SetAbsolutePlacement(en_qvPlacement);
  pre->Activate();
  en_preJoint = pre;

  // Without a template there is no joint, and the setters and AttachJoint then do nothing.
  if (en_pjtGenMotor == nullptr) return;
  CJoint *pjo = en_pjtGenMotor->CreateJoint();
  en_pjoJoint = dynamic_cast<CGenericMotorJoint *>(pjo);
  // A template can create a joint of another kind. The cast then leaves en_pjoJoint null, and the
  // joint is deleted here, as nothing else refers to it.
  if (en_pjoJoint == nullptr && pjo != nullptr) mdDeleteObject(pjo->mdGetDataType(), pjo);
}

void CGenericMotorEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  if (CGenericMotorProperties *pgmp = dynamic_cast<CGenericMotorProperties *>(pep)) {
    // Cleared first, so an end that the properties no longer name does not keep its former entity.
    en_henSrc = nullptr;
    en_henDst = nullptr;
    if (CEntityProperties *pepSrc = pgmp->ep_hepSrc.Get()) en_henSrc = pepSrc->GetEntity();
    if (CEntityProperties *pepDst = pgmp->ep_hepDst.Get()) en_henDst = pepDst->GetEntity();
    en_idSrcPart = pgmp->ep_idSrcPart;
    en_idDstPart = pgmp->ep_idDstPart;
  }
  // Runs without motor properties too, and then uses the ends the entity already holds.
  AttachJoint();
}

void CGenericMotorEntity::OnDelete(void) {
  // The joint goes before the base class's deletion, while the entity that was passed to Attach as
  // its owner is still whole.
  DeleteParts();
  SBaseEntity::OnDelete();
}

void CGenericMotorEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  AttachJoint();
}

void CGenericMotorEntity::GetEndBodies(CBody *&pboSrc, CBody *&pboDst) {
  pboSrc = PartBody(en_henSrc, en_idSrcPart);
  pboDst = PartBody(en_henDst, en_idDstPart);
  // Two ends that name the same body would join it to itself, so it counts as the source alone. If
  // both are null, nothing changes.
  if (pboDst == pboSrc) pboDst = nullptr;
}

void CGenericMotorEntity::AttachJoint(void) {
  if (en_pjoJoint == nullptr) return;
  CBody *pboSrc, *pboDst;
  GetEndBodies(pboSrc, pboDst);
  // Detaching comes first, so a repeated call starts anew and a motor that has lost both bodies is
  // left free.
  en_pjoJoint->Detach();
  if (pboSrc != nullptr) {
    en_pjoJoint->Attach(this, pboSrc, pboDst, en_qvPlacement);
  } else if (pboDst != nullptr) {
    // With only a destination, its body is passed as the first one and null stands for the world.
    en_pjoJoint->Attach(this, pboDst, nullptr, en_qvPlacement);
  }
}

void CGenericMotorEntity::OrderForIteration(void) {
  // Two motors naming each other end the chain here.
  if (en_bOrdering) return;
  en_bOrdering = TRUE;
  for (CEntity *pen : {en_henSrc.Get(), en_henDst.Get()}) {
    // Ends that are not pending are left alone. With motors A and B naming each other, A calls B,
    // B's call back to A returns at once, B is ordered and then A.
    if (pen != nullptr && pen != this && wldIsPendingForIteration(pen)) pen->OrderForIteration();
  }
  en_bOrdering = FALSE;
  SBaseEntity::OrderForIteration();
}

// ---- network

ENetBehavior CGenericMotorEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }

FLOAT CGenericMotorEntity::GetNetworkPriority(void) const {
  // Stays 0 when no player is found, which is then clamped to 1 and gives the highest priority.
  FLOAT fDistance = 0.0f;
  if (CPlayerPuppetEntity *ppup = GetClosestPlayerPuppet(en_qvPlacement.v, 3e38f, TRUE)) {
    QuatVect qvPlayer;
    ppup->GetPlacement(qvPlayer);
    fDistance = Length(qvPlayer.v - en_qvPlacement.v);
  }
  // A distance that is no number counts as the farthest.
  fDistance = std::isfinite(fDistance) ? std::clamp(fDistance, 1.0f, gmo_fPriorityRange) : gmo_fPriorityRange;
  // A distance of 1 gives 5 × (1.01 - 0.005) = 5.025, 100 gives 2.55, and 200 or more gives 0.05.
  // The 1.01 keeps the result above zero at the far end.
  return gmo_fPriorityScale * (1.01f - fDistance / gmo_fPriorityRange);
}

FLOAT CGenericMotorEntity::GetRelevantDistance(void) const {
  if (en_pjoJoint == nullptr) return 0.0f;
  FLOAT fDistance = 0.0f;
  for (const CBody *pbo : {en_pjoJoint->jo_pboSrc, en_pjoJoint->jo_pboDst}) {
    // A missing body or one without an owner adds nothing, so an unattached joint yields 0.
    if (pbo != nullptr && pbo->as_penOwner != nullptr) {
      fDistance = std::max(fDistance, pbo->as_penOwner->GetRelevantDistance());
    }
  }
  return fDistance;
}

void CGenericMotorEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  if (CODEGUARD_CHECK(en_pjoJoint == nullptr)) return;
  // Read from the joint at each sync, so the setters need not touch the replicated members
  // themselves.
  gmoGetJointValues(*en_pjoJoint, en_jovNetValues);
  en_pjoJoint->GetAnchors(en_qvSrc, en_qvDst);
}

void CGenericMotorEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  if (CODEGUARD_CHECK(en_pjoJoint == nullptr)) return;
  const BOOL bSrcChanged = (en_pjoJoint->jo_pboSrc != nullptr) != (en_henSrc.Get() != nullptr);
  const BOOL bDstChanged = (en_pjoJoint->jo_pboDst != nullptr) != (en_henDst.Get() != nullptr);
  // A placement that is no number attaches nowhere this time.
  if ((bSrcChanged || bDstChanged) && IsFinitePlacement(en_qvPlacement)) AttachJoint();
  en_jovNetValues.jov_ubNoDesiredPos &= gmo_ubAllAxes;
  // Applied after any attaching, so that the received drive state and anchors have the last word
  // over what attaching set up.
  if (AreFiniteValues(en_jovNetValues)) gmoSetJointValues(*en_pjoJoint, en_jovNetValues);
  // The anchors are taken as a pair; if either is not finite, the joint keeps both it has.
  if (IsFinitePlacement(en_qvSrc) && IsFinitePlacement(en_qvDst)) en_pjoJoint->SetAnchors(en_qvSrc, en_qvDst);
}

// ---- script setters

void CGenericMotorEntity::SetForceX(FLOAT fForce) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolXAxisLimit.jol_fFmax = fForce;
  // The setters wake the bodies even when the value is unchanged, because a resting body would not
  // respond to the new drive by itself.
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetForceY(FLOAT fForce) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolYAxisLimit.jol_fFmax = fForce;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetForceZ(FLOAT fForce) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolZAxisLimit.jol_fFmax = fForce;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetVelocityX(FLOAT fVelocity) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolXAxisLimit.jol_fVelocity = fVelocity;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetVelocityY(FLOAT fVelocity) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolYAxisLimit.jol_fVelocity = fVelocity;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetVelocityZ(FLOAT fVelocity) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolZAxisLimit.jol_fVelocity = fVelocity;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetPositionX(FLOAT fPosition) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolXAxisLimit.jol_fDesiredPosition = fPosition;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetPositionY(FLOAT fPosition) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolYAxisLimit.jol_fDesiredPosition = fPosition;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetPositionZ(FLOAT fPosition) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolZAxisLimit.jol_fDesiredPosition = fPosition;
  en_pjoJoint->WakeBodies();
}
// Clearing a target wakes nobody: a resting body may rest on.
void CGenericMotorEntity::SetNoDesiredPosX(void) {
  if (en_pjoJoint != nullptr) en_pjoJoint->jo_jolXAxisLimit.jol_fDesiredPosition = PHY_NO_DESIRED_POSITION;
}
void CGenericMotorEntity::SetNoDesiredPosY(void) {
  if (en_pjoJoint != nullptr) en_pjoJoint->jo_jolYAxisLimit.jol_fDesiredPosition = PHY_NO_DESIRED_POSITION;
}
void CGenericMotorEntity::SetNoDesiredPosZ(void) {
  if (en_pjoJoint != nullptr) en_pjoJoint->jo_jolZAxisLimit.jol_fDesiredPosition = PHY_NO_DESIRED_POSITION;
}
void CGenericMotorEntity::SetTorqueH(FLOAT fTorque) {
  if (en_pjoJoint == nullptr) return;
  // Torque goes into the same field of the limit as force does for the moving axes.
  en_pjoJoint->jo_jolHeadingLimit.jol_fFmax = fTorque;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetTorqueP(FLOAT fTorque) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolPitchLimit.jol_fFmax = fTorque;
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetAngVelocityH(FLOAT fAngVel) {
  if (en_pjoJoint == nullptr) return;
  // Scripts give degrees and the joint works in radians: 180 becomes about 3.1416.
  en_pjoJoint->jo_jolHeadingLimit.SetVelocity(phyJointDegreesToRadians(fAngVel));
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetAngVelocityP(FLOAT fAngVel) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolPitchLimit.SetVelocity(phyJointDegreesToRadians(fAngVel));
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetPositionH(FLOAT fAngle) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolHeadingLimit.SetDesiredPosition(phyJointDegreesToRadians(fAngle));
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetPositionP(FLOAT fAngle) {
  if (en_pjoJoint == nullptr) return;
  en_pjoJoint->jo_jolPitchLimit.SetDesiredPosition(phyJointDegreesToRadians(fAngle));
  en_pjoJoint->WakeBodies();
}
void CGenericMotorEntity::SetNoDesiredPosH(void) {
  // The marker is passed without conversion. It is not an angle, and gmoGetJointValues recognises
  // it by exact comparison.
  if (en_pjoJoint != nullptr) en_pjoJoint->jo_jolHeadingLimit.SetDesiredPosition(PHY_NO_DESIRED_POSITION);
}
void CGenericMotorEntity::SetNoDesiredPosP(void) {
  if (en_pjoJoint != nullptr) en_pjoJoint->jo_jolPitchLimit.SetDesiredPosition(PHY_NO_DESIRED_POSITION);
}

Vector3f CGenericMotorEntity::GetLinearVelocity(void) {
  if (en_pjoJoint == nullptr) return Vector3f(0, 0, 0);
  const CBody *pboSrc = en_pjoJoint->jo_pboSrc;
  const CBody *pboDst = en_pjoJoint->jo_pboDst;
  // A missing body counts as the world at rest.
  const Vector3f vSrc = pboSrc != nullptr ? pboSrc->GetLinearVelocity() : Vector3f(0, 0, 0);
  const Vector3f vDst = pboDst != nullptr ? pboDst->GetLinearVelocity() : Vector3f(0, 0, 0);
  const Quaternion qDst = pboDst != nullptr ? pboDst->GetAbsolutePlacement().q : Quaternion::Identity();
  // Turns the joint's frame, stored relative to the destination, into world space. Without a
  // destination body the stored rotation is used as it is.
  const Quaternion qFrame = qDst * en_pjoJoint->jo_qvPosInDst.q;
  // For a unit quaternion the conjugate is the inverse, so the world-space difference is brought
  // into the frame. With a frame turned 180 degrees about Y, a difference of (1, 0, 0) reads as
  // (-1, 0, 0).
  return qFrame.Conjugate().Rotate(vDst - vSrc);
}
