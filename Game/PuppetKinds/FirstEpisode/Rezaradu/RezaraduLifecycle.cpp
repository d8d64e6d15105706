// The boss's life and size: creation and boot as an undrawn, invulnerable
// waiter, the trigger, the rise, the start of the fight, the growth in its
// step and the size it applies to model, mechanism and particles.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityParamsObtain.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// The waiting boss: not stepping, invulnerable, its model never drawn.
void Wait(CVQ1RezaraduPuppetEntity *pen) {
  // The two states end at different times: ShowTriggered starts the stepping again, while the
  // invulnerability lasts through the rise until StartBoss lifts it.
  pen->StopStepping();
  pen->SetInvulnerable(TRUE);
  if (pen->en_pre != nullptr) pen->en_pre->as_ulFlags |= ASF_EDITOR_RENDERABLE;
}

}  // namespace

// Covers a boss destroyed without OnDelete. After OnDelete the handle is already empty and nothing
// is deleted twice.
CVQ1RezaraduPuppetEntity::~CVQ1RezaraduPuppetEntity() {
  if (CVQ1RezaraduRenderable *pre = en_preRezaradu.Get()) pre->DeleteSubtree();
  en_preRezaradu = nullptr;
}

// The built size is set to -1 so that ApplySize cannot mistake the first size for one already
// built.
void CVQ1RezaraduPuppetEntity::OnCreate(CEntityProperties *pep) {
  CPuppetEntity::OnCreate(pep);
  Wait(this);
  en_fBuiltSize = -1.0f;
  ApplySize();
  LoadWindParams();
}

// May leave the parameters null. FireWind checks for that and then still runs its volley and
// timing, only without creating blasts.
void CVQ1RezaraduPuppetEntity::LoadWindParams(void) {
  // Obtaining a missing file is fatal; a boss without wind still fights.
  if (!filFileExists(REZARADU_WIND_PARAMS_FILE)) {
    en_pgppWindProjectileParams = nullptr;
    conWarning("Wind blast parameters %1 are missing: the boss fires no wind.\n", REZARADU_WIND_PARAMS_FILE);
    return;
  }
  en_pgppWindProjectileParams = resObtainEntityParams(REZARADU_WIND_PARAMS_FILE);
}

// The links name the placed properties, whereas the fight needs the entities made from them, so
// each is resolved here. An empty link clears its slot rather than being skipped, which keeps each
// index tied to its health threshold.
void CVQ1RezaraduPuppetEntity::OnUpdateProperties(CEntityProperties *pep) {
  CPuppetEntity::OnUpdateProperties(pep);
  CVQ1RezaraduPuppetProperties *prp = dynamic_cast<CVQ1RezaraduPuppetProperties *>(pep);
  if (prp == nullptr) return;
  for (INDEX i = 0; i < REZARADU_TRIGGERS; i++) {
    const Handle<CEntityProperties> *phep = prp->GetTriggerLink(i);
    CEntityProperties *pepTrigger = phep != nullptr ? phep->Get() : nullptr;
    en_ahenHealthTriggers[i] = pepTrigger != nullptr ? pepTrigger->GetEntity() : nullptr;
  }
}

// The particles hang under the boss's model, so they are deleted and the handle emptied before the
// base class takes down the rest.
void CVQ1RezaraduPuppetEntity::OnDelete(void) {
  if (CVQ1RezaraduRenderable *pre = en_preRezaradu.Get()) pre->DeleteSubtree();
  en_preRezaradu = nullptr;
  CPuppetEntity::OnDelete();
}

// Puts the boss back into waiting after a boot. The mechanism is set before ApplySize, which then
// rebuilds it for the current size because the built size is -1.
void CVQ1RezaraduPuppetEntity::OnBoot(void) {
  CPuppetEntity::OnBoot();
  Wait(this);
  ReSetMechanism();
  en_fBuiltSize = -1.0f;
  ApplySize();
}

