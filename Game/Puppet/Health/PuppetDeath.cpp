// What a death starts: the death operation, the explosion into gibs, and
// the corpse's end (lying still, then burning out or disappearing unseen).
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "ScriptLua/Interface/ScriptInterface.h"

// Thinks that name the puppet's own script-callable functions.
static const FLOAT _fAtOnce = 0.00001f;

static void StopSoundChannel(const Handle<CSoundSource> &hss) {
  if (CSoundSource *pss = hss.Get()) pss->ss_pscChannel->Stop();
}

void CPuppetEntity::PlayDeathSound(void) { PlaySchemeSound(IDENT("Death")); }

void CPuppetEntity::OnDeath(void) {
  // Spawners, scripts and the thrown item may delete the puppet while it is dying. The handle is
  // tested after those calls, and nothing of the puppet may be touched once it is null.
  const Handle<CEntity> henThis(this);
  // The corpse's body touches the world silently.
  if (en_pbo != nullptr) en_pbo->as_ulFlags |= ASF_NOCONTACTNOTIFY;
  UnregisterFromWorldInfo();
  ReleaseHidingSpot();
  // Three different spawners are involved: this one spawns something at the death, the next used
  // the puppet as its source, and the last one created it and is told of the kill.
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henDeathSpawner.Get())) {
    const QuatVect qvPuppet = GetPlacement();
    // The spawnee appears where the model stands, not at the eye height others look at.
    const Vector3f vAt = en_pre != nullptr ? en_pre->as_qvAbsPlacement.v : qvPuppet.v;
    pspn->SpawnAtPlacement(QuatVect(qvPuppet.q, vAt));
    if (henThis.Get() == nullptr) return;
  }
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawnerThatUsesUs.Get())) {
    pspn->OnSpawnSourceDied();
  }
  ReleaseRidersAtDeath();
  if (CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(en_henSpawnerWhoSpawnedMe.Get())) {
    pspn->OnSpawneeKilled(this);
  }
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // The parameters, the alignment and CountsAsKill must all agree before the level's kill count
  // goes up.
  if (ppp != nullptr && ppp->pp_mppMiscPuppetParams.mpp_bCountsAsKill && en_baAlignment == BA_EVIL && CountsAsKill()) {
    if (CGameInfoEntity *pgie = wldGetGameInfo()) pgie->en_gsGameStats.gs_lsCurrent.ls_ctKills.Add(1);
  }
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(this, IDENT("Died"));
  if (henThis.Get() == nullptr) return;
  // Cleared only after the event has been posted and the puppet is known to still exist.
  en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  StopLiving();
  PlayDeathSound();
  ThrowItemAtDeath();
  if (henThis.Get() == nullptr) return;
  if (ppp != nullptr) {
    const CPuppetDeathParams &pdp = ppp->pp_pdpDeath;
    // A negative amount means a death here never explodes the puppet, and 0 means it always does.
    // With 100, an accumulated damage of 120 can explode it, while 80 leaves a corpse.
    if (pdp.pdp_slBlowUpDamage >= 0 && !(en_plfLocalFlags & PLF_EXPLODED)) {
      // This case asks neither CanBlowUp nor prj_bAllowGibs, so crushing explodes the puppet even
      // where gibs are turned off.
      if (pdp.pdp_slBlowUpDamage == 0 || en_dmtDeathDamageType == DMT_CRUSHING) {
        en_dmtDeathDamageType = DMT_EXPLOSION;
        Explode();
        // Explode shuts the puppet down itself, so there is no corpse left for DisposeCorpse.
        return;
      }
      if (en_slAccuDamage >= pdp.pdp_slBlowUpDamage && CanBlowUp() && prj_bAllowGibs) {
        Explode();
        return;
      }
    }
  }
  DisposeCorpse();
}

// Runs twice for a puppet that explodes as it dies, once from OnDeath and again from Explode, so
// anything added here must bear being repeated.
void CPuppetEntity::StopLiving(void) {
  ThrowToolsOnDeath();
  if (en_pre != nullptr) {
    if (CModelInstance *pmi = en_pre->GetModelInstance()) CAnimQueue::RemoveAnimGroup(&pmi->mi_aqAnimQueue, 0);
  }
  en_maMoveAbilities = 0;
  en_tmDeath = prjGetCurrentTime();
  ClearLookTarget();
  if (en_hfxAlive != nullptr) en_hfxAlive->StopEffect();
  StopSoundChannel(en_pssAlive);
  StopSoundChannel(en_pssMoving);
  // A dead puppet must not keep an object hanging on its joint. On a second run nothing is held
  // and the call returns early.
  ReleaseCarriedObject();
}

