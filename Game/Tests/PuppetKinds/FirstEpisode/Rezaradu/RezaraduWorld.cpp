/*
 * Builds and tears down the small world in which the flying boss is tested, and supplies the
 * helpers that put a boss, a player, monsters and trigger targets into it. SetUp has to run first,
 * because NewPlayer writes into the game information entity that it creates. A typical run makes a
 * property record, creates and boots a boss from it, gives it a player as foe, triggers it and
 * then moves the clock on tick by tick. Records and target properties collect in two vectors,
 * which TearDown frees once the base fixture has been torn down.
 */
#include "Game/Tests/PuppetKinds/FirstEpisode/Rezaradu/RezaraduWorld.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityProperties.h"

CDataType *CRzwTriggerTarget::mdGetDataType(void) const { return mdTypeOf<CRzwTriggerTarget>(); }

// Events other than a trigger return 0 and leave both the count and the last causer as they were.
// The ID is tested before the cast because a static_cast to CCausedEntityEvent checks nothing
// itself.
INDEX CRzwTriggerTarget::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  tt_ctTriggers++;
  tt_henCaused = static_cast<const CCausedEntityEvent &>(ee).ee_henCaused;
  return 1;
}

namespace {
constexpr SDeclRecord _adrRezaraduWorldTest[] = {
  mdStruct<CRzwTriggerTarget>("CRzwTriggerTarget").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("RezaraduWorldTest", "RezaraduWorldTest", _adrRezaraduWorldTest);

void RezaraduWorldFixture::SetUp(void) {
  PuppetLifecycleFixture::SetUp();
  // The lookup lets the set-up run repeatedly in one process: a module that is already there only
  // gets its blocks declared again.
  if (modFindModule("RezaraduWorldTest") == nullptr) mdDeclareModule("RezaraduWorldTest");
  else mdDeclareModuleBlocks("RezaraduWorldTest");
  // The global random state is saved before the fixed seed goes in; the other way round, TearDown
  // would restore the test's seed instead of the earlier state.
  rw_rsSaved = mth_rsRandom;
  mthSetRandomSeed(7, 11);
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  else mdDeclareModuleBlocks("Input");
  RegisterClass("CGenericProjectileEntity", "CGenericProjectileProperties", 9140);
  RegisterClass("CVQ1TwisterEntity", "CVQ1TwisterProperties", 9141);
  rw_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(rw_pgie);
  plf_pwie->en_henGameInfoEntity = rw_pgie;
  Ptr<CResource> pres(NewParams().Get());
  tstWriteResourceFile(REZARADU_WIND_PARAMS_FILE, pres);
}

void RezaraduWorldFixture::TearDown(void) {
  netSetNetworkInterface(nullptr);
  // The pointer is still null if SetUp ended before creating the entity. The player slots are
  // emptied while the entity still exists, before the base fixture is torn down.
  if (rw_pgie != nullptr) {
    for (INDEX i = 0; i < GAME_PLAYER_SLOTS; i++) rw_pgie->en_ahenPlayers[i] = nullptr;
  }
  PuppetLifecycleFixture::TearDown();
  // The records go only after the base teardown, so they outlive its work on the entities that
  // were made from them.
  for (CPuppetProperties *ppr : rw_appr) obDeleteObject(ppr);
  rw_appr.clear();
  for (CEntityProperties *pep : rw_aepTargets) obDeleteObject(pep);
  rw_aepTargets.clear();
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(REZARADU_WIND_PARAMS_FILE)) filDeleteFile_t(ec, REZARADU_WIND_PARAMS_FILE);
  mthSetRandomSeed(rw_rsSaved.rs_ulA, rw_rsSaved.rs_ulB);
}

CVQ1RezaraduPuppetProperties *RezaraduWorldFixture::NewBossProperties(const Vector3f &vPosition) {
  CVQ1RezaraduPuppetProperties *prp = new (mdTypeOf<CVQ1RezaraduPuppetProperties>()) CVQ1RezaraduPuppetProperties;
  prp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(1.0f);
  // Lengths count in tenths of a second: 30 for "Raise" is three seconds, 10 is one second.
  tstAddAnimations(pmc, {{"Raise", 30}, {"Idle", 10}, {"FireProjectiles", 10}, {"FireTwisters", 10}, {"DeathBlow", 20}});
  prp->ep_pmcInstanceModel = pmc;
  Ptr<CPuppetParams> ppp = NewParams();
  ppp->pp_phpHealth.php_slMaxHealth = 1000;
  prp->ep_pppPuppetParams = ppp;
  rw_appr.push_back(prp);
  return prp;
}

CVQ1RezaraduPuppetEntity *RezaraduWorldFixture::NewBoss(CVQ1RezaraduPuppetProperties *prp) {
  // The simulation clock is brought to Now() before creation and boot, so that code reading it
  // there sees the current time.
  plf_sim.sim_tmCurrent = Now();
  CVQ1RezaraduPuppetEntity *pen = CreateOf<CVQ1RezaraduPuppetEntity>(prp);
  pen->OnBoot();
  if (CBrainEntity *pbr = pen->GetBrain()) {
    // A foe manager is added only where the brain has none, and is linked in both directions.
    // Without a brain the boss comes back with no foe manager, and NewPlayer then sets no foe.
    if (pbr->GetFoeManager() == nullptr) {
      CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
      wldAddEntity(pfm);
      pfm->en_henBrain = pbr;
      pbr->en_henFoeManager = pfm;
    }
  }
  return pen;
}

CPlayerPuppetEntity *RezaraduWorldFixture::NewPlayer(const Vector3f &vPosition, CVQ1RezaraduPuppetEntity *penBoss) {
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  pbr->en_henPuppet = ppup;
  ppup->en_henBrain = pbr;
  ppup->en_pnfNetFlags |= PNF_ALIVE;
  ppup->en_baAlignment = BA_GOOD;
  ppup->en_pppPuppetParams = NewParams();
  ppup->SetHealth(100);
  ppup->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  // The slot, like the foe manager below, holds the player's brain and not its puppet. A second
  // call replaces the player in slot 0.
  rw_pgie->en_ahenPlayers[0] = pbr;
  plf_pwie->AddPuppetInExisting(ppup);
  if (penBoss != nullptr) {
    if (CFoeManagerEntity *pfm = penBoss->GetFoeManager()) pfm->en_henFoe = pbr;
  }
  return ppup;
}

CWitFoePuppet *RezaraduWorldFixture::NewMonster(EBrainAligment ba, const Vector3f &vPosition) {
  CWitFoePuppet *pen = NewPuppet(ba, 100, 100);
  pen->en_pppPuppetParams = NewParams();
  pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  plf_pwie->AddPuppetInExisting(pen);
  return pen;
}

CRzwTriggerTarget *RezaraduWorldFixture::NewTriggerTarget(CEntityProperties *&pepTarget) {
  CRzwTriggerTarget *pen = new (mdTypeOf<CRzwTriggerTarget>()) CRzwTriggerTarget;
  wldAddEntity(pen);
  pepTarget = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
  pepTarget->ep_penEntity = pen;
  // The caller gets the properties through the reference but does not own them; TearDown deletes
  // them.
  rw_aepTargets.push_back(pepTarget);
  return pen;
}

// The 101 ticks of 0.05 s make 5.05 s, one tick more than the five seconds the rise is given.
void RezaraduWorldFixture::Start(CVQ1RezaraduPuppetEntity *pen) {
  ETrigger ee;
  pen->HandleEvent(ee);
  // The rise's growth and "Raise" (3 s) are both over after 5 s.
  Ticks(pen, 101);
}

// The damage goes straight to OnReceiveDamage, with no projectile or collision involved, and its
// direction is fixed along negative z.
void RezaraduWorldFixture::Hit(CPuppetEntity *pen, SLONG slAmount, EDamageType dmt, const char *strWeapon) {
  CDamage dmg;
  dmg.dmg_slAmount = slAmount;
  dmg.dmg_eType = dmt;
  dmg.dmg_idWeapon = IDENT(strWeapon);
  dmg.dmg_vDirection = Vector3f(0, 0, -1);
  pen->OnReceiveDamage(dmg);
}

void RezaraduWorldFixture::Tick(CVQ1RezaraduPuppetEntity *pen) {
  const Time tmNext = Now() + simSecondsToTime(ecf_game.ftg_fStep);
  // The clock and the tick length are set before StepTo, so whatever runs within the step already
  // reads the new time.
  plf_sim.sim_tmCurrent = tmNext;
  plf_sim.sim_fLastTickLength = ecf_game.ftg_fStep;
  // The scripting domain steps the boss while it steps, then its thinks.
  StepTo(tmNext);
  (void)pen;
}
