// The multi-spawner's templates: the pick of a spawn index by the counts
// and the difficulty, templates it cannot use, the side of its spawn slots,
// the enemies it adds to the level's totals and the games that drop it.
#include "Game/Tests/LevelLogic/Spawning/MultiSpawnerTestSupport.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Stats/GameStats.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <limits>

namespace {

// Difficulty flags of templates.
constexpr ULONG MST_CASUAL = 2, MST_NORMAL = 8, MST_HARD = 16, MST_FRANTIC = 64;

class MultiSpawner : public MultiSpawnerFixture {};

// Made current as the application state without taking over the world,
// the simulation or the network.
class CMstInertGame : public CFixedTimeGame {
public:
  BOOL Activate(void) override { return TRUE; }
  BOOL Deactivate(void) override { return TRUE; }
};

TEST_F(MultiSpawner, SpawnIndexesWalkTheCountsInListOrderAtTheGamesDifficulty) {
  CGameInfoEntity *pgie = AddGameInfo(AddWorldInfo());
  CMultiSpawnerProperties *pmsp = NewProperties();
  pmsp->ep_bRandomizeTemplateOrder = FALSE;
  AddTemplate(pmsp, NewTemplate("A"), 2);
  AddTemplate(pmsp, NewTemplate("Hard"), 5, MST_HARD);
  AddTemplate(pmsp, NewTemplate("B"), 1);
  // Picks hand out the copies made here, so this has to run after the templates are added and
  // before the first pick.
  pmsp->RefreshTemplateCopies();
  // The cycle is the smaller of the asked count and the sum of usable counts, and at least 1. At
  // normal difficulty Hard drops out and the sum is 2 + 1 = 3, so index 5 gives 5 % 3 = 2, past
  // A's values 0 and 1, which is B. At hard the sum is 8: index 7 is B and index 8 wraps to A.
  const struct {
    EGameDifficulty gd;
    INDEX ctCount;
    const char *strExpected;  // the picks of indexes 0 to 8
  } atc[] = {
    {GD_NORMAL, 3, "AABAABAAB"},
    // Larger than the sum: reduced to it.
    {GD_NORMAL, 100, "AABAABAAB"},
    {GD_NORMAL, 2, "AAAAAAAAA"},
    {GD_NORMAL, 0, "AAAAAAAAA"},
    {GD_HARD, 8, "AAHardHardHardHardHardBA"},
  };
  for (const auto &tc : atc) {
    // The difficulty changes between rows without a new refresh, so the pick itself has to apply
    // the filter.
    pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = tc.gd;
    std::string strPicks;
    for (INDEX i = 0; i < 9; i++) strPicks += NameOf(pmsp->PickSpawnTemplate(i, tc.ctCount));
    // A pick of nothing adds an empty name, which shortens the string and fails the comparison.
    EXPECT_EQ(strPicks, tc.strExpected) << tc.gd << " " << tc.ctCount;
  }
  // A template left out for its difficulty must not be reported as an unmarked one.
  EXPECT_EQ(CountHeard("not marked"), 0);
}

TEST_F(MultiSpawner, CountsOfNoneOrBelowGiveACycleOfOneSpawn) {
  AddGameInfo(AddWorldInfo());
  CMultiSpawnerProperties *pmsp = NewProperties();
  pmsp->ep_bRandomizeTemplateOrder = FALSE;
  CWeightedSpawnTemplate *pwstA = AddTemplate(pmsp, NewTemplate("A"), 0);
  CWeightedSpawnTemplate *pwstB = AddTemplate(pmsp, NewTemplate("B"), 0);
  pmsp->RefreshTemplateCopies();
  // A sum of 0: the cycle is one spawn, which no template's share holds.
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(pmsp->PickSpawnTemplate(i, 5).Get(), nullptr) << i;
  // A negative count is none: B's one spawn is every spawn.
  pwstA->wst_ctSpawnCount = -3;
  pwstB->wst_ctSpawnCount = 1;
  // The counts changed after the refresh, so they are read at the pick. The sum is 0 + 1 = 1, the
  // cycle shrinks from 5 to 1, and any index lands on B.
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(NameOf(pmsp->PickSpawnTemplate(i, 5)), "B") << i;
}

TEST_F(MultiSpawner, RandomOrderUsesEachShareOncePerCycle) {
  AddGameInfo(AddWorldInfo());
  CMultiSpawnerProperties *pmsp = NewProperties();
  AddTemplate(pmsp, NewTemplate("A"), 3);
  AddTemplate(pmsp, NewTemplate("B"), 2);
  pmsp->RefreshTemplateCopies();
  for (FLOAT fRndBase : {0.0f, 0.3f, 0.77f}) {
    pmsp->ep_fRndBase = fRndBase;
    std::string strCycle;
    for (INDEX i = 0; i < 5; i++) strCycle += NameOf(pmsp->PickSpawnTemplate(i, 5));
    // The order depends on the random base, so the test compares the sorted names. A share used
    // twice would show: AAABA sorts to AAAAB, not AAABB.
    std::string strSorted = strCycle;
    std::sort(strSorted.begin(), strSorted.end());
    EXPECT_EQ(strSorted, "AAABB") << fRndBase;
    // The next cycle repeats it.
    for (INDEX i = 0; i < 5; i++) EXPECT_EQ(NameOf(pmsp->PickSpawnTemplate(i + 5, 5))[0], strCycle[i]);
  }
}

TEST_F(MultiSpawner, WithoutAProjectEveryMarkedDifficultyCounts) {
  CMultiSpawnerProperties *pmsp = NewProperties();
  pmsp->ep_bRandomizeTemplateOrder = FALSE;
  AddTemplate(pmsp, NewTemplate("A"), 1, MST_FRANTIC);
  // With no difficulty flag set, this template stays out even when there is no project to ask for
  // a difficulty.
  AddTemplate(pmsp, NewTemplate("None"), 1, 0);
  AddTemplate(pmsp, NewTemplate("B"), 1, MST_CASUAL);
  pmsp->RefreshTemplateCopies();
  // A project without game information: no difficulty, no template.
  EXPECT_EQ(pmsp->PickSpawnTemplate(0, 2).Get(), nullptr);
  prjSetProjectInstance(nullptr);
  // The sum is 2 because None has no share. If it had one, index 1 would fall to it instead of B.
  EXPECT_EQ(NameOf(pmsp->PickSpawnTemplate(0, 2)) + NameOf(pmsp->PickSpawnTemplate(1, 2)), "AB");
  // The checks above are EXPECTs, which do not leave the test on failure, so the fixture's
  // instance is put back either way.
  prjSetProjectInstance(&ecf_game);
}

TEST_F(MultiSpawner, AnUnmarkedTemplateIsSkippedWithALineAtEveryPick) {
  AddGameInfo(AddWorldInfo());
  CMultiSpawnerProperties *pmsp = NewProperties();
  pmsp->ep_bRandomizeTemplateOrder = FALSE;
  CPuppetProperties *pppUnmarked = NewTemplate("A");
  pppUnmarked->ep_bMultiSpawnerTemplate = FALSE;
  AddTemplate(pmsp, pppUnmarked, 2);
  AddTemplate(pmsp, NewTemplate("B"), 1);
  pmsp->RefreshTemplateCopies();
  // The unmarked template's count of 2 is left out of the sum as well, so the cycle is 1 and all
  // three indexes give B.
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(NameOf(pmsp->PickSpawnTemplate(i, 3)), "B") << i;
  // Three picks give exactly three lines, so the refresh before them adds none.
  EXPECT_EQ(CountHeard("Multi spawner uses template entity that is not marked as multi spawner template.\n"), 3);
}

TEST_F(MultiSpawner, TemplatesOfAnotherSideThanTheFirstAreDropped) {
  AddGameInfo(AddWorldInfo());
  CMultiSpawnerProperties *pmsp = NewProperties();
  pmsp->ep_bRandomizeTemplateOrder = FALSE;
  CPuppetProperties *pppEvil = NewTemplate("A", BA_EVIL);
  // The first template in the list sets the side, here evil, that later ones are compared with.
  CWeightedSpawnTemplate *pwstA = AddTemplate(pmsp, pppEvil, 1);
  CWeightedSpawnTemplate *pwstB = AddTemplate(pmsp, NewTemplate("B", BA_GOOD), 1);
  CWeightedSpawnTemplate *pwstC = AddTemplate(pmsp, NewTemplate("C", BA_EVIL), 1);
  pmsp->RefreshTemplateCopies();
  EXPECT_EQ(CountHeard("Multi spawner can't use entities that have different spawnee limiting behavior\n"), 1);
  EXPECT_EQ(pwstA->wst_hepTemplate.Get(), pppEvil);
  // A dropped template loses both its link and its copy, but its entry stays in the list with
  // nothing to spawn.
  EXPECT_EQ(pwstB->wst_hepTemplate.Get(), nullptr);
  EXPECT_EQ(pwstB->wst_pepTemplateCopy, nullptr);
  EXPECT_NE(pwstC->wst_pepTemplateCopy, nullptr);
  EXPECT_EQ(pmsp->GetSpawneeCountLimitType(), (INDEX)SCLT_EVIL);
  // B no longer has a share, so the sum is 2 and index 1 goes to C.
  EXPECT_EQ(NameOf(pmsp->PickSpawnTemplate(1, 2)), "C");
  // The first valid template answers for the side; none answers "none".
  pwstA->wst_ulDifficultyFlags = MST_HARD;
  pwstC->wst_ulDifficultyFlags = MST_HARD;
  // Marked for hard alone, A and C do not fit the current difficulty. Their copies are still
  // there, so the answer comes from the flags at the time of the call.
  EXPECT_EQ(pmsp->GetSpawneeCountLimitType(), (INDEX)SCLT_NONE);
}

TEST_F(MultiSpawner, TheSpawnersCopyHoldsPreparedCopiesOfTheTemplates) {
  AddGameInfo(AddWorldInfo());
  CMultiSpawnerProperties *pmsp = NewProperties();
  CPuppetProperties *ppp = NewTemplate("A", BA_EVIL);
  AddTemplate(pmsp, ppp, 1);
  // Given so that the checks below can tell the copy, which must lose this link, from the
  // original, which must keep it.
  pmsp->ep_hspSpawner = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  pmsp->RefreshTemplateCopies();
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  pspn->SetSpawnProperties(pmsp, Handle<CEntity>());
  CMultiSpawnerProperties *pmspCopy = dynamic_cast<CMultiSpawnerProperties *>(pspn->en_hepSpawnProperties.Get());
  ASSERT_NE(pmspCopy, nullptr);
  EXPECT_EQ(pspn->en_scltSpawneeCountLimitType, SCLT_EVIL);
  EXPECT_EQ(pmspCopy->ep_hspSpawner.Get(), nullptr);
  ASSERT_NE(pmspCopy->ep_hstpTemplateProvider.Get(), nullptr);
  // The provider is copied too, not shared, so changes to the spawner's copy cannot reach the
  // original's templates.
  ASSERT_NE(pmspCopy->ep_hstpTemplateProvider.Get(), pmsp->ep_hstpTemplateProvider.Get());
  CWeightedSpawnTemplate *pwstCopy = pmspCopy->ep_hstpTemplateProvider->stp_cwstTemplates[0];
  // The copy drops its link to the template entity's properties and picks from its own prepared
  // copy alone.
  EXPECT_EQ(pwstCopy->wst_hepTemplate.Get(), nullptr);
  ASSERT_NE(pwstCopy->wst_pepTemplateCopy, nullptr);
  EXPECT_NE(pwstCopy->wst_pepTemplateCopy, pmsp->ep_hstpTemplateProvider->stp_cwstTemplates[0]->wst_pepTemplateCopy);
  EXPECT_EQ(NameOf(pmspCopy->PickSpawnTemplate(0, 1)), "A");
  // The flag goes from every copy.
  pmspCopy->ClearMultiSpawnerTemplateFlag();
  EXPECT_FALSE(static_cast<CPuppetProperties *>(pwstCopy->wst_pepTemplateCopy)->ep_bMultiSpawnerTemplate);
  // This spawner was never added to the world, so the test calls OnDelete itself before freeing
  // the object.
  pspn->OnDelete();
  obDeleteObject(pspn);
  // The original kept its own.
  EXPECT_NE(pmsp->ep_hspSpawner.Get(), nullptr);
  EXPECT_EQ(NameOf(pmsp->PickSpawnTemplate(0, 1)), "A");
}

TEST_F(MultiSpawner, TheEnemyTotalGrowsByTheSpawnersTotalDoubledOnlyAtBrovikWithTheFlag) {
  CGameInfoEntity *pgie = AddGameInfo(AddWorldInfo());
  // The added amount is total times multiplier, 4 * 3 = 12, and 24 when doubled. Doubling needs
  // both the Brovik difficulty and the flag. A template that does not count as a kill, or is on
  // the good side, adds 0.
  const struct {
    EGameDifficulty gd;
    BOOL bDouble;
    INDEX baTemplate;
    BOOL bCountsAsKill;
    SLONG slAdded;  // with a total of 4 and a multiplier of 3
  } atc[] = {
    {GD_NORMAL, FALSE, BA_EVIL, TRUE, 12}, {GD_NORMAL, TRUE, BA_EVIL, TRUE, 12},
    {GD_BROVIK, FALSE, BA_EVIL, TRUE, 12}, {GD_BROVIK, TRUE, BA_EVIL, TRUE, 24},
    {GD_BROVIK, TRUE, BA_EVIL, FALSE, 0},  {GD_NORMAL, FALSE, BA_GOOD, TRUE, 0},
  };
  for (const auto &tc : atc) {
    pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = tc.gd;
    CMultiSpawnerProperties *pmsp = NewProperties();
    CPuppetProperties *ppp = NewTemplate("A", tc.baTemplate);
    ppp->ep_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    ppp->ep_pppPuppetParams->pp_mppMiscPuppetParams.mpp_bCountsAsKill = tc.bCountsAsKill;
    AddTemplate(pmsp, ppp, 1);
    CMultiSpawnerEntity *pen = NewMultiSpawner(pmsp);
    CSpawnerEntity *pspn = pen->en_henSpawner.Get();
    ASSERT_NE(pspn, nullptr);
    // Set on the spawner itself, after NewMultiSpawner has created it.
    pspn->en_ctTotal = 4;
    pspn->en_bDoubleInBrovik = tc.bDouble;
    CGameStats gs;
    // Starting from 5 shows that the total is added to and not overwritten.
    gs.gs_lsCurrent.ls_ctKillsTotal.Set(5);
    pen->ContributeToGameTotalStats(gs, 3, FALSE);
    EXPECT_EQ(gs.gs_lsCurrent.ls_ctKillsTotal.Get(), 5 + tc.slAdded) << tc.gd << tc.bDouble << tc.baTemplate;
    DeleteMultiSpawner(pen);
  }
}

TEST_F(MultiSpawner, CooperativeGamesWithoutExtraEnemiesKeepOnlyMarkedMultiSpawners) {
  AddGameInfo(AddWorldInfo());
  // The running game, made current without taking over the world; the
  // game's parameters stay those of the fixture's instance.
  IProjectInstance *ppiSaved = appGetCurrentState();
  CMstInertGame *pgame = new CMstInertGame;
  prjSetProjectInstance(&ecf_game);
  appSetCurrentState(pgame);
  pgame->pi_ulActiveSpawnFlags = 0xFFFFFFFFUL;
  CProjectParams &pp = *ecf_game.pi_pppParams;
  // A copy by value, while pp refers to the fixture's own parameters that the loop changes.
  const CProjectParams ppSaved = pp;
  const struct {
    EGameType gt;
    BOOL bExtraEnemies;
    // 0xFFFEFFFF lacks just bit 16, the one a cooperative game without extra enemies asks for.
    // 0xFFFF0000 has that bit but none of the low sixteen, so it fails the base check instead.
    ULONG ulSpawnFlags;
    BOOL bKept;
  } atc[] = {
    {GT_COOPERATIVE, FALSE, 0xFFFEFFFFUL, FALSE}, {GT_COOPERATIVE, FALSE, 0xFFFFFFFFUL, TRUE},
    {GT_COOPERATIVE, TRUE, 0xFFFEFFFFUL, TRUE},   {GT_SINGLEPLAYER, FALSE, 0xFFFEFFFFUL, TRUE},
    // The base check still applies: no difficulty bit passes.
    {GT_COOPERATIVE, FALSE, 0xFFFF0000UL, FALSE},
  };
  for (const auto &tc : atc) {
    pp.sgp_gtGameType = tc.gt;
    pp.sgp_doDifficulty.do_bExtraMPEnemies = tc.bExtraEnemies;
    CMultiSpawnerEntity *pen = NewMultiSpawner(NewProperties());
    pen->en_ulSpawnFlags = tc.ulSpawnFlags;
    // The handle turns null when the entity is deleted. After the scheduled deletions run, pen may
    // point at freed memory, so the handle is asked first.
    const Handle<CEntity> hen(pen);
    pen->CheckSpawnFlags();
    // CheckSpawnFlags schedules the deletion, and a dropped entity goes away when this call
    // carries it out.
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    EXPECT_EQ(hen.Get() != nullptr, (bool)tc.bKept) << tc.gt << tc.bExtraEnemies << std::hex << tc.ulSpawnFlags;
    if (hen.Get() != nullptr) DeleteMultiSpawner(pen);
  }
  pp = ppSaved;
  // The application state has to leave pgame before it is deleted.
  appSetCurrentState(ppiSaved);
  delete pgame;
  prjSetProjectInstance(&ecf_game);
}

TEST_F(MultiSpawner, ItsPlacesAreItsMarkersAndLinksReachItsSpawner) {
  AddGameInfo(AddWorldInfo());
  CMultiSpawnerProperties *pmsp = NewProperties();
  // Set before NewMultiSpawner, which creates the entity from these properties.
  pmsp->ep_qvPlacement.v = Vector3f(3, 1, -2);
  CMultiSpawnerEntity *pen = NewMultiSpawner(pmsp);
  CSpawnerEntity *pspn = pen->en_henSpawner.Get();
  ASSERT_NE(pspn, nullptr);
  // NewMultiSpawner pointed the properties at the multi-spawner, and its creation moves them on to
  // the embedded spawner.
  EXPECT_EQ(pmsp->GetEntity(), pspn);
  EXPECT_EQ(pmsp->GetTargetEntity(), pspn);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(3, 1, -2));
  // The spawner stands where the multi-spawner does and draws no marker.
  EXPECT_EQ(pspn->GetPlacement().v, Vector3f(3, 1, -2));
  EXPECT_EQ(pspn->en_hprEditorMarker.Get(), nullptr);
  EXPECT_EQ(pmsp->ep_fRndBase, pmsp->ep_hspSpawner->ep_fRndBase);
  const Handle<CEntity> henSpawner(pspn);
  // OnDelete is called without Delete, so the multi-spawner outlives its spawner and can still be
  // asked for its placement below.
  pen->OnDelete();
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  EXPECT_EQ(henSpawner.Get(), nullptr);
  // The placement follows the spawner, so once that is gone the identity is the answer.
  EXPECT_EQ(pen->GetPlacement(), QuatVect::Identity());
  DeleteMultiSpawner(pen);
}

