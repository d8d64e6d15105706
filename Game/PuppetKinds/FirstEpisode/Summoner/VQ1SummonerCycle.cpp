// The summoner's cycle: appear, taunt, summon, idle, vanish and appear
// elsewhere, each step a think of its own. The steps others see run on the
// authority, which sends them to the clients first; a client runs them only
// as such calls.
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/MonsterSequenceAnims.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Game/Puppet/Senses/SensesAnimChannels.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>
#include <numbers>

// Candidates for an appearing point before the last one is taken anyway.
static constexpr INDEX _ctAppearingCandidates = 20;
// How far from every player an appearing point is wanted.
static constexpr FLOAT _fAppearingPlayerDistance = 15.0f;
// "Attack" follows the start of "MagicAttack" this much later.
static constexpr FLOAT _fAttackLead = 1.9f;

// Capped at the largest float below 1, so delays and radii built from it stay under their upper
// limits.
FLOAT CVQ1SummonerPuppetEntity::RandomUnit(void) {
  // The generator's top outputs would round to 1.
  return std::min(mthRndF(), std::nextafter(1.0f, 0.0f));
}

// The zero for an empty count only avoids a division by zero. It is no valid index into an empty
// list, so callers must check for that themselves.
INDEX CVQ1SummonerPuppetEntity::RandomIndex(INDEX ct) {
  if (ct <= 0) return 0;
  return (INDEX)(mthRandomStep() % (ULONG)ct);
}

void CVQ1SummonerPuppetEntity::PlaySound(const char *strSound) {
  CModelRenderable *pmr = GetModelRenderable();
  CSoundSource *pss = GetNextSoundSource();
  if (pmr != nullptr && pss != nullptr) sndPlaySchemeSound(pmr->GetModelConfiguration(), IDENT(strSound), pss);
}

// Returns the length the next think is timed by, or 0 without a model, so the cycle goes on even
// when nothing can be shown.
FLOAT CVQ1SummonerPuppetEntity::PlayAnimationGetLength(const IDENT &idAnim, ULONG ulFlags, BOOL bClearState,
                                                       BOOL bResolve) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return 0.0f;
  if (bClearState) {
    pmi->NewClearState(0.0f);
  } else {
    // The cloned state carries the other channels on. Only the action channel is emptied, so that
    // the old action does not play along with the new one.
    pmi->NewClonedState(en_fAnimLerpTime);
    CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, SENSES_CHANNEL_ACTION);
  }
  const IDENT idPlayed = bResolve ? mdlResolveAnimName(pmi->GetConfiguration(), idAnim) : idAnim;
  pmi->AddAnim(idPlayed, ulFlags, 1.0f, 1.0f, SENSES_CHANNEL_ACTION);
  return pmi->GetAnimLength(idPlayed);
}

// Steps that call this must do so before any sound, animation or think, and leave at once on
// FALSE.
BOOL CVQ1SummonerPuppetEntity::RunsReplicated(const char *strStep) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  return gieRunsFromAuthority(as, strStep);
}

void CVQ1SummonerPuppetEntity::InitialAppear(void) {
  if (!RunsReplicated("InitialAppear")) return;
  PlaySound("Materialize");
  const FLOAT fLength = PlayAnimationGetLength(IDENT("Appearing"), 0, TRUE, TRUE);
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CVQ1SummonerPuppetEntity::OnInitialAppearingFinished>);
}

void CVQ1SummonerPuppetEntity::OnInitialAppearingFinished(void) {
  // What follows belongs to the first appearance only. Later ones go from Appear straight to
  // OnAppearingFinished, so the boss is registered once and stays vulnerable afterwards.
  StartStepping(0);
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    pwie->RegisterBoss(Handle<CPuppetEntity>(this), CString(strTranslate("RORUBossName.Summoner=Summoner")));
  }
  SetInvulnerable(FALSE);
  OnAppearingFinished();
  en_tmNextFussRecalculate = prjGetCurrentTime();
}

void CVQ1SummonerPuppetEntity::OnAppearingFinished(void) {
  PlayAnimationGetLength(IDENT("Idle"), PAF_LOOPING, FALSE, TRUE);
  // The random wait, 0.5 to 3.5 seconds, is drawn on the authority alone. Clients play the idle
  // animation and get StartAttack as a call, so their own random numbers cannot put them out of
  // step.
  if (netHasAuthority()) {
    ScheduleThink(0.5f + 3.0f * RandomUnit(), &mdMethodThunk<&CVQ1SummonerPuppetEntity::StartAttack>);
  }
}

void CVQ1SummonerPuppetEntity::StartAttack(void) {
  if (!RunsReplicated("StartAttack")) return;
  // Adding 9 before the second remainder keeps the number within 0 to 8 even for a negative
  // counter: -1 gives -1 + 9 = 8. The 64-bit type leaves room for the sum.
  const INDEX iTaunt = (INDEX)(((SQUAD)en_iTaunt % 9 + 9) % 9);
  PlaySound(CString::PrintF("Taunt%1", iTaunt).ConstData());
  // The mask wraps the counter to 0 after 2147483647, where a plain 32-bit increment would
  // overflow.
  en_iTaunt = (INDEX)(((SQUAD)en_iTaunt + 1) & 0x7FFFFFFF);
  // Played under its unresolved name, because Attack asks for the length by that same name.
  PlayAnimationGetLength(IDENT("MagicAttack"), 0, FALSE, FALSE);
  ScheduleThink(_fAttackLead, &mdMethodThunk<&CVQ1SummonerPuppetEntity::Attack>);
}