// Returns 1 for a trigger even when it is ignored, and 0 for other events.
INDEX CVQ1RezaraduPuppetEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  // A boss already on its way ignores further triggers.
  if (en_bTriggered) return 1;
  ShowTriggered();
  StartRising();
  return 1;
}

// May run more than once: stepping starts only if it is stopped, and the particles are made only
// if there are none and a model exists to carry them.
void CVQ1RezaraduPuppetEntity::ShowTriggered(void) {
  en_bTriggered = TRUE;
  if (!IsStepping()) StartStepping(0);
  if (en_preRezaradu.Get() != nullptr || en_pre == nullptr) return;
  CVQ1RezaraduRenderable *pre = new (mdTypeOf<CVQ1RezaraduRenderable>()) CVQ1RezaraduRenderable;
  // Owner, parent and placement are set before the renderable is activated, so it does not become
  // active while still unattached.
  pre->as_penOwner = this;
  pre->SetParent(en_pre);
  pre->SetRelativePlacement(QuatVect::Identity());
  pre->Activate();
  pre->re_fStretch = rzdParticleSizeFactor(en_fCurrentSize);
  en_preRezaradu = pre;
}

// The answer depends on the invulnerability and on flag 16, so a change of either shows only once
// the mechanism is set again. That is why StartBoss and PlayDeathAnimation call ReSetMechanism.
IDENT CVQ1RezaraduPuppetEntity::GetCollisionCategoryName(void) {
  static const IDENT idRezaradu("rezaradu"), idIgnoreAll("ignoreall");
  return IsInvulnerable() || !TestFlag16() ? idIgnoreAll : idRezaradu;
}

// Returns the length so that the caller can time its next step by it. A missing model or a
// negative or non-finite length gives 0, which makes that step due without waiting for an
// animation.
FLOAT CVQ1RezaraduPuppetEntity::PlayBossAnimation(const char *strAnimation, FLOAT fFade, BOOL bLooping) {
  if (en_pre == nullptr) return 0.0f;
  const IDENT idAnimation(strAnimation);
  en_pre->NewClearState(rzdFinite(fFade));
  en_pre->AddAnimation(idAnimation, bLooping ? 1 : 0, 1.0f, 1.0f, 0);
  const FLOAT fLength = en_pre->GetAnimLength(idAnimation);
  return std::isfinite(fLength) && fLength >= 0.0f ? fLength : 0.0f;
}

void CVQ1RezaraduPuppetEntity::PlayBossSound(const char *strSound) {
  CSoundSource *pss = GetNextSoundSource();
  if (pss == nullptr) return;
  // The falloff is set on the channel before the sound starts, so the sound has the boss's long
  // range of 100 to 500 from its beginning.
  pss->ss_pscChannel->SetFalloff(100.0f, 500.0f, 1.0f, 360, 360);
  sndPlaySchemeSound(GetSoundScheme(), IDENT(strSound), pss);
}

// Cancelling first leaves at most one step pending, so a new step replaces the old one. An attack
// scheduled before the death thus cannot fire during it.
void CVQ1RezaraduPuppetEntity::ScheduleStep(FLOAT fDelay, FFunctionThunk pfThink) {
  CancelThinks();
  ScheduleThink(pupThinkDelay(fDelay), pfThink);
}

// The animation plays wherever the relay lets this run, but only the authority starts the growth
// and schedules StartBoss. The growth from rise size to base size advances in OnStep while the
// animation plays.
void CVQ1RezaraduPuppetEntity::StartRising(void) {
  if (!RelayToClients("StartRising")) return;
  const FLOAT fRaise = PlayBossAnimation("Raise", 0.0f, FALSE);
  if (!netHasAuthority()) return;
  en_fGrowthStartSize = REZARADU_RISE_SIZE;
  en_fGrowthEndSize = REZARADU_BASE_SIZE;
  en_fCurrentSize = REZARADU_RISE_SIZE;
  en_tmGrowthStart = prjGetCurrentTime();
  // Applied at once, so the boss does not keep its former size until the next step.
  ApplySize();
  ScheduleStep(fRaise, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::StartBoss>);
}

