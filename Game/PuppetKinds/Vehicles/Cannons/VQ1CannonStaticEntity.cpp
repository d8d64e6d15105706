// The static cannon's life, its step and its reflection.
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonStaticEntity.h"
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
#include <cmath>

namespace {

// Runs a cannon that turns only its barrel's elevation and lobs balls at players in front of it.
// Creation fills the settings from the placed record and hangs an adjuster on the model; deletion
// takes it off again. While active, each step looks for a target once a shot is due, stores the
// target point, wanted pitch and turning speed, moves the barrel, and fires on arrival. Firing
// sets the time of the next shot, which closes the loop. The pitch fields carry this state from
// step to step, and events switch the stepping on and off.
constexpr SCannonBone _acbStaticBones[] = {
  {"Cannon", Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0)},
};

}  // namespace

// Covers a cannon destroyed without OnDelete. The helper leaves the pointer null, so running after
// OnDelete frees nothing twice.
CVQ1CannonStaticEntity::~CVQ1CannonStaticEntity() { vq1FreeCannonAdjuster(this, en_psaSpineAdjuster); }

CDataType *CVQ1CannonStaticEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1CannonStaticEntity>(); }

void CVQ1CannonStaticEntity::mdPostRead(void) {
  static const char strOwner[] = "CVQ1CannonStaticEntity::mdPostRead()";
  rvcFixFloat(en_fFiringRangeClose, 50.0f, strOwner, "en_fFiringRangeClose");
  rvcFixFloat(en_fFiringRangeFar, 150.0f, strOwner, "en_fFiringRangeFar");
  rvcFixFloat(en_fShootingPeriod, 5.0f, strOwner, "en_fShootingPeriod");
  rvcFixFloat(en_fMaxPitch, vq1CannonRadians(20.0f), strOwner, "en_fMaxPitch");
  rvcFixFloat(en_fViewAngle, vq1CannonRadians(2.5f), strOwner, "en_fViewAngle");
  rvcFixFloat(en_fCurrentPitch, 0.0f, strOwner, "en_fCurrentPitch");
  rvcFixFloat(en_fPitchAngularVelocity, 0.0f, strOwner, "en_fPitchAngularVelocity");
  rvcFixFloat(en_fDesiredPitch, 0.0f, strOwner, "en_fDesiredPitch");
  // Each coordinate is checked by itself, so a bad y becomes 0 while x and z stay as saved.
  for (FLOAT *pf : {&en_vTarget.x, &en_vTarget.y, &en_vTarget.z}) rvcFixFloat(*pf, 0.0f, strOwner, "en_vTarget");
  CPuppetEntity::mdPostRead();
}

void CVQ1CannonStaticEntity::OnCreate(CEntityProperties *pep) {
  CPuppetEntity::OnCreate(pep);
  // With no properties, or properties of another class, the cast gives null and the fields keep
  // the values they had.
  if (CVQ1CannonStaticProperties *pcp = dynamic_cast<CVQ1CannonStaticProperties *>(pep)) {
    en_fFiringRangeClose = pcp->ep_fFiringRangeClose;
    en_fFiringRangeFar = pcp->ep_fFiringRangeFar;
    en_fShootingPeriod = pcp->ep_fShootingPeriod;
    en_bActive = pcp->ep_bActive;
    // The record holds degrees while all the aiming works in radians: 20 becomes about 0.349.
    en_fMaxPitch = vq1CannonRadians(pcp->ep_fMaxPitch);
    en_fViewAngle = vq1CannonRadians(pcp->ep_fViewAngle);
    SetHealth(vq1CannonHealth(pcp->ep_fHealth));
  }
  // A second creation replaces the adjuster.
  vq1FreeCannonAdjuster(this, en_psaSpineAdjuster);
  // The count must match the bone table. The matrix's single 1 sits on the pitch axis, so heading
  // and bank never reach the "Cannon" bone.
  en_psaSpineAdjuster = vq1NewCannonAdjuster(this, _acbStaticBones, 1);
  vq1DisableCannonBrain(this);
  en_fCurrentPitch = 0.0f;
  en_fPitchAngularVelocity = 0.0f;
  en_fDesiredPitch = 0.0f;
  // Time zero makes the first shot due at once instead of after a whole shooting period.
  en_tmNextFire = Time{0};
}

void CVQ1CannonStaticEntity::OnBoot(void) {
  CPuppetEntity::OnBoot();
  vq1DisableCannonBrain(this);
}

void CVQ1CannonStaticEntity::OnDelete(void) {
  vq1FreeCannonAdjuster(this, en_psaSpineAdjuster);
  CPuppetEntity::OnDelete();
}

// The helper gets en_bActive by reference and flips it itself. Events are not passed on to the
// puppet's own handler.
INDEX CVQ1CannonStaticEntity::HandleEvent(const CEntityEvent &ee) {
  return vq1HandleCannonEvent(this, en_bActive, ee);
}

IDENT CVQ1CannonStaticEntity::GetCurrentBlastAttachment(void) { return IDENT(VQ1_CANNON_BARREL); }

