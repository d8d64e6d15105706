// The boss's death: "DeathBlow" while the particles scatter, then three
// blasts that kill every monster within 500 m: at the animation's end,
// 4 s and 5 s later.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetworkState.h"

// Stepping stops first, so OnStep no longer grows the boss or decides attacks while the death
// sequence runs on scheduled steps.
void CVQ1RezaraduPuppetEntity::PlayDeathAnimation(void) {
  StopStepping();
  ReSetMechanism();
  PlayDeathEffects();
}

void CVQ1RezaraduPuppetEntity::PlayDeathEffects(void) {
  PlayBossSound("Death");
  const FLOAT fLength = PlayBossAnimation("DeathBlow", 0.0f, FALSE);
  if (CVQ1RezaraduRenderable *pre = en_preRezaradu.Get()) {
    // The particles are given the moment the animation ends, not the moment it starts. Without a
    // model the length is 0, so that moment is now.
    pre->re_tmDeath = prjGetCurrentTime() + simSecondsToTime(fLength);
  }
  // Replaces any attack still pending.
  ScheduleStep(fLength - 0.1f, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::DeathSequence0>);
}

// The explosion is heard wherever this runs, but only the authority kills and schedules the two
// later blasts.
void CVQ1RezaraduPuppetEntity::DeathSequence0(void) {
  PlayBossSound("Explosion");
  if (!netHasAuthority()) return;
  KillMonstersAround();
  ScheduleStep(4.0f, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::DeathSequence1>);
}

void CVQ1RezaraduPuppetEntity::DeathSequence1(void) {
  KillMonstersAround();
  ScheduleStep(1.0f, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::DeathSequence2>);
}

void CVQ1RezaraduPuppetEntity::DeathSequence2(void) { KillMonstersAround(); }

void CVQ1RezaraduPuppetEntity::KillMonstersAround(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  CStaticStackArray<Handle<CEntity>> ahenPuppets;
  pwie->GetExistingPuppets(ahenPuppets);
  const Vector3f vBoss = GetPlacement().v;
  // A kill may have side effects that remove the boss itself, so the loop checks this handle after
  // each one and stops if it is gone.
  const Handle<CEntity> henThis(this);
  for (INDEX i = 0; i < ahenPuppets.Count(); i++) {
    CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(ahenPuppets[i].Get());
    // The list holds handles gathered beforehand, so an entry may be empty by now. Puppets that
    // are not evil, or whose flag 16 is already clear, are passed over, so a later blast does not
    // kill the same puppet twice.
    if (pen == nullptr || pen->en_baAlignment != BA_EVIL || !pen->TestFlag16()) continue;
    // Squared distances avoid a square root, and the negated test also skips a puppet whose
    // position is NaN.
    if (!(LengthSquared(pen->GetPlacement().v - vBoss) <= REZARADU_RANGE * REZARADU_RANGE)) continue;
    pen->KillWithDirection(0.0f, 0.0f, 0.0f, DMT_EXPLOSION, IDENT(), nullptr);
    if (henThis.Get() == nullptr) return;
  }
}
