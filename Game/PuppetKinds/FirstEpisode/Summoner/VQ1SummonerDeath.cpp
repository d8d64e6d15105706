// The summoner's death: it chants, purges its yard, vanishes, reappears at
// its death marker and dies there, triggering the level as it goes.
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/NetworkState.h"

namespace {

// The handle is resolved when the step runs, so a target that is unset, gone or not an SBaseEntity
// is skipped without stopping the sequence.
void TriggerTarget(CEntity *penSender, const Handle<CEntity> &henTarget) {
  SBaseEntity *penTarget = dynamic_cast<SBaseEntity *>(henTarget.Get());
  if (penTarget != nullptr) SendEntityEvent(dynamic_cast<SBaseEntity *>(penSender), penTarget, EET_TRIGGER, nullptr);
}

}  // namespace

// Stepping stops wherever this runs, but the sequence starts with authority alone; clients get
// DoDeathSequenceEffects sent from there.
void CVQ1SummonerPuppetEntity::DisposeCorpse(void) {
  StopStepping();
  if (netHasAuthority()) DoDeathSequenceEffects();
}

// A replicated step. The steps after it have no such check and follow from thinks set here and in
// each step that schedules the next.
void CVQ1SummonerPuppetEntity::DoDeathSequenceEffects(void) {
  if (!RunsReplicated("DoDeathSequenceEffects")) return;
  PlayAnimationGetLength(IDENT("Chanting"), 0, FALSE, FALSE);
  PlaySound("LastWords");
  PurgeControlArea();
  ScheduleThink(4.0f, &mdMethodThunk<&CVQ1SummonerPuppetEntity::DeathSequence0>);
}

void CVQ1SummonerPuppetEntity::DeathSequence0(void) { PlayVanishing(); }

void CVQ1SummonerPuppetEntity::DeathSequence1(void) {
  BecomeIncorporeal();
  ScheduleThink(2.0f, &mdMethodThunk<&CVQ1SummonerPuppetEntity::DeathSequence2>);
}

void CVQ1SummonerPuppetEntity::DeathSequence2(void) {
  if (CEntity *penMarker = en_henDeathMarker.Get()) {
    QuatVect qv;
    penMarker->GetPlacement(qv);
    SetPlacement(qv);
    // BecomeCorporeal places the summoner at en_vTeleportPos, so the marker's position has to be
    // stored before it is called. Without a marker the summoner reappears at the last position
    // stored there.
    en_vTeleportPos = qv.v;
  }
  BecomeCorporeal();
  PurgeControlArea();
  const FLOAT fLength = PlayAnimationGetLength(IDENT("Appearing"), 0, TRUE, FALSE);
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CVQ1SummonerPuppetEntity::DeathSequence3>);
}

void CVQ1SummonerPuppetEntity::DeathSequence3(void) {
  PlaySound("Tremors");
  TriggerTarget(this, en_henBeginDeathTarget);
  PlaySound("Death");
  const FLOAT fLength = PlayAnimationGetLength(IDENT("Death"), 0, FALSE, FALSE);
  // The next step hides the body, so it comes a quarter second before the animation ends: a 3 s
  // "Death" passes 2.75 to pupThinkDelay.
  ScheduleThink(pupThinkDelay(fLength - 0.25f), &mdMethodThunk<&CVQ1SummonerPuppetEntity::DeathSequence4>);
}

void CVQ1SummonerPuppetEntity::DeathSequence4(void) {
  BecomeIncorporeal();
  TriggerTarget(this, en_henExplodeDeathTarget);
  PlaySound("Chimes");
  ScheduleThink(12.0f, &mdMethodThunk<&CVQ1SummonerPuppetEntity::DeathSequence5>);
}

void CVQ1SummonerPuppetEntity::DeathSequence5(void) { TriggerTarget(this, en_henEndDeathTarget); }