// Turns the risen boss into a fighting one. Until this sets the fire times and lifts the
// invulnerability, the boss neither attacks nor collides as "rezaradu".
void CVQ1RezaraduPuppetEntity::StartBoss(void) {
  if (!RelayToClients("StartBoss")) return;
  if (netHasAuthority()) {
    const Time tmNow = prjGetCurrentTime();
    // The first decision comes almost at once, but wind is held back for 10 seconds, so the fight
    // opens with twisters.
    en_tmNextFireTime = tmNow + simSecondsToTime(0.1);
    en_tmWindNextFire = tmNow + simSecondsToTime(10.0);
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
      pwie->RegisterBoss(Handle<CPuppetEntity>(this), CString(strTranslate("RORUBossName.Rezaradu=Rezaradu")));
    }
    SetInvulnerable(FALSE);
    // Must follow SetInvulnerable(FALSE): set earlier, the mechanism would still be given the
    // "ignoreall" category.
    ReSetMechanism();
  }
  PlayBossAnimation("Idle", en_fAnimLerpTime, TRUE);
}

// Ends a wind volley. Setting the fire time lets OnStep decide again, 0.05 seconds later.
void CVQ1RezaraduPuppetEntity::GoToIdle(void) {
  PlayBossAnimation("Idle", en_fAnimLerpTime, TRUE);
  en_tmNextFireTime = prjGetCurrentTime() + simSecondsToTime(0.05);
}

// Called when a wound starts a growth. The idle loop replaces any firing animation, matching the
// pending attack that OnReceiveDamage cancels right after.
void CVQ1RezaraduPuppetEntity::PlayGrowthEffects(void) {
  if (!RelayToClients("PlayGrowthEffects")) return;
  PlayBossSound("Anger");
  PlayBossAnimation("Idle", en_fAnimLerpTime, TRUE);
}

FLOAT CVQ1RezaraduPuppetEntity::GetGrowthRate(void) const {
  return rzdGrowthRate(en_fGrowthStartSize, en_fGrowthEndSize);
}

// A step either grows the boss or lets it decide an attack, not both, so no attack is decided
// during a growth. The size is applied at the end and thus includes this step's growth.
void CVQ1RezaraduPuppetEntity::OnStep(void) {
  const Handle<CEntity> henThis(this);
  CPuppetEntity::OnStep();
  if (henThis.Get() == nullptr || IsBeingDeleted()) return;
  const Time tmNow = prjGetCurrentTime();
  if (en_tmGrowthStart != REZARADU_NO_TIME) {
    MeltClientSizeError();
    // Time counts in units of 1/2^32 second, so a difference of 6442450944 is 1.5 seconds. Doubles
    // keep small steps exact where a float would round them.
    const DOUBLE dSeconds = (DOUBLE)(tmNow - en_tmGrowthStart).value / 4294967296.0;
    const FLOAT f = rzdGrowthFraction(dSeconds, en_fGrowthStartSize, en_fGrowthEndSize);
    if (f >= 1.0f) {
      // The end size is assigned directly, so no rounding error of the interpolation remains for
      // later comparisons with a stage's size.
      en_fCurrentSize = rzdFinite(en_fGrowthEndSize);
      en_tmGrowthStart = REZARADU_NO_TIME;
      if (netHasAuthority() && !IsInvulnerable()) {
        // A growth that cancelled a wind volley left no fire time, and GoToIdle will not come to
        // set one. Without this the boss would stop attacking. While it is still invulnerable the
        // times are left to StartBoss.
        if (en_tmNextFireTime == REZARADU_NO_TIME) en_tmNextFireTime = tmNow;
        if (en_tmWindNextFire == REZARADU_NO_TIME) en_tmWindNextFire = tmNow;
      }
    } else {
      // Linear between the two sizes: from 20 to 40 with f = 0.25 the size is 25.
      en_fCurrentSize = en_fGrowthStartSize + f * (en_fGrowthEndSize - en_fGrowthStartSize);
    }
  } else if (en_tmNextFireTime != REZARADU_NO_TIME && tmNow >= en_tmNextFireTime) {
    // Reached only when a fire time is set and has passed. DecideAttack normally moves that time
    // onward, so it is not called on each step.
    DecideAttack();
  }
  ApplySize();
}

