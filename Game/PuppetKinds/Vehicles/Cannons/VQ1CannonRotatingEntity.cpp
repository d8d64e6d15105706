// The rotating cannon's life, its step and its reflection.
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonRotatingEntity.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonProperties.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonShared.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {

constexpr FLOAT CANNON_REST = 0.5f;  // seconds at a sweep's end and after a shot
// Marks a sweep that has no start time yet. OnStep compares for equality with it first, so nothing
// depends on how it orders against real times.
constexpr Time CANNON_NO_TIME{-1};

// Each matrix picks one component of the adjuster's angle vector: the first passes x, the heading,
// to "GunLR", the second passes y, the pitch, to "GunUD". OnCreate passes the number of entries as
// a literal 2, which must follow any change here.
constexpr SCannonBone _acbRotatingBones[] = {
  {"GunLR", Matrix33f(1, 0, 0, 0, 0, 0, 0, 0, 0)},
  {"GunUD", Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0)},
};

}  // namespace

// After OnDelete the pointer is already null and this call does nothing; it matters for a cannon
// destroyed without that step.
CVQ1CannonRotatingEntity::~CVQ1CannonRotatingEntity() { vq1FreeCannonAdjuster(this, en_psaSpineAdjuster); }

CDataType *CVQ1CannonRotatingEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1CannonRotatingEntity>(); }

// The entity keeps its angles in radians, so the fallbacks are converted here, unlike those of the
// placed record.
void CVQ1CannonRotatingEntity::mdPostRead(void) {
  static const char strOwner[] = "CVQ1CannonRotatingEntity::mdPostRead()";
  rvcFixFloat(en_fFiringRangeClose, 50.0f, strOwner, "en_fFiringRangeClose");
  rvcFixFloat(en_fFiringRangeFar, 150.0f, strOwner, "en_fFiringRangeFar");
  rvcFixFloat(en_fWaitAfterFire, 3.0f, strOwner, "en_fWaitAfterFire");
  rvcFixFloat(en_fMaxPitch, vq1CannonRadians(20.0f), strOwner, "en_fMaxPitch");
  rvcFixFloat(en_fViewAngle, vq1CannonRadians(2.5f), strOwner, "en_fViewAngle");
  rvcFixFloat(en_fScanAngle, vq1CannonRadians(60.0f), strOwner, "en_fScanAngle");
  rvcFixFloat(en_fRotationSpeed, vq1CannonRadians(20.0f), strOwner, "en_fRotationSpeed");
  rvcFixFloat(en_fCurrentHeading, 0.0f, strOwner, "en_fCurrentHeading");
  rvcFixFloat(en_fCurrentPitch, 0.0f, strOwner, "en_fCurrentPitch");
  // Falls back to the sweep speed, so en_fRotationSpeed has to be repaired before this line.
  rvcFixFloat(en_fHeadingAngularVelocity, en_fRotationSpeed, strOwner, "en_fHeadingAngularVelocity");
  rvcFixFloat(en_fPitchAngularVelocity, 0.0f, strOwner, "en_fPitchAngularVelocity");
  rvcFixFloat(en_fDesiredPitch, 0.0f, strOwner, "en_fDesiredPitch");
  for (FLOAT *pf : {&en_vTarget.x, &en_vTarget.y, &en_vTarget.z}) rvcFixFloat(*pf, 0.0f, strOwner, "en_vTarget");
  CPuppetEntity::mdPostRead();
}

void CVQ1CannonRotatingEntity::OnCreate(CEntityProperties *pep) {
  CPuppetEntity::OnCreate(pep);
  // A record of another type leaves the member defaults in force and sets no health here.
  if (CVQ1CannonRotatingProperties *pcp = dynamic_cast<CVQ1CannonRotatingProperties *>(pep)) {
    en_fFiringRangeClose = pcp->ep_fFiringRangeClose;
    en_fFiringRangeFar = pcp->ep_fFiringRangeFar;
    en_fWaitAfterFire = pcp->ep_fWaitAfterFire;
    en_bActive = pcp->ep_bActive;
    en_fMaxPitch = vq1CannonRadians(pcp->ep_fMaxPitch);
    en_fViewAngle = vq1CannonRadians(pcp->ep_fViewAngle);
    en_fScanAngle = vq1CannonRadians(pcp->ep_fScanAngle);
    en_fRotationSpeed = vq1CannonRadians(pcp->ep_fRotationSpeed);
    SetHealth(vq1CannonHealth(pcp->ep_fHealth));
  }
  // A second creation replaces the adjuster.
  vq1FreeCannonAdjuster(this, en_psaSpineAdjuster);
  en_psaSpineAdjuster = vq1NewCannonAdjuster(this, _acbRotatingBones, 2);
  vq1DisableCannonBrain(this);
  // The positive sign makes the first sweep go towards the positive end. This has to follow the
  // copy of en_fRotationSpeed from the record.
  en_fHeadingAngularVelocity = en_fRotationSpeed;
  en_fCurrentHeading = 0.0f;
  en_fCurrentPitch = 0.0f;
  en_fPitchAngularVelocity = 0.0f;
  en_fDesiredPitch = 0.0f;
  // Zero times have already passed, so sweeping and aiming are both allowed from the first step.
  en_tmNextFire = Time{0};
  en_tmScaningStart = Time{0};
}

