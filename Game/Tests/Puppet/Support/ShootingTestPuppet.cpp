/*
 * Drives a puppet through its shooting states on a clock that the test owns. ScheduleThink stores
 * a due time and a thunk; RunNextThink takes the earliest, moves the clock to it and looks the
 * thunk up in a table to call the matching method, which may schedule the next. RunFor repeats
 * this over a stretch of time. The free functions build the puppet with its recording shooter, the
 * animations and the attack parameters. The puppet and the tests share the game's ftg_tmNow, so
 * the game object must outlive the calls that schedule or run thinks.
 */
#include "Game/Tests/Puppet/Support/ShootingTestPuppet.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetParams.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <algorithm>
#include <cstdio>

namespace {
// Each think of the shooting chain, with the operation it runs.
struct SStep {
  FFunctionThunk s_pf;
  void (CPuppetEntity::*s_pfm)(void);
};
// A new step of the chain needs a row here. A think whose thunk has no row is still taken off the
// list and still moves the clock, but runs nothing.
const SStep _asSteps[] = {
  {&mdMethodThunk<&CPuppetEntity::Shooting_ApproachFoe>, &CPuppetEntity::Shooting_ApproachFoe},
  {&mdMethodThunk<&CPuppetEntity::Shooting_WaitBeforePrepare>, &CPuppetEntity::Shooting_WaitBeforePrepare},
  {&mdMethodThunk<&CPuppetEntity::Shooting_Prepare>, &CPuppetEntity::Shooting_Prepare},
  {&mdMethodThunk<&CPuppetEntity::Shooting_PrepareEnded>, &CPuppetEntity::Shooting_PrepareEnded},
  {&mdMethodThunk<&CPuppetEntity::Shooting_AimingEnded>, &CPuppetEntity::Shooting_AimingEnded},
  {&mdMethodThunk<&CPuppetEntity::Shooting_CountBlast>, &CPuppetEntity::Shooting_CountBlast},
  {&mdMethodThunk<&CPuppetEntity::Shooting_AutoGenerateBlast>, &CPuppetEntity::Shooting_AutoGenerateBlast},
  {&mdMethodThunk<&CPuppetEntity::Shooting_Reload>, &CPuppetEntity::Shooting_Reload},
  {&mdMethodThunk<&CPuppetEntity::Shooting_ReloadEnded>, &CPuppetEntity::Shooting_ReloadEnded},
  {&mdMethodThunk<&CPuppetEntity::Shooting_FireOneRound>, &CPuppetEntity::Shooting_FireOneRound},
  {&mdMethodThunk<&CPuppetEntity::SetDefaultState>, &CPuppetEntity::SetDefaultState},
};

// Ten frames a second: the last frame's index in tenths is the length.
void AddAnimation(CAnimSet *pas, const char *strName, INDEX iLastFrame);

// The shoot animations of the test puppets.
CAnimSet *NewShootAnimSet(void) {
  CAnimSet *pas = mdlNewAnimSet();
  AddAnimation(pas, "Fire", 5);
  AddAnimation(pas, "FireLoop", 10);
  AddAnimation(pas, "Prepare", 4);
  AddAnimation(pas, "Aim", 3);
  AddAnimation(pas, "Reload", 6);
  AddAnimation(pas, "Unprepare", 2);
  // Comes after the last Add, so that it works on the complete set.
  pas->mdPostRead();
  return pas;
}

void AddAnimation(CAnimSet *pas, const char *strName, INDEX iLastFrame) {
  CAnimation *pan = mdlNewAnimation(IDENT(strName));
  pan->an_iLastFrame = iLastFrame;
  // Rate and frame time are stored separately and must stay reciprocal. With "Fire" ending at
  // frame 5, 5 * 0.1 gives its 0.5 seconds.
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  pas->as_canAnimations.Add(pan);
}
}  // namespace

CShootingTestPuppet::~CShootingTestPuppet() {
  if (stp_pmr != nullptr) stp_pmr->DeleteSubtree();
}

CSMEntry *CShootingTestPuppet::ScheduleThink(FLOAT fDelay, FFunctionThunk pfThink) {
  // The due time is absolute, so moving the clock by hand shortens the wait. The list stays in the
  // order of scheduling, not of due times.
  stp_astThinks.push_back({stp_pgame->ftg_tmNow + simSecondsToTime(fDelay), pfThink});
  return nullptr;
}

void CShootingTestPuppet::SetState(PuppetState ps) {
  // Noted before the base call, so a state set from within it comes after this one. The number is
  // the enum's value.
  stp_astrStates.push_back("SetState " + std::to_string((INDEX)ps));
  CPuppetEntity::SetState(ps);
}