TEST_F(MultiSpawner, ValuesAFileCannotMeanTakeSafeOnes) {
  CWeightedSpawnTemplate *pwst = new (mdTypeOf<CWeightedSpawnTemplate>()) CWeightedSpawnTemplate;
  pwst->wst_ctSpawnCount = -4;
  // Bits 31, 3 and 0 are set. Bit 3 is MST_NORMAL (8), and the other two are no template
  // difficulty and must be cleared.
  pwst->wst_ulDifficultyFlags = 0x80000009UL;
  pwst->mdPostRead();
  EXPECT_EQ(pwst->wst_ctSpawnCount, 0);
  EXPECT_EQ(pwst->wst_ulDifficultyFlags, MST_NORMAL);
  // This entry was not added to a provider, so the fixture does not free it.
  obDeleteObject(pwst);
  CMultiSpawnerProperties *pmsp = NewProperties();
  pmsp->ep_fRndBase = std::numeric_limits<FLOAT>::quiet_NaN();
  pmsp->mdPostRead();
  EXPECT_EQ(pmsp->ep_fRndBase, 0.0f);
  EXPECT_EQ(CountHeard("wst_ctSpawnCount"), 1);
  EXPECT_EQ(CountHeard("wst_ulDifficultyFlags"), 1);
  EXPECT_EQ(CountHeard("ep_fRndBase"), 1);
}

}  // namespace