void CVQ1SummonerPuppetEntity::Attack(void) {
  PlaySound("Fire");
  // Sound and timing run on every machine, but the wave and the damage count since the last one
  // belong to the authority.
  if (netHasAuthority()) {
    SummonWave();
    en_slDamageSinceLastSpawn = 0;
  }
  FLOAT fLength = 0.0f;
  if (CModelRenderable *pmr = GetModelRenderable()) {
    if (CModelInstance *pmi = pmr->GetModelInstance()) fLength = pmi->GetAnimLength(IDENT("MagicAttack"));
  }
  // Only the rest of the animation is waited for, as the lead has already passed: one of 3 seconds
  // leaves 1.1.
  ScheduleThink(pupThinkDelay(fLength - _fAttackLead), &mdMethodThunk<&CVQ1SummonerPuppetEntity::EndAttack>);
}

void CVQ1SummonerPuppetEntity::EndAttack(void) { PlayIdleBeforeVanish(); }

void CVQ1SummonerPuppetEntity::StartVanish(void) {
  if (!RunsReplicated("StartVanish")) return;
  const FLOAT fLength = pupPlayVanishingAnim(this);
  // Out of sight just before the animation ends.
  ScheduleThink(pupThinkDelay(fLength - 0.2f), &mdMethodThunk<&CVQ1SummonerPuppetEntity::Vanish>);
}

void CVQ1SummonerPuppetEntity::Vanish(void) {
  BecomeIncorporeal();
  // The summoner stays away for 4 to 6 seconds. The authority alone times this, and clients wait
  // for the Appear call.
  if (netHasAuthority()) {
    ScheduleThink(4.0f + 2.0f * RandomUnit(), &mdMethodThunk<&CVQ1SummonerPuppetEntity::StartAppear>);
  }
}

void CVQ1SummonerPuppetEntity::StartAppear(void) {
  if (!netHasAuthority()) return;
  // The point must be picked first, since BecomeCorporeal moves the summoner to en_vTeleportPos.
  // Appear comes last, so the animation starts at the new place.
  en_vTeleportPos = PickAppearingPoint();
  BecomeCorporeal();
  Appear();
}

void CVQ1SummonerPuppetEntity::Appear(void) {
  if (!RunsReplicated("Appear")) return;
  PlaySound("Materialize");
  const FLOAT fLength = PlayAnimationGetLength(IDENT("Appearing"), 0, TRUE, TRUE);
  ScheduleThink(pupThinkDelay(fLength), &mdMethodThunk<&CVQ1SummonerPuppetEntity::OnAppearingFinished>);
}

void CVQ1SummonerPuppetEntity::BecomeCorporeal(void) {
  en_bCorporeal = TRUE;
  if (en_pre != nullptr) en_pre->as_ulFlags &= ~VQ1SUMMONER_HIDDEN_FLAG;
  ReSetMechanism();
  // The old rotation stays when the summoner is dead, has no foe, or appears straight above or
  // below it.
  Quaternion q = GetPlacement().q;
  CBrainEntity *pbrFoe = IsAlive() ? GetFoeBrain() : nullptr;
  if (CPuppetEntity *penFoe = pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr) {
    // Measured from the new point, because the placement is still the old one until the end of
    // this method.
    const Vector3f vToFoe = penFoe->GetPlacement().v - en_vTeleportPos;
    // Keeps a vector of almost no length out of Normalize, where it has no direction to give.
    if (std::sqrt(vToFoe.x * vToFoe.x + vToFoe.z * vToFoe.z) > 0.01f) {
      const FLOAT fHeading = mthDirectionToAngles(Normalize(Vector3f(vToFoe.x, 0.0f, vToFoe.z))).x;
      // Only the heading is taken, so the summoner stands upright however high or low the foe is.
      q = mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f));
    }
  }
  SetPlacement(QuatVect(q, en_vTeleportPos));
}

Vector3f CVQ1SummonerPuppetEntity::PickAppearingPoint(void) {
  // The present position is the answer when there are no markers, or when every one picked no
  // longer exists.
  Vector3f vCandidate = GetPlacement().v;
  const INDEX ctMarkers = en_cenTeleportMarkers.Count();
  if (ctMarkers == 0) return vCandidate;
  for (INDEX i = 0; i < _ctAppearingCandidates; i++) {
    CVQ1SummonerMarkerEntity *pen = en_cenTeleportMarkers[RandomIndex(ctMarkers)].Get();
    const FLOAT fRadius = RandomUnit() * (pen != nullptr ? aiFiniteRange(pen->en_fMarkerRange) : 0.0f);
    const FLOAT fAngle = 2.0f * std::numbers::pi_v<FLOAT> * RandomUnit();
    // Skipped only after both random draws, so a missing marker uses up as many random numbers as
    // a present one. It also costs one of the candidates.
    if (pen == nullptr) continue;
    QuatVect qv;
    pen->GetPlacement(qv);
    // The radius is drawn evenly, which crowds points towards the marker: half of them fall within
    // half the range, a quarter of the circle's area. The small lift puts the point just above the
    // marker's height.
    vCandidate = qv.v + Vector3f(std::cos(fAngle) * fRadius, 0.05f, std::sin(fAngle) * fRadius);
    // The first candidate far enough from every player wins. If none is, the loop runs out and the
    // last one found is returned, however near.
    if (GetDistanceToClosestPlayer(vCandidate) > _fAppearingPlayerDistance) break;
  }
  return vCandidate;
}
