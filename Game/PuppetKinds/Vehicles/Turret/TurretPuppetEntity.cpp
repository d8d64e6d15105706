// The turret's life, its parent and the answers of its queries, and the
// reflection of the turret classes.
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetParams.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Properties/EntityProperties.h"

CDataType *CTurretPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CTurretPuppetEntity>(); }
CDataType *CTurretCharacterEntity::mdGetDataType(void) const { return mdTypeOf<CTurretCharacterEntity>(); }
CDataType *CTurretPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CTurretPuppetProperties>(); }
CDataType *CTurretCharacterProperties::mdGetDataType(void) const {
  return mdTypeOf<CTurretCharacterProperties>();
}

// The stops read here hold only until an aiming step finds a gun joint and copies that joint's own
// stops over them.
void CTurretPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CTurretPuppetEntity::mdPostRead()";
  rvcFixFloat(tpe_fUpJointLimitEul, 0.0f, strOwner, "tpe_fUpJointLimitEul");
  rvcFixFloat(tpe_fDnJointLimitEul, 0.0f, strOwner, "tpe_fDnJointLimitEul");
  CVehiclePuppetEntity::mdPostRead();
}

void CTurretPuppetEntity::OnCreate(CEntityProperties *pep) {
  CVehiclePuppetEntity::OnCreate(pep);
  if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(en_henShooter.Get())) {
    pshe->en_idDamageInflictorWeapon = IDENT();
  }
}

// The parent is stored before the base call, so a mechanism built during that call would already
// find it and be mounted by SetCurrentMechanism. Null properties, or parent properties without a
// CBaseEntity, leave the earlier tpe_henParent in place.
void CTurretPuppetEntity::OnUpdateProperties(CEntityProperties *pep) {
  if (pep != nullptr) {
    tpe_qvRelToParent = pep->GetAbsolutePlacement();
    CEntityProperties *pepParent = pep->ep_pepParent;
    if (CBaseEntity *penParent = pepParent != nullptr ? dynamic_cast<CBaseEntity *>(pepParent->GetEntity()) : nullptr) {
      tpe_henParent = penParent;
    }
  }
  CVehiclePuppetEntity::OnUpdateProperties(pep);
}

void CTurretPuppetEntity::OrderForIteration(void) {
  // A parent that is, through others, mounted on this turret ends the chain
  // here instead of ordering in circles.
  if (tpe_bOrdering) return;
  // Take turret A mounted on B and B on A: A sets its flag and asks B, B sets its own and asks A,
  // which returns at once. B is then ordered, and A after it. The flag has to be cleared again
  // below, or later orderings would leave this turret out.
  tpe_bOrdering = TRUE;
  CBaseEntity *penParent = tpe_henParent.Get();
  if (penParent != nullptr && penParent != this) penParent->OrderForIteration();
  tpe_bOrdering = FALSE;
  CVehiclePuppetEntity::OrderForIteration();
}

void CTurretPuppetEntity::OnBoot(void) {
  CVehiclePuppetEntity::OnBoot();
  SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), mthQuaternionToAngles(en_qvOriginalPlacement.q));
}

// LerpWithParams starts a sound only when the turning state changes, so with en_bLastRotating
// cleared a gun that is turning at the next step starts its moving sound again.
void CTurretPuppetEntity::ResetState(void) {
  CVehiclePuppetEntity::ResetState();
  tpe_fUpJointLimitEul = 0.0f;
  tpe_fDnJointLimitEul = 0.0f;
  en_bLastRotating = FALSE;
}

// The mount lives in the mechanism's root joint, so a newly built mechanism has to be attached
// again. A failed build attaches nothing and its result goes back to the caller.
BOOL CTurretPuppetEntity::SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) {
  const BOOL bBuilt = CVehiclePuppetEntity::SetCurrentMechanism(idMechanism, idCategory, ulFlags);
  if (bBuilt && tpe_henParent.Get() != nullptr) AttachToParent();
  return bBuilt;
}

void CTurretPuppetEntity::SetParent(const Handle<CEntity> &henParent) {
  tpe_henParent = dynamic_cast<CBaseEntity *>(henParent.Get());
  AttachToParent();
}