void CVQ1CannonStaticEntity::OnStep(void) {
  if (!en_bActive || !TestFlag16()) {
    vq1HaltCannon(this);
    StopStepping();
    return;
  }
  // Every step until the shot, so the elevation follows a moving player.
  if (prjGetCurrentTime() >= en_tmNextFire) {
    // Losing sight of the player does not cancel a turn already begun: the barrel goes on to the
    // last desired pitch and fires at the last stored point.
    if (CPlayerPuppetEntity *penTarget = FindTarget()) AimAt(penTarget);
  }
  // A barrel at rest returns FALSE, so a shot always needs an AimAt first. Arrival sets the speed
  // to 0, which keeps the next step from firing again.
  if (vq1StepCannonPitch(en_fCurrentPitch, en_fPitchAngularVelocity, en_fDesiredPitch, prjGetTimeStep())) Fire();
  // Set after the barrel has moved, so the model shows this step's pitch, and before the physics
  // is matched to the animation.
  if (en_psaSpineAdjuster != nullptr) en_psaSpineAdjuster->sa_vAdjustAngle = Vector3f(0.0f, en_fCurrentPitch, 0.0f);
  phyMatchPhysicsToAnim(en_pmch);
}

// Slot order decides, not distance: with slot 0 at 140 m and slot 3 at 60 m both in sight, slot 0
// is chosen.
CPlayerPuppetEntity *CVQ1CannonStaticEntity::FindTarget(void) {
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = vq1CannonPreyInSlot(iSlot);
    if (ppup != nullptr && CanSeeTarget(ppup)) return ppup;
  }
  return nullptr;
}

BOOL CVQ1CannonStaticEntity::CanSeeTarget(CPuppetEntity *penPlayer) {
  // The barrel has no heading of its own, so the whole cannon's is used. With 2.5 degrees either
  // side, a player 100 m away is seen up to about 4.4 m off the centre line.
  const FLOAT fHeading = mthQuaternionToAngles(GetPlacement().q).x;
  return vq1CannonSees(this, penPlayer, fHeading, en_fFiringRangeFar, en_fViewAngle);
}

void CVQ1CannonStaticEntity::AimAt(CPuppetEntity *penPlayer) {
  if (penPlayer == nullptr) return;
  const Vector3f vTarget = penPlayer->GetTargetPoint(1);
  // With the default ranges, a target level with the cannon at 150 m gets the full lift of 20
  // degrees; from level, at 45 degrees a second, the barrel needs about 0.44 seconds.
  const FLOAT fPitch = vq1CannonLobPitch(vTarget - GetPlacement().v, en_fFiringRangeClose, en_fFiringRangeFar,
                                         en_fMaxPitch);
  // A barrel sent towards no number would turn for ever.
  if (!std::isfinite(fPitch)) return;
  // Target and pitch change together and only past the check above, so a shot never pairs a new
  // point with an old elevation.
  en_vTarget = vTarget;
  en_fDesiredPitch = fPitch;
  // A zero difference turns upwards, so the barrel arrives in the next step.
  en_fPitchAngularVelocity = vq1CannonPitchSpeed(fPitch, en_fCurrentPitch);
}

void CVQ1CannonStaticEntity::Fire(void) {
  vq1FireCannonball(this, en_vTarget, en_fCurrentPitch);
  // Counted from the shot, so the time to aim and turn comes on top of the period. It is set even
  // when no ball was made; otherwise the cannon would aim again in the very next step.
  en_tmNextFire = prjGetCurrentTime() + simSecondsToTime(en_fShootingPeriod);
}

namespace {

// Members that peers keep equal carry this hint.
constexpr SDeclHint _adhCannonStaticSync[] = {{"sync", ""}};

#define CSM(Member, strType) MD_MEMBER(CVQ1CannonStaticEntity, Member, strType)
constexpr SDeclMember _admCannonStatic[] = {
  // Made again at creation: never saved or copied.
  CSM(en_psaSpineAdjuster, mdByIndex(0)).Alias("100").Flags(MDF_NOTSAVEDORCOPIED),
  CSM(en_fFiringRangeClose, "FLOAT").Alias("1"),
  CSM(en_fFiringRangeFar, "FLOAT").Alias("2"),
  CSM(en_fShootingPeriod, "FLOAT").Alias("3"),
  CSM(en_fMaxPitch, "FLOAT").Alias("4"),
  CSM(en_fViewAngle, "FLOAT").Alias("5"),
  CSM(en_bActive, "BOOL").Alias("6").Hints(_adhCannonStaticSync),
  CSM(en_fCurrentPitch, "FLOAT").Alias("7").Hints(_adhCannonStaticSync),
  CSM(en_fPitchAngularVelocity, "FLOAT").Alias("8").Hints(_adhCannonStaticSync),
  CSM(en_fDesiredPitch, "FLOAT").Alias("9").Hints(_adhCannonStaticSync),
  CSM(en_vTarget, "Vector3f").Alias("10"),
  CSM(en_tmNextFire, "Time").Alias("11"),
};
#undef CSM

// The adjuster member names its type by index 0, so the pointer type has to stay the first record.
constexpr SDeclRecord _adrCannonStatic[] = {
  mdPointerType(0, "CSpineAdjuster*", "CSpineAdjuster"),
  mdStruct<CVQ1CannonStaticEntity>("CVQ1CannonStaticEntity").Base("CPuppetEntity")
    .Display("VQ1 cannon static").Members(_admCannonStatic),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonStatic", _adrCannonStatic);
