// The hovercraft's life, the answers of its queries, lying on its back, and
// the reflection of the hovercraft classes.
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetParams.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Network/NetworkState.h"
#include <cmath>

// Keeps track of whether a hovercraft lies on its back and makes the server's and the clients'
// views of it agree. Every step derives a local flag from the placement; off the client the net
// flag follows it, and turning over throws the riders out. A client compares the received net flag
// with its local one and rolls its copy over when they differ. The rest resets and repairs the
// state the control law uses, hands the parameters to the shared vehicle code as tuning, and
// declares the classes to reflection.
CDataType *CHovercraftPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CHovercraftPuppetEntity>(); }
CDataType *CHovercraftCharacterEntity::mdGetDataType(void) const { return mdTypeOf<CHovercraftCharacterEntity>(); }
CDataType *CHovercraftPuppetProperties::mdGetDataType(void) const { return mdTypeOf<CHovercraftPuppetProperties>(); }
CDataType *CHovercraftCharacterProperties::mdGetDataType(void) const {
  return mdTypeOf<CHovercraftCharacterProperties>();
}

namespace {

// Half a turn about the z axis: turns a craft over onto its other side.
constexpr Quaternion HOVERCRAFT_HALF_TURN_Z(0, 0, 1, 0);

}  // namespace

Vector3f hovUpAxisOf(const Quaternion &q) {
  const FLOAT fLength2 = Dot(q, q);
  // The negated comparison also catches NaN, which a plain "<= 0" would let through. A broken
  // rotation thus counts as upright and throws nobody out.
  if (!(fLength2 > 0.0f) || !std::isfinite(fLength2)) return Vector3f(0, 1, 0);
  return Normalize(q).Rotate(Vector3f(0, 1, 0));
}

void CHovercraftPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CHovercraftPuppetEntity::mdPostRead()";
  for (FLOAT *pf : {&en_vVelocityLast.x, &en_vVelocityLast.y, &en_vVelocityLast.z}) {
    rvcFixFloat(*pf, 0.0f, strOwner, "en_vVelocityLast");
  }
  rvcFixFloat(en_fLastError, 0.0f, strOwner, "en_fLastError");
  CVehiclePuppetEntity::mdPostRead();
}

void CHovercraftPuppetEntity::OnCreate(CEntityProperties *pep) {
  CVehiclePuppetEntity::OnCreate(pep);
  // Done after the base creation, so a weapon set there is cleared too. Without a shooter of this
  // class nothing happens.
  if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(en_henShooter.Get())) {
    pshe->en_idDamageInflictorWeapon = IDENT();
  }
}

void CHovercraftPuppetEntity::ResetState(void) {
  CVehiclePuppetEntity::ResetState();
  en_vVelocityLast = Vector3f(0, 0, 0);
  // A hundred seconds before time zero, so the minimum jumping period has normally run out already
  // and a fresh craft can jump at once.
  en_tmLastJump = Time{-100 * TIM_ONESECOND};
  en_fLastError = 0.0f;
  en_bTouchedFloorOnce = TRUE;
}

void CHovercraftPuppetEntity::CheckUpsideDown(void) {
  // Read before the flag is rewritten below; the old value is what tells turning over from lying
  // there.
  const BOOL bWasUpsideDown = (en_plfLocalFlags & PLF_UPSIDEDOWN) != 0;
  // A craft tilted 100 degrees has an up y of about -0.17 and counts as upside down; one exactly
  // on its side, at 0, still counts as upright.
  const BOOL bUpsideDown = hovUpAxisOf(GetPlacement().q).y < 0.0f;
  if (bUpsideDown) en_plfLocalFlags |= PLF_UPSIDEDOWN;
  else en_plfLocalFlags &= ~(ULONG)PLF_UPSIDEDOWN;
  // A client must leave the net flag as received, because ApplyReceivedState compares it with the
  // local one.
  if (netIsClient()) return;
  if (bUpsideDown) en_pnfNetFlags |= PNF_UPSIDEDOWN;
  else en_pnfNetFlags &= ~(ULONG)PNF_UPSIDEDOWN;
  // Once as it turns over, not at every step it lies there.
  if (bUpsideDown && !bWasUpsideDown) FallOutAllRidersFromRide();
}