// The checks come before the first change, so an attempt that fails leaves the root joint and the
// stored parent mechanism as they were.
void CTurretPuppetEntity::AttachToParent(void) {
  CBaseEntity *penParent = tpe_henParent.Get();
  // A turret cannot carry itself.
  if (penParent == nullptr || penParent == this) return;
  CMechanismPart *pmpRoot = en_pmch != nullptr && en_pmch->GetPartCount() > 0 ? &en_pmch->mch_aptMechanismParts[0]
                                                                              : nullptr;
  if (pmpRoot == nullptr || pmpRoot->mp_pjoJoint == nullptr) {
    conError("Cannot attach turret (%1), only turrets with valid mechanism and joint in root part can be attached "
             "to a parent entity.\n",
             en_ulEntityID);
    return;
  }
  CMechanism *pmchParent = penParent->GetMechanism();
  // A mechanism without parts has nothing to carry the turret on.
  if (pmchParent == nullptr || pmchParent->GetPartCount() == 0) {
    conError("Cannot attach turret (%1) to parent (%2), parent doesn't provide a mechanism.\n", en_ulEntityID,
             penParent->en_ulEntityID);
    return;
  }
  // Already hung from this mechanism: a repeated call neither measures the anchor again nor
  // re-attaches the joint.
  if (en_pmch->mch_hmchParentMechanism.Get() == pmchParent) return;
  // No part named: the parent's root part carries the turret.
  CMechanismPart &mpParent = pmchParent->mch_aptMechanismParts[0];
  // A part without a body of its own may still have a hull that belongs to one; that body then
  // carries the turret.
  CBody *pboParent = mpParent.mp_pboBody;
  if (pboParent == nullptr && mpParent.mp_phuHull != nullptr) pboParent = mpParent.mp_phuHull->GetBody();
  en_pmch->mch_hmchParentMechanism = pmchParent;
  // The root joint keeps the turret where it stands now against the parent.
  QuatVect qvInSrc, qvInDst;
  pmpRoot->mp_pjoJoint->GetAnchors(qvInSrc, qvInDst);
  // The joint's anchor is relative to the root body, while Attach is given it in the world. An
  // unrotated body at (10, 0, 0) with an anchor at (0, 1, 0) gives (10, 1, 0).
  const QuatVect qvAnchor =
    pmpRoot->mp_pboBody != nullptr ? pmpRoot->mp_pboBody->GetAbsolutePlacement() * qvInSrc : qvInSrc;
  pmpRoot->mp_pjoJoint->Attach(this, pmpRoot->mp_pboBody, pboParent, qvAnchor);
  // Sleeping bodies are left out of the simulation, so both sides are woken for the new joint to
  // act on them.
  for (CMechanism *pmch : {pmchParent, en_pmch}) {
    for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
      if (CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->WakeUp();
    }
  }
}

// The cast relies on GetVehicleParams having checked the class. Only the look speed is filled, 180
// degrees per second becoming about 3.14 radians per second; the other values keep the defaults of
// SVehicleTuning.
SVehicleTuning CTurretPuppetEntity::ReadTuning(const CPuppetParams &ppp) {
  const CTurretPuppetParams &tpp = static_cast<const CTurretPuppetParams &>(ppp);
  SVehicleTuning vt;
  vt.vt_fLookRotationSpeed = tpp.tpp_fRotationSpeed * (MTH_PI / 180.0f);
  return vt;
}

CBody *CTurretPuppetEntity::GetPartBody(const IDENT &idPart) const {
  if (en_pmch == nullptr) return nullptr;
  const INDEX iPart = en_pmch->GetPartIndex(idPart);
  return iPart >= 0 ? en_pmch->mch_aptMechanismParts[iPart].mp_pboBody : nullptr;
}

Vector3f CTurretPuppetEntity::GetGunFrontDir(void) {
  CBody *pboGun = GetPartBody(IDENT("Gun"));
  // Of the two hinged parts, GunUD shows the whole aim: it pitches on its own hinge and is carried
  // round by GunLR.
  if (pboGun == nullptr) pboGun = GetPartBody(IDENT("GunUD"));
  if (pboGun == nullptr) return GetFrontDir();
  return -pboGun->GetAbsolutePlacement().q.Rotate(Vector3f(0, 0, 1));
}

Vector3f CTurretPuppetEntity::GetLookDirEul(void) { return mthDirectionToAngles(GetGunFrontDir()); }

// Only the wish changes here; the gun turns toward it in the following aiming steps, at its joint
// speed.
void CTurretPuppetEntity::SetHeading(FLOAT fHeading) { en_vDesiredLookDirEul = Vector3f(fHeading, 0.0f, 0.0f); }

namespace {

constexpr SDeclHint _adhTurretSync[] = {{"sync", ""}};
constexpr SDeclArgument _adaTurretParent[] = {{mdByIndex(0), "henParent"}};
constexpr SDeclMember _admTurretPuppet[] = {
  MD_MEMBER(CTurretPuppetEntity, tpe_fUpJointLimitEul, "FLOAT").Alias("1"),
  MD_MEMBER(CTurretPuppetEntity, tpe_fDnJointLimitEul, "FLOAT").Alias("2"),
  MD_MEMBER(CTurretPuppetEntity, tpe_henParent, mdByIndex(1)).Alias("3").Hints(_adhTurretSync),
  MD_MEMBER(CTurretPuppetEntity, tpe_qvRelToParent, "QuatVect").Alias("4").Hints(_adhTurretSync),
  MD_MEMBER(CTurretPuppetEntity, en_bLastRotating, "BOOL"),
};
// Level scripts mount a turret on an entity.
constexpr SDeclTypeLink _adtlTurretMethods[] = {mdByIndex(2)};
// The numbers 0, 1 and 2 given to these records are the ones mdByIndex names in the arrays above:
// 0 types the argument of SetParent, 1 types tpe_henParent, and 2 puts SetParent into the method
// list. A number changed here has to change there too.
constexpr SDeclRecord _adrTurretPuppet[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CBaseEntity>", "CBaseEntity"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 2, CTurretPuppetEntity, SetParent, "void", _adaTurretParent),
  mdStruct<CTurretPuppetEntity>("CTurretPuppetEntity").Base("CVehiclePuppetEntity").Display("Turret puppet")
    .Members(_admTurretPuppet).Methods(_adtlTurretMethods),
  mdStruct<CTurretCharacterEntity>("CTurretCharacterEntity").Base("CTurretPuppetEntity").Display("Turret character"),
  mdStruct<CTurretPuppetProperties>("CTurretPuppetProperties").Base("CPuppetProperties"),
  mdStruct<CTurretCharacterProperties>("CTurretCharacterProperties").Base("CTurretPuppetProperties")
    .Display("Turret character"),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/TurretPuppet", _adrTurretPuppet);
