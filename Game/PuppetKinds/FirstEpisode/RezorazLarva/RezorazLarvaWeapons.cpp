// The larva's firing decisions, its plasma sequence (left and right arm
// in turn, a think a step) and its tail shot. Projectiles come from its
// shooter by the attack and blast names of its parameters.
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Physics/Rays/LOSRequestTypes.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Simulation/SimulationTime.h"

namespace {

// Seconds between thinks. A shot and the switch after it take one each, so shots come half a
// second apart.
constexpr FLOAT LARVA_PLASMA_STEP = 0.25f;

// The names are stored on the puppet even when it has no shooter. In that case nothing is
// launched, though the callers still play their sound.
void LarvaFireShooter(CVQ1RezorazLarvaPuppetEntity *pen, const char *strAttack, const char *strBlast) {
  pen->en_idCurrentAttackID = IDENT(strAttack);
  pen->en_idCurrentBlast = IDENT(strBlast);
  if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(pen->en_henShooter.Get())) {
    pshe->ShootBlast(pen->en_idCurrentAttackID, pen->en_idCurrentBlast, 0.0f);
  }
}

// Squared and without height, so the limit it is compared with must be squared too.
FLOAT LarvaHorizontalDistance2(const Vector3f &v) { return v.x * v.x + v.z * v.z; }

}  // namespace

void CVQ1RezorazLarvaPuppetEntity::PlayWeaponSound(const IDENT &idSound, FLOAT fHotSpot, FLOAT fFallOff) {
  CSoundSource *pss = GetNextSoundSource();
  if (pss == nullptr || pss->ss_pscChannel == nullptr) return;
  pss->ss_pscChannel->SetFalloff(fHotSpot, fFallOff, 1.0f, 360, 360);
  sndPlaySchemeSound(GetSoundScheme(), idSound, pss);
}

void CVQ1RezorazLarvaPuppetEntity::DecideFiring(void) {
  // Without a foe the decision comes again next step.
  CPuppetEntity *penFoe = GetFoePuppet();
  if (penFoe == nullptr) return;
  const Time tmNow = prjGetCurrentTime();
  const Vector3f vToFoe = penFoe->GetPlacement().v - GetPlacement().v;
  // 10000 is 100 units squared. A foe too far off or out of sight is looked for again in a quarter
  // of a second.
  if (LengthSquared(vToFoe) > 10000.0f || !SeesFoe(LRP_LOOK)) {
    en_tmNextFireTime = tmNow + simSecondsToTime(0.25);
    return;
  }
  const FLOAT fR = mthRndF();
  // Half a second to two thirds: a random 0.6 gives (1 + 0.2) * 0.5 = 0.6 seconds.
  en_tmNextFireTime = tmNow + simSecondsToTime((1.0 + fR / 3.0) * 0.5);
  const BOOL bHealthy = (DOUBLE)GetHealth() > 0.1 * (DOUBLE)GetMaxHealth();
  if (!en_bLeftArmActive && !en_bRightArmActive) {
    // With both arms gone, 7 to 9 mean the tail, 0 to 3 the laser and 4 to 6 nothing. The laser
    // also needs five seconds since its last charge began.
    const ULONG k = mthRandomStep() % 10;
    if (k > 6 && !en_bRechargePose && bHealthy) FireTail();
    if (k < 4 && tmNow > en_tmDontFireLaserBefore) {
      StartLaserCharge();
      en_tmDontFireLaserBefore = tmNow + simSecondsToTime(5.0);
    }
    return;
  }
  // With an arm left, 1 to 3 are the rounds of plasma, 7 and 8 mean the tail, and 0 and 4 to 6 let
  // this turn pass.
  ULONG k = mthRandomStep() % 9;
  if (k > 6) {
    // At the charger the tail gives way to a long plasma burst.
    if (!en_bRechargePose) {
      FireTail();
      return;
    }
    k = 3;
  }
  if (k > 3) return;
  en_iRemainingPlasmaFiringIterations = (INDEX)k;
  if (k == 0) return;
  en_lpfsPlasmaFiringState = LPFS_FIRE_LEFT;
  ScheduleThink(LARVA_PLASMA_STEP, &mdMethodThunk<&CVQ1RezorazLarvaPuppetEntity::FirePlasma>);
  // Both timers rest during the burst, so no second decision can start another chain of thinks.
  // Whichever step ends the burst must set them again, or the larva would neither move nor decide
  // to fire.
  en_tmNextFireTime = LARVA_TIME_UNSET;
  StopMoving();
  en_tmMovementUpdate = LARVA_TIME_UNSET;
}