// Model and particles follow the size on each call, while the costlier mechanism is rebuilt only
// when the size differs from the one it was built for.
void CVQ1RezaraduPuppetEntity::ApplySize(void) {
  const FLOAT fSize = rzdFinite(en_fCurrentSize);
  if (en_pre != nullptr) en_pre->SetStretch(Vector3f(fSize, fSize, fSize));
  if (CVQ1RezaraduRenderable *pre = en_preRezaradu.Get()) pre->re_fStretch = rzdParticleSizeFactor(fSize);
  // The same size keeps the mechanism it has: building it anew every step
  // would only move the boss.
  if (fSize == en_fBuiltSize) return;
  // Rebuilding the mechanism can move the boss, so the placement is saved here and put back at the
  // end.
  const QuatVect qv = GetPlacement();
  DeleteCurrentMechanism(FALSE);
  // A boss that has had no mechanism set yet gets the default one; otherwise the upright one is
  // set again at the new size.
  if (en_idLastSetMechanism.IsEmpty()) ReSetMechanism();
  else ReSetMechanismUpright();
  en_fBuiltSize = fSize;
  SetPlacement(qv);
}

// Turns the boss toward its desired heading at a limited rate and leaves its position unchanged;
// no velocity is applied here.
void CVQ1RezaraduPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  constexpr FLOAT fMaxTurn = 1.7453294f;  // 100 degrees a second
  const QuatVect qv = GetPlacement();
  const FLOAT fHeading = mthQuaternionToAngles(qv.q).x;
  const FLOAT fDelta = rzdWrapAngle(en_vDesiredLookDirEul.x - fHeading);
  // At a time step of 0.05 seconds the limit is 5 degrees, so a quarter turn takes 18 steps. The
  // lower bound of 0 keeps a negative step from swapping the limits given to std::clamp.
  const FLOAT fStep = fMaxTurn * std::max(rzdFinite(prjGetTimeStep()), 0.0f);
  const FLOAT fTurn = std::clamp(fDelta, -fStep, fStep);
  // Only the heading is kept, so a boss that was tilted stands upright again.
  const Quaternion q = mthAnglesToQuaternion(Vector3f(rzdWrapAngle(fHeading + fTurn), 0.0f, 0.0f));
  // An unchanged rotation skips SetPlacement, so a boss already facing the right way is not placed
  // anew each step.
  if (q == qv.q) return;
  SetPlacement(QuatVect(q, qv.v));
}

// ---- what the twisters spin

BOOL CVQ1RezaraduPuppetEntity::IsSpinnedEntity(const Handle<CEntity> &hen) const {
  for (INDEX i = 0; i < en_ahenSpinnedEntities.Count(); i++) {
    if (en_ahenSpinnedEntities[i] == hen) return TRUE;
  }
  return FALSE;
}

// Does not look for duplicates: an entity added twice is held twice and needs two removals.
// IsSpinnedEntity tells beforehand whether it is in the list.
void CVQ1RezaraduPuppetEntity::AddSpinnedEntity(const Handle<CEntity> &hen) { en_ahenSpinnedEntities.Push(hen); }

// Removes the first match only, and does nothing if the entity is not in the list.
void CVQ1RezaraduPuppetEntity::RemoveSpinnedEntity(const Handle<CEntity> &hen) {
  const INDEX ct = en_ahenSpinnedEntities.Count();
  for (INDEX i = 0; i < ct; i++) {
    if (!(en_ahenSpinnedEntities[i] == hen)) continue;
    // The last entry fills the gap, which saves shifting the rest but changes the order: removing
    // B from A, B, C, D leaves A, D, C.
    if (i != ct - 1) en_ahenSpinnedEntities[i] = en_ahenSpinnedEntities[ct - 1];
    en_ahenSpinnedEntities.PopUntil(ct - 1);
    return;
  }
}