void CHovercraftPuppetEntity::OnStep(void) {
  CheckUpsideDown();
  CVehiclePuppetEntity::OnStep();
}

void CHovercraftPuppetEntity::ApplyReceivedState(INDEX iArgument) {
  const BOOL bServerUpsideDown = (en_pnfNetFlags & PNF_UPSIDEDOWN) != 0;
  const BOOL bUpsideDownHere = (en_plfLocalFlags & PLF_UPSIDEDOWN) != 0;
  if (netIsClient() && bServerUpsideDown != bUpsideDownHere) {
    const QuatVect qv = GetPlacement();
    // Multiplied on the right, the half turn is about the craft's own z axis, which runs front to
    // back. Position and front stay, while the up axis is exactly negated, so the roll works in
    // both directions: an up y of -0.17 becomes 0.17.
    SetPlacement(qv * QuatVect(HOVERCRAFT_HALF_TURN_Z, Vector3f(0, 0, 0)));
    // Spin left from before the flip could roll the craft straight back.
    if (en_pbo != nullptr) en_pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    // Updated here as well, so another state received before the next step doesn't turn the craft
    // over a second time.
    if (bServerUpsideDown) en_plfLocalFlags |= PLF_UPSIDEDOWN;
    else en_plfLocalFlags &= ~(ULONG)PLF_UPSIDEDOWN;
  }
  CVehiclePuppetEntity::ApplyReceivedState(iArgument);
}

const CHovercraftPuppetParams *CHovercraftPuppetEntity::PeekHovercraftParams(void) {
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  // The class is checked through reflection because the cast below checks nothing itself.
  if (ppp == nullptr || !mdIsDerivedFrom(ppp->mdGetDataType(), mdTypeOf<CHovercraftPuppetParams>())) return nullptr;
  return static_cast<const CHovercraftPuppetParams *>(ppp);
}

SVehicleTuning CHovercraftPuppetEntity::ReadTuning(const CPuppetParams &ppp) {
  // Unchecked cast: the caller must pass parameters of the hovercraft class.
  const CHovercraftPuppetParams &hpp = static_cast<const CHovercraftPuppetParams &>(ppp);
  SVehicleTuning vt;
  vt.vt_fMaxSpeed = hpp.hpp_fMaxVelForward;
  vt.vt_fAcceleration = hpp.hpp_fFrontAcceleration;
  vt.vt_fDeceleration = hpp.hpp_fFrontDecceleration;
  vt.vt_bSlowsDownWhenTurning = TRUE;
  return vt;
}

SVehicleTuning CHovercraftPuppetEntity::GetFallbackTuning(void) {
  SVehicleTuning vt;
  // Only the speed is set; the other values keep the defaults of SVehicleTuning.
  vt.vt_fMaxSpeed = 0.0f;
  return vt;
}

namespace {

constexpr SDeclMember _admHovercraftPuppet[] = {
  MD_MEMBER(CHovercraftPuppetEntity, en_vVelocityLast, "Vector3f"),
  MD_MEMBER(CHovercraftPuppetEntity, en_tmLastJump, "Time"),
  MD_MEMBER(CHovercraftPuppetEntity, en_fLastError, "FLOAT"),
};
// The two character classes add no members of their own, and each record's base is given by name,
// so renaming a class means changing these strings too.
constexpr SDeclRecord _adrHovercraftPuppet[] = {
  mdStruct<CHovercraftPuppetEntity>("CHovercraftPuppetEntity").Base("CVehiclePuppetEntity")
    .Members(_admHovercraftPuppet),
  mdStruct<CHovercraftCharacterEntity>("CHovercraftCharacterEntity").Base("CHovercraftPuppetEntity")
    .Display("Hovercraft character"),
  mdStruct<CHovercraftPuppetProperties>("CHovercraftPuppetProperties").Base("CPuppetProperties"),
  mdStruct<CHovercraftCharacterProperties>("CHovercraftCharacterProperties").Base("CHovercraftPuppetProperties")
    .Display("Hovercraft character"),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/HovercraftPuppet", _adrHovercraftPuppet);