void CVQ1CannonRotatingEntity::OnBoot(void) {
  CPuppetEntity::OnBoot();
  vq1DisableCannonBrain(this);
}

void CVQ1CannonRotatingEntity::OnDelete(void) {
  // Freed before the puppet's own deletion, so that unhooking it from the model does not depend on
  // what that deletion leaves behind.
  vq1FreeCannonAdjuster(this, en_psaSpineAdjuster);
  CPuppetEntity::OnDelete();
}

// en_bActive goes in by reference and is switched by the shared handler. Other events return 0 and
// are not passed on to the puppet's handler.
INDEX CVQ1CannonRotatingEntity::HandleEvent(const CEntityEvent &ee) {
  return vq1HandleCannonEvent(this, en_bActive, ee);
}

IDENT CVQ1CannonRotatingEntity::GetCurrentBlastAttachment(void) { return IDENT(VQ1_CANNON_BARREL); }

// The order matters: first decide whether the barrel sweeps, then sweep or aim, then move the
// pitch, then pose the bones and match the physics to them. A barrel aimed in this step therefore
// starts to rise in the same step.
void CVQ1CannonRotatingEntity::OnStep(void) {
  // This return comes before any pose update, so the barrel keeps its last angles. An activation
  // event starts the stepping again.
  if (!en_bActive || !TestFlag16()) {
    vq1HaltCannon(this);
    StopStepping();
    return;
  }
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fDt = prjGetTimeStep();
  // Clients show the sweep the server replicates.
  if (netHasAuthority()) en_bScanning = en_tmScaningStart != CANNON_NO_TIME && tmNow >= en_tmScaningStart;
  if (en_bScanning) {
    // Players are looked for only while sweeping and after the wait. With the default 3 s, a shot
    // at 10 s lets the sweep go on at 10.5 s, but no player is aimed at before 13 s.
    CPlayerPuppetEntity *penTarget = tmNow >= en_tmNextFire ? FindTarget() : nullptr;
    if (penTarget != nullptr) {
      AimAt(penTarget);
    } else {
      StepSweep(fDt);
    }
  }
  // Runs whether or not the barrel sweeps and does nothing while the pitch speed is 0. Reaching
  // the pitch is what fires the shot and ends the pause that AimAt began. The barrel stays raised
  // afterwards, until the next aiming.
  if (vq1StepCannonPitch(en_fCurrentPitch, en_fPitchAngularVelocity, en_fDesiredPitch, fDt)) {
    en_tmScaningStart = tmNow + simSecondsToTime(CANNON_REST);
    Fire();
  }
  if (en_psaSpineAdjuster != nullptr) {
    // Heading in x and pitch in y, as the matrices of _acbRotatingBones expect. It must be set
    // before the physics is matched to the pose.
    en_psaSpineAdjuster->sa_vAdjustAngle = Vector3f(en_fCurrentHeading, en_fCurrentPitch, 0.0f);
  }
  phyMatchPhysicsToAnim(en_pmch);
}

// With a 60 degree scan at 20 degrees a second, a step that takes the heading to 30.8 is set back
// to 30. The 0.8 overshoot took 0.04 s, so the rest is 0.46 s.
void CVQ1CannonRotatingEntity::StepSweep(FLOAT fDt) {
  en_fCurrentHeading += en_fHeadingAngularVelocity * fDt;
  // The scan angle is the full width, so the heading stays within half of it on either side.
  const FLOAT fHalf = en_fScanAngle * 0.5f;
  FLOAT fOvershoot;
  if (en_fCurrentHeading >= fHalf) {
    fOvershoot = en_fCurrentHeading - fHalf;
    en_fCurrentHeading = fHalf;
    en_fHeadingAngularVelocity = -en_fRotationSpeed;
  } else if (en_fCurrentHeading <= -fHalf) {
    fOvershoot = -en_fCurrentHeading - fHalf;
    en_fCurrentHeading = -fHalf;
    en_fHeadingAngularVelocity = en_fRotationSpeed;
  } else {
    return;
  }
  // The rest is shortened by the time the barrel spent past the end; a
  // barrel that does not turn rests the whole half second.
  const FLOAT fRest = en_fRotationSpeed != 0.0f ? CANNON_REST - fOvershoot / en_fRotationSpeed : CANNON_REST;
  // The division can overflow for a tiny speed; the plain rest then keeps a non-finite value out
  // of the time.
  en_tmScaningStart = prjGetCurrentTime() + simSecondsToTime(std::isfinite(fRest) ? fRest : CANNON_REST);
}