BOOL CShootingTestPuppet::RunNextThink(void) {
  if (stp_astThinks.empty()) return FALSE;
  // min_element returns the first of equal elements, so thinks due at the same time run in the
  // order they were scheduled.
  auto it = std::min_element(stp_astThinks.begin(), stp_astThinks.end(),
                             [](const SShootingThink &a, const SShootingThink &b) { return a.st_tmDue < b.st_tmDue; });
  // Copied and erased before the call, because the step may schedule or cancel thinks and so
  // invalidate the iterator.
  const SShootingThink st = *it;
  stp_astThinks.erase(it);
  // The clock never goes back: a think that is already overdue runs at the present time.
  stp_pgame->ftg_tmNow = std::max(stp_pgame->ftg_tmNow, st.st_tmDue);
  for (const SStep &s : _asSteps) {
    if (s.s_pf == st.st_pfThink) (this->*s.s_pfm)();
  }
  return TRUE;
}

// Each pass finds the earliest due time, capped at the end, makes the attack requests up to it and
// then runs that think. With a step of 0.05 and a think due after 0.12 seconds, requests are made
// at 0, 0.05 and 0.10 before the think runs. With bRefreshAttack the game's step must be above
// zero, or the inner loop does not advance.
void CShootingTestPuppet::RunFor(DOUBLE dSeconds, BOOL bRefreshAttack) {
  const Time tmEnd = stp_pgame->ftg_tmNow + simSecondsToTime(dSeconds);
  const Time tmStep = simSecondsToTime(stp_pgame->ftg_fStep);
  Time tmNextRefresh = stp_pgame->ftg_tmNow;
  for (;;) {
    Time tmNext = tmEnd;
    for (const SShootingThink &st : stp_astThinks) tmNext = std::min(tmNext, st.st_tmDue);
    if (bRefreshAttack) {
      // The step's attack request comes before the thinks due in it.
      while (tmNextRefresh <= tmNext) {
        stp_pgame->ftg_tmNow = std::max(stp_pgame->ftg_tmNow, tmNextRefresh);
        // Only prolongs shooting that is under way; the test has to start it.
        if (en_psState == PS_SHOOTING) en_tmAttackDesired = stp_pgame->ftg_tmNow;
        tmNextRefresh = tmNextRefresh + tmStep;
      }
    }
    // A think due exactly at the end stays in the list for the next run, while an attack request
    // due at that moment has already been made.
    if (tmNext >= tmEnd) break;
    RunNextThink();
  }
  stp_pgame->ftg_tmNow = tmEnd;
}

FLOAT CShootingTestPuppet::DelayOf(FFunctionThunk pfThink) const {
  FLOAT fDelay = -1.0f;
  INDEX ct = 0;
  for (const SShootingThink &st : stp_astThinks) {
    if (st.st_pfThink != pfThink) continue;
    // Time counts in units of 1/2^32 second, so a difference of 2147483648 comes out as 0.5. An
    // overdue think gives a negative delay.
    fDelay = (FLOAT)((DOUBLE)(st.st_tmDue - stp_pgame->ftg_tmNow).value / 4294967296.0);
    ct++;
  }
  return ct == 1 ? fDelay : -1.0f;
}

std::vector<std::string> CShootingTestPuppet::ActionAnimations(void) const {
  std::vector<std::string> astr;
  CAnimQueue *paq = stp_pmr != nullptr ? &stp_pmr->GetModelInstance()->mi_aqAnimQueue : nullptr;
  PlayedListImp *ppli = paq != nullptr ? paq->GetNewestState() : nullptr;
  // Without a model, or before a state exists in the queue, the result is an empty list.
  if (ppli == nullptr) return astr;
  for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
    const PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
    if (pai.pai_iAnimationGroup != 3) continue;
    char ach[32];
    // %g drops trailing zeros: a speed of 1.0 is written "1" and one of 1.5 is written "1.5".
    std::snprintf(ach, sizeof(ach), "%g", pai.pai_fSpeedMul);
    astr.push_back(std::string(pai.pai_idAnimation.GetName()) + "/" + std::to_string(pai.pai_ulFlags) + "/" + ach);
  }
  return astr;
}

void CRecordingShooter::ShootBlast(const IDENT &idAttack, const IDENT &idBlast, FLOAT fRatio) {
  rs_astrBlasts.push_back(std::string(idAttack.GetName()) + "/" + idBlast.GetName());
  // Kept beside the name at the same index; the two lists must grow together.
  rs_afRatios.push_back(fRatio);
  if (rs_bFireForReal) CShooterEntity::ShootBlast(idAttack, idBlast, fRatio);
}

