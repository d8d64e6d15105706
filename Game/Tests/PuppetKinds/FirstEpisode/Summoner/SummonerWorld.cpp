/*
 * Builds the world that summoner tests run in and cleans it up afterwards. The builders stack:
 * NewStartableProperties fills template groups and marker chains on top of NewSummonerProperties,
 * and NewSummoner turns the finished properties into a booted entity, so markers must exist before
 * it is called. Marker and template properties are raw allocations recorded in sw_apep, which
 * TearDown deletes. SetUp fixes the random seed and the step length, which makes draws repeatable
 * and gives RunFor the step it divides by.
 */
#include "Game/Tests/PuppetKinds/FirstEpisode/Summoner/SummonerWorld.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Console/ConsoleServices.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>

// Being static, it gets the fixture back through pv, the pointer given at registration. The count
// bounds the text, so no terminating zero is relied on, and messages of different levels end up in
// the same string.
void SummonerWorldFixture::Hear(void *pv, ULONG, const char *pch, INDEX ct) {
  ((SummonerWorldFixture *)pv)->sw_strLog.append(pch, (size_t)ct);
}

void SummonerWorldFixture::SetUp(void) {
  CannonWorldFixture::SetUp();
  RegisterClass("CVQ1SummonerProjectileEntity", "CVQ1SummonerProjectileProperties", 9712);
  // The thrown projectiles' parameters, with a model that flies a small box.
  prjtWriteParamsFile(VQ1SUMMONER_PROJECTILE_PARAMS);
  // The random state is global, so it is saved before seeding and put back by TearDown; otherwise
  // the fixed seed would carry over into later tests.
  sw_rsSaved = mth_rsRandom;
  mthSetRandomSeed(0x5EED1234u, 0x0BADF00Du);
  ecf_game.ftg_fStep = 0.05f;
  conAddLogListener(Hear, this);
}

void SummonerWorldFixture::TearDown(void) {
  // The listener is removed with the same function and pointer it was added with, before anything
  // else is torn down.
  conRemoveLogListener(Hear, this);
  mthSetRandomSeed(sw_rsSaved.rs_ulA, sw_rsSaved.rs_ulB);
  CannonWorldFixture::TearDown();
  // These were handed to marker entities through OnCreate, so they are deleted only after the base
  // fixture has finished its own teardown.
  for (CEntityProperties *pep : sw_apep) obDeleteObject(pep);
  sw_apep.clear();
  for (CPuppetParams *ppp : sw_appp) CSmartObject::RemoveReference(ppp);
  sw_appp.clear();
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(VQ1SUMMONER_PROJECTILE_PARAMS)) filDeleteFile_t(ec, VQ1SUMMONER_PROJECTILE_PARAMS);
}

CVQ1SummonerPuppetProperties *SummonerWorldFixture::NewSummonerProperties(void) {
  CVQ1SummonerPuppetProperties *pspp = new (mdTypeOf<CVQ1SummonerPuppetProperties>()) CVQ1SummonerPuppetProperties;
  Ptr<CModelConfiguration> pmc = lcpBoxModel();
  // Ten frames last one second: the 30 of "MagicAttack" make 3 s and the 15 of "Vanishing" 1.5 s.
  tstAddAnimations(pmc, {{"Appearing", 10}, {"Idle", 10}, {"MagicAttack", 30}, {"Vanishing", 15}, {"Chanting", 10},
                         {"Death", 20}});
  pspp->ep_pmcInstanceModel = pmc;
  Ptr<CPuppetParams> ppp = NewParams();
  ppp->pp_phpHealth.php_slMaxHealth = 1000;
  pspp->ep_pppPuppetParams = ppp;
  pspp->ep_boxControlArea = Box3f(Vector3f(-50, -10, -50), Vector3f(50, 10, 50));
  // Recorded in the base fixture's list, not in sw_apep, so the delete loop in TearDown does not
  // touch it.
  cw_appr.push_back(pspp);
  return pspp;
}

// A count of zero returns null, so a caller that dereferences the result must ask for at least one
// marker.
CVQ1SummonerMarkerProperties *SummonerWorldFixture::NewTeleportChain(INDEX ct, FLOAT fRange) {
  CVQ1SummonerMarkerProperties *psmpFirst = nullptr, *psmpLast = nullptr;
  for (INDEX i = 0; i < ct; i++) {
    auto *psmp = new (mdTypeOf<CVQ1SummonerMarkerProperties>()) CVQ1SummonerMarkerProperties;
    // Three markers stand at x = 30, 60 and 90; the last two lie beyond the edge of the control
    // area at x = 50.
    psmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(30.0f * (i + 1), 0, 0));
    psmp->ep_fMarkerRange = fRange;
    sw_apep.push_back(psmp);
    auto *pen = new (mdTypeOf<CVQ1SummonerMarkerEntity>()) CVQ1SummonerMarkerEntity;
    wldAddEntity(pen);
    // Properties and entity are linked before OnCreate runs, and placement and range are already
    // filled in by then.
    psmp->ep_penEntity = pen;
    pen->OnCreate(psmp);
    if (psmpLast != nullptr) psmpLast->ep_hepNextMarker = Handle<CPathMarkerProperties>(psmp);
    if (psmpFirst == nullptr) psmpFirst = psmp;
    psmpLast = psmp;
  }
  return psmpFirst;
}