// The lowest slot wins, even when a player in a later slot is nearer.
CPlayerPuppetEntity *CVQ1CannonRotatingEntity::FindTarget(void) {
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = vq1CannonPreyInSlot(iSlot);
    if (ppup != nullptr && CanSeeTarget(ppup)) return ppup;
  }
  return nullptr;
}

BOOL CVQ1CannonRotatingEntity::CanSeeTarget(CPuppetEntity *penPlayer) {
  // The sum may leave the range of one turn; vq1CannonSees wraps the difference. The barrel's
  // pitch plays no part in seeing.
  const FLOAT fBarrelHeading = mthQuaternionToAngles(GetPlacement().q).x + en_fCurrentHeading;
  return vq1CannonSees(this, penPlayer, fBarrelHeading, en_fFiringRangeFar, en_fViewAngle);
}

// Nothing is changed until the pitch is known to be finite. The point is stored once and not
// updated, so a player who moves while the barrel rises is shot at where he was. From level to 20
// degrees takes about 0.44 s at 45 degrees a second.
void CVQ1CannonRotatingEntity::AimAt(CPuppetEntity *penPlayer) {
  if (penPlayer == nullptr) return;
  const Vector3f vTarget = penPlayer->GetTargetPoint(1);
  const FLOAT fPitch = vq1CannonLobPitch(vTarget - GetPlacement().v, en_fFiringRangeClose, en_fFiringRangeFar,
                                         en_fMaxPitch);
  // A barrel sent towards no number would turn for ever.
  if (!std::isfinite(fPitch)) return;
  en_vTarget = vTarget;
  en_fDesiredPitch = fPitch;
  en_fPitchAngularVelocity = vq1CannonPitchSpeed(fPitch, en_fCurrentPitch);
  // Holds the sweep until the shot, when OnStep sets a real start time.
  en_tmScaningStart = CANNON_NO_TIME;
}

// The pitch has just been set to exactly the desired one by vq1StepCannonPitch.
void CVQ1CannonRotatingEntity::Fire(void) {
  vq1FireCannonball(this, en_vTarget, en_fCurrentPitch);
  en_tmNextFire = prjGetCurrentTime() + simSecondsToTime(en_fWaitAfterFire);
}

namespace {

// Members that peers keep equal carry this hint.
constexpr SDeclHint _adhCannonRotatingSync[] = {{"sync", ""}};

#define CRM(Member, strType) MD_MEMBER(CVQ1CannonRotatingEntity, Member, strType)
// The barrel's angles, speeds and the scanning flag carry the sync hint; the times and the target
// do not. A client thus follows en_bScanning and does not work it out from en_tmScaningStart.
constexpr SDeclMember _admCannonRotating[] = {
  // Made again at creation: never saved or copied.
  CRM(en_psaSpineAdjuster, mdByIndex(0)).Alias("100").Flags(MDF_NOTSAVEDORCOPIED),
  CRM(en_fFiringRangeClose, "FLOAT").Alias("2"),
  CRM(en_fFiringRangeFar, "FLOAT").Alias("3"),
  CRM(en_fWaitAfterFire, "FLOAT").Alias("4"),
  CRM(en_fMaxPitch, "FLOAT").Alias("6").Hints(_adhCannonRotatingSync),
  CRM(en_fViewAngle, "FLOAT").Alias("7").Hints(_adhCannonRotatingSync),
  CRM(en_fScanAngle, "FLOAT").Alias("8").Hints(_adhCannonRotatingSync),
  CRM(en_fRotationSpeed, "FLOAT").Alias("9").Hints(_adhCannonRotatingSync),
  CRM(en_bActive, "BOOL").Alias("10").Hints(_adhCannonRotatingSync),
  CRM(en_fCurrentHeading, "FLOAT").Alias("11").Hints(_adhCannonRotatingSync),
  CRM(en_fCurrentPitch, "FLOAT").Alias("12").Hints(_adhCannonRotatingSync),
  CRM(en_fHeadingAngularVelocity, "FLOAT").Alias("13").Hints(_adhCannonRotatingSync),
  CRM(en_tmScaningStart, "Time").Alias("14"),
  CRM(en_fPitchAngularVelocity, "FLOAT").Alias("15").Hints(_adhCannonRotatingSync),
  CRM(en_fDesiredPitch, "FLOAT").Alias("16").Hints(_adhCannonRotatingSync),
  CRM(en_vTarget, "Vector3f").Alias("17"),
  CRM(en_tmNextFire, "Time").Alias("18"),
  CRM(en_bScanning, "BOOL").Alias("19").Hints(_adhCannonRotatingSync),
};
#undef CRM

// The pointer type has to stay the first entry, because en_psaSpineAdjuster refers to its type by
// index 0.
constexpr SDeclRecord _adrCannonRotating[] = {
  mdPointerType(0, "CSpineAdjuster*", "CSpineAdjuster"),
  mdStruct<CVQ1CannonRotatingEntity>("CVQ1CannonRotatingEntity").Base("CPuppetEntity")
    .Display("VQ1 cannon rotating").Members(_admCannonRotating),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonRotating", _adrCannonRotating);