CShootingTestPuppet *stpNewPuppet(CFixedTimeGame *pgame, BOOL bWithModel) {
  CShootingTestPuppet *pen = memNewTypedObject<CShootingTestPuppet>(mdTypeOf<CPuppetEntity>());
  pen->stp_pgame = pgame;
  pen->en_pnfNetFlags = PNF_ALIVE;
  pen->en_psState = PS_DEFAULT;
  pen->en_bTouchedFloorOnce = TRUE;
  CRecordingShooter *pshe = memNewTypedObject<CRecordingShooter>(mdTypeOf<CShooterEntity>());
  // The link is made both ways: the shooter knows its owner, and the puppet's handle is what
  // stpShooter and stpDeletePuppet go by.
  pshe->SetOwner(pen);
  pen->en_henShooter = pshe;
  if (!bWithModel) return pen;
  CAnimSet *pas = NewShootAnimSet();
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  pen->stp_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pen->stp_pmr->as_ulFlags |= ASF_OWNERLESS;
  pen->stp_pmr->GetModelInstance()->SetConfiguration(pmc);
  return pen;
}

CRecordingShooter *stpShooter(CShootingTestPuppet *pen) {
  // The cast is unchecked, so it holds only for a puppet whose shooter is still the one made in
  // stpNewPuppet.
  return static_cast<CRecordingShooter *>(pen->en_henShooter.Get());
}

void stpDeletePuppet(CShootingTestPuppet *pen) {
  // The shooter goes first, since it is reached through the puppet's handle, which is gone once
  // the puppet is deleted.
  if (CEntity *pshe = pen->en_henShooter.Get()) obDeleteObject(pshe);
  obDeleteObject(pen);
}

CShootingProcess &stpAddOneShotProcess(CPuppetParams &ppp, const char *strName) {
  CShootingProcess &sp = ppp.pp_paPuppetAttack.pa_aspShoot.Push();
  sp.sp_idName = IDENT(strName);
  CShootAnimation &sa = sp.sp_asaShootAnimations.Push();
  sa.sa_idShootAnimation = IDENT("Fire");
  sp.sp_csbBlasts.Push().sb_idBlast = IDENT("Bullet");
  // The reference points into the parameters' own array. A test can adjust the process through it
  // while ppp lives.
  return sp;
}

CShootingProcess &stpAddTurretProcess(CPuppetParams &ppp, INDEX slDamage, FLOAT fPeriod) {
  CShootingProcess &sp = ppp.pp_paPuppetAttack.pa_aspShoot.Push();
  sp.sp_idName = IDENT("Turret");
  sp.sp_pfPlayerFire = PF_FIRE01;
  CShootAnimation &sa = sp.sp_asaShootAnimations.Push();
  sa.sa_idShootAnimation = IDENT("FireLoop");
  sa.sa_bLoopShootAnimation = TRUE;
  sa.sa_fShootPeriod = fPeriod;
  // The same name as the blast entry pushed below; change both together.
  sa.sa_idAutoGeneratedBlast = IDENT("Bullet");
  CShootBlast &sb = sp.sp_csbBlasts.Push();
  sb.sb_idBlast = IDENT("Bullet");
  sb.sb_fScatteringDistance = 100.0f;
  // The turret's barrel may turn anywhere its look target is.
  sb.sb_fBarrelShootoutDeclineH = 180.0f;
  sb.sb_fBarrelShootoutDeclineP = 90.0f;
  sb.sb_bfBulletFiring.bf_ctBullets = 1;
  sb.sb_bfBulletFiring.bf_btBulletType = BT_RAY_NO_TRAIL;
  sb.sb_bfBulletFiring.bf_dtDamageType = DMT_BULLET;
  sb.sb_bfBulletFiring.bf_slBulletDamage = slDamage;
  sb.sb_bfBulletFiring.bf_fBulletReach = 100.0f;
  return sp;
}

Ptr<CPuppetParams> stpNewTurretParams(INDEX slDamage, FLOAT fPeriod) {
  Ptr<CPuppetParams> ppp = Ptr<CPuppetParams>(new (mdTypeOf<CTurretPuppetParams>()) CTurretPuppetParams);
  ppp->pp_pbpBody.pbp_vViewOrigin = Vector3f(0, 0, 0);
  stpAddTurretProcess(*ppp, slDamage, fPeriod);
  return ppp;
}

Ptr<CModelConfiguration> stpNewTurretModel(void) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
  // The box model may come without an animation host. One is made only then, so a host that is
  // already there keeps its sets.
  if (pmc->mc_pahAnimHost.Get() == nullptr) pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(NewShootAnimSet());
  return pmc;
}

// Only the look target is written; the shooter and the shooting state stay as they are.
void stpAimTurret(CPuppetEntity *penTurret, CEntity *penTarget) { penTurret->en_henLookTarget = penTarget; }