CVQ1EnemyMarkerProperties *SummonerWorldFixture::NewSpawnChain(INDEX ct) {
  CVQ1EnemyMarkerProperties *pempFirst = nullptr, *pempLast = nullptr;
  for (INDEX i = 0; i < ct; i++) {
    auto *pemp = new (mdTypeOf<CVQ1EnemyMarkerProperties>()) CVQ1EnemyMarkerProperties;
    // Three markers stand at x = -5, 0 and 5; with another count the row is no longer centred on x
    // = 0.
    pemp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(-5.0f + 5.0f * i, 0, -20));
    sw_apep.push_back(pemp);
    auto *pen = new (mdTypeOf<CVQ1EnemyMarkerEntity>()) CVQ1EnemyMarkerEntity;
    wldAddEntity(pen);
    pemp->ep_penEntity = pen;
    pen->OnCreate(pemp);
    // Written on the entity after OnCreate, so it replaces whatever range creation left there; the
    // teleport chain sets its range in the properties instead.
    pen->en_fMarkerRange = 2.0f;
    if (pempLast != nullptr) pempLast->ep_hepNextMarker = Handle<CPathMarkerProperties>(pemp);
    if (pempFirst == nullptr) pempFirst = pemp;
    pempLast = pemp;
  }
  return pempFirst;
}

CPuppetProperties *SummonerWorldFixture::NewTemplate(SLONG slScore) {
  CPuppetProperties *ppr = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  Ptr<CPuppetParams> ppp = NewParams();
  ppp->pp_mppMiscPuppetParams.mpp_slScore = slScore;
  ppr->ep_pppPuppetParams = ppp;
  ppr->ep_bMultiSpawnerTemplate = TRUE;
  sw_apep.push_back(ppr);
  return ppr;
}

void SummonerWorldFixture::FillGroup(CVQ1SummonerPuppetProperties *pspp, INDEX iGroup,
                                     std::initializer_list<SLONG> aslScores) {
  INDEX i = 0;
  // Slots are filled from the first one and later slots keep what they had, so the list must not
  // be longer than the group's array.
  for (SLONG sl : aslScores) pspp->GetGroupTemplates(iGroup)[i++] = NewTemplate(sl)->GetHandle();
}

CVQ1SummonerPuppetProperties *SummonerWorldFixture::NewStartableProperties(void) {
  CVQ1SummonerPuppetProperties *pspp = NewSummonerProperties();
  for (INDEX iGroup = 0; iGroup < 3; iGroup++) FillGroup(pspp, iGroup, {100, 100, 100});
  pspp->ep_hepTeleportMarker = NewTeleportChain(3, 0.0f)->GetHandle();
  pspp->ep_hepSpawnMarker = NewSpawnChain(3)->GetHandle();
  return pspp;
}

CVQ1SummonerPuppetEntity *SummonerWorldFixture::NewSummoner(CVQ1SummonerPuppetProperties *pspp) {
  // The simulation clock is brought to the world's present first, so that code reading it during
  // creation or OnBoot does not see an older time.
  plf_sim.sim_tmCurrent = Now();
  CVQ1SummonerPuppetEntity *pen = CreateOf<CVQ1SummonerPuppetEntity>(pspp);
  pen->OnBoot();
  return pen;
}

CPuppetEntity *SummonerWorldFixture::NewEnemy(const Vector3f &vPosition, SLONG slScore) {
  CPuppetProperties *ppr = NewProperties(vPosition);
  Ptr<CPuppetParams> ppp = NewParams();
  ppp->pp_mppMiscPuppetParams.mpp_slScore = slScore;
  ppr->ep_pppPuppetParams = ppp;
  plf_sim.sim_tmCurrent = Now();
  CLcpPuppetEntity *pen = Create(ppr);
  pen->OnBoot();
  // Set on the entity once it has booted, which overrides any alignment that creation or booting
  // chose.
  pen->en_baAlignment = BA_EVIL;
  return pen;
}

std::vector<CVQ1SummonerProjectileEntity *> SummonerWorldFixture::Projectiles(void) {
  std::vector<CVQ1SummonerProjectileEntity *> apen;
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    auto *pen = dynamic_cast<CVQ1SummonerProjectileEntity *>(ecf_pwo->wo_cenEntities[i]);
    // A projectile marked for deletion can still be in the container; leaving it out keeps counts
    // to those still in play.
    if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
  }
  return apen;
}

void SummonerWorldFixture::RunFor(DOUBLE dSeconds) {
  // Part of a step counts as a whole tick: 0.12 s at 0.05 s a step is 2.4 and gives 3 ticks.
  // Subtracting 1e-6 keeps a quotient that rounding left just above a whole number from adding one
  // more.
  const INDEX ct = (INDEX)std::ceil(dSeconds / ecf_game.ftg_fStep - 1e-6);
  Ticks(ct);
}

BOOL SummonerWorldFixture::IsShown(CVQ1SummonerPuppetEntity *pen) const {
  // The renderable is read only for a corporeal summoner, which must therefore have one.
  return pen->en_bCorporeal && (pen->en_pre->as_ulFlags & VQ1SUMMONER_HIDDEN_FLAG) == 0;
}

DOUBLE SummonerWorldFixture::Seconds(void) const { return timToSeconds(Now()); }