void CVQ1RezorazLarvaPuppetEntity::FirePlasma(void) {
  const Time tmNow = prjGetCurrentTime();
  // Nothing fires from an arm that is gone.
  if (!en_bLeftArmActive && !en_bRightArmActive) {
    // Losing both arms in mid-burst ends it here. With the state at LPFS_NONE nothing is fired
    // below and no further think is scheduled.
    en_lpfsPlasmaFiringState = LPFS_NONE;
    en_tmMovementUpdate = tmNow;
    en_tmNextFireTime = tmNow;
  } else if (en_lpfsPlasmaFiringState == LPFS_FIRE_RIGHT && !en_bRightArmActive) {
    en_lpfsPlasmaFiringState = LPFS_FIRE_LEFT;
  }
  if (en_lpfsPlasmaFiringState == LPFS_FIRE_LEFT) {
    // Rounds are counted on the left shot only, so two rounds with both arms fire left, right,
    // left, right.
    en_iRemainingPlasmaFiringIterations--;
    FireLeftPlasma();
    // With the right arm gone its turn is marked as done, so the next step goes straight to the
    // end-of-round check.
    if (!en_bRightArmActive) en_lpfsPlasmaFiringState = LPFS_FIRE_RIGHT;
  } else if (en_lpfsPlasmaFiringState == LPFS_FIRE_RIGHT) {
    FireRightPlasma();
  }
  if (en_lpfsPlasmaFiringState == LPFS_NONE) return;
  ScheduleThink(LARVA_PLASMA_STEP, &mdMethodThunk<&CVQ1RezorazLarvaPuppetEntity::DelayAfterPlasmaFiringFinished>);
}

void CVQ1RezorazLarvaPuppetEntity::DelayAfterPlasmaFiringFinished(void) {
  if (en_lpfsPlasmaFiringState == LPFS_FIRE_LEFT) {
    en_lpfsPlasmaFiringState = LPFS_FIRE_RIGHT;
  } else if (en_lpfsPlasmaFiringState == LPFS_FIRE_RIGHT) {
    // The count can fall below zero. If the right arm breaks after the last left shot, FirePlasma
    // turns the right turn into another left one and takes 0 to -1, so a test for exactly zero
    // would miss the end.
    if (en_iRemainingPlasmaFiringIterations <= 0) {
      const Time tmNow = prjGetCurrentTime();
      en_lpfsPlasmaFiringState = LPFS_NONE;
      en_tmMovementUpdate = tmNow;
      en_tmNextFireTime = tmNow;
      return;
    }
    en_lpfsPlasmaFiringState = LPFS_FIRE_LEFT;
  } else {
    return;
  }
  ScheduleThink(LARVA_PLASMA_STEP, &mdMethodThunk<&CVQ1RezorazLarvaPuppetEntity::FirePlasma>);
}

void CVQ1RezorazLarvaPuppetEntity::FireLeftPlasma(void) {
  LarvaFireShooter(this, "Plasma", "PlasmaLeft");
  PlayWeaponSound(IDENT("FirePlasma"), 50.0f, 500.0f);
}

void CVQ1RezorazLarvaPuppetEntity::FireRightPlasma(void) {
  LarvaFireShooter(this, "Plasma", "PlasmaRight");
  PlayWeaponSound(IDENT("FirePlasma"), 50.0f, 500.0f);
}

void CVQ1RezorazLarvaPuppetEntity::FireTail(void) {
  LarvaFireShooter(this, "LarvaTail", "LarvaTail");
  PlayWeaponSound(IDENT("FireTail"), 50.0f, 500.0f);
}

void CVQ1RezorazLarvaPuppetEntity::UpdateTailLaunch(void) {
  // Set again before the returns, so this half-second check keeps running apart from DecideFiring.
  en_tmNextTailProjectileLaunch = prjGetCurrentTime() + simSecondsToTime(0.5);
  CPuppetEntity *penFoe = GetFoePuppet();
  if (penFoe == nullptr || (DOUBLE)GetHealth() < 0.1 * (DOUBLE)GetMaxHealth()) return;
  // 81 is nine units squared. A foe this near, whatever its height, draws the tail shot at every
  // check, seen or not.
  if (LarvaHorizontalDistance2(penFoe->GetPlacement().v - GetPlacement().v) <= 81.0f) {
    FireTail();
  } else if (!SeesFoe(LRP_LOOK) && mthRandomStep() % 6 == 5) {
    FireTail();
  }
}