void CPuppetEntity::Explode(void) {
  // Either flag stops a second explosion, including one requested while this one is still in
  // progress, for instance by its own blast.
  if (en_plfLocalFlags & (PLF_EXPLODED | PLF_CURRENTLY_EXPLODING)) return;
  en_plfLocalFlags |= PLF_CURRENTLY_EXPLODING;
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveCorpse(this);
  FreeFastLightComponent();
  StopLiving();
  MakeRidersLeaveRide();
  // Comes before the destruction and the shutdown, because it reads the puppet's placement, model
  // and sound ranges.
  SpawnExplosionSoundAndEffect();
  Destroy(1);
  en_plfLocalFlags |= PLF_EXPLODED;
  // PLF_EXPLODED is already set, so if the blast leads back to OnDeath for this puppet, the
  // explosion is not tried again.
  InflictExplosionDamage();
  // Drops pending thinks such as a scheduled burn-out or disappearance, which would otherwise come
  // due on a puppet that is shutting down.
  CancelThinks();
  en_plfLocalFlags |= PLF_FINAL_SHUT_DOWN;
  OnShutDown();
}

CString CPuppetEntity::GetDestructionPrefix(void) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // An empty prefix stays empty instead of becoming a lone underscore; "robot" becomes "robot_".
  if (ppp == nullptr || ppp->pp_pdpDeath.pdp_strDestructionPrefix.IsEmpty()) return CString();
  return ppp->pp_pdpDeath.pdp_strDestructionPrefix + "_";
}

void CPuppetEntity::DisposeCorpse(void) { FadeOut(); }

void CPuppetEntity::FadeOut(void) {
  SetState(PS_FADE_OUT);
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CCorpseSinkConfig *pcsc = pggp != nullptr ? pggp->ggp_pcscCorpseSinkConfig : nullptr;
  // Without the configuration the puppet only changes state, and its corpse stays for good as far
  // as this method is concerned.
  if (pcsc == nullptr) return;
  // Done before the disposal test, so a corpse that has to stay loses these abilities too.
  en_ulPuppetExecutionAbilities = 0;
  if (!CanDisposeCorpse()) return;
  const FLOAT fDelay = pcsc->csc_fCorpseSteadyPeriod;
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp != nullptr && ppp->pp_pdpDeath.pdp_bCorpseBurnsOut) {
    ScheduleThink(fDelay, &mdMethodThunk<&CPuppetEntity::StartCorpseBurnOutEffect>);
    return;
  }
  if (CModelRenderable *pmr = GetModelRenderable()) pmr->as_ulFlags |= ASF_NOTIFY_ON_RENDERED;
  // The first check comes 2 later than a burn-out would start: a steady period of 10 gives 12.
  ScheduleThink(fDelay + 2.0f, &mdMethodThunk<&CPuppetEntity::DisappearCorpseIfPosible>);
}

// Where the first active player is: its puppet, else its brain.
static BOOL FirstActivePlayerPosition(Vector3f &vPosition) {
  CPlayerBrainEntity *pbr = gamGetFirstActivePlayer();
  // On FALSE the position is left unset, so callers must test the result before using it.
  if (pbr == nullptr) return FALSE;
  QuatVect qv;
  if (CPlayerPuppetEntity *ppup = pbr->GetPuppet()) {
    ppup->GetPlacement(qv);
  } else {
    pbr->GetPlacement(qv);
  }
  vPosition = qv.v;
  return TRUE;
}

void CPuppetEntity::DisappearCorpseIfPosible(void) {
  Vector3f vPlayer;
  // With no active player there is nobody to notice, so the corpse counts as far away.
  BOOL bFar = !FirstActivePlayerPosition(vPlayer);
  if (!bFar) {
    QuatVect qv;
    GetPlacement(qv);
    // Compares squares to avoid a root: 625 is 25 squared, and a player at exactly 25 still counts
    // as near.
    bFar = LengthSquared(vPlayer - qv.v) > 625.0f;
  }
  // Both conditions are needed: a corpse behind a nearby player stays, and so does a distant one
  // that was rendered.
  if (!en_bRenderedSinceLastCheck && bFar) {
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveCorpse(this);
    en_plfLocalFlags |= PLF_FINAL_SHUT_DOWN;
    OnShutDown();
    return;
  }
  // Starts a new interval, so a corpse that was seen must go a whole 2 without being rendered
  // before it can disappear.
  en_bRenderedSinceLastCheck = FALSE;
  ScheduleThink(2.0f, &mdMethodThunk<&CPuppetEntity::DisappearCorpseIfPosible>);
}

void CPuppetEntity::StartCorpseBurnOutEffect(void) {
  // Taken off the world's corpse list before the paths split, so the early shutdown leaves no
  // entry behind either.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveCorpse(this);
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CCorpseSinkConfig *pcsc = pggp != nullptr ? pggp->ggp_pcscCorpseSinkConfig : nullptr;
  if (GetModelRenderable() == nullptr || GetMechanism() == nullptr || pcsc == nullptr) {
    // Nothing can be shown burning, so the shutdown follows almost at once, still through a think
    // and not from inside this one.
    ScheduleThink(_fAtOnce, &mdMethodThunk<&CPuppetEntity::OnLocalShutDown>);
    return;
  }
  SpawnBurnOutDecal();
  en_pnfNetFlags |= PNF_BURNING_OUT;
  // This period ends the corpse, while the material change follows the two part durations of the
  // global parameters. They are separate values, so changing one does not move the other.
  ScheduleThink(pcsc->csc_fCorpseBurnOutPeriod, &mdMethodThunk<&CPuppetEntity::OnLocalShutDown>);
}
