// A prop's damage and destruction: bursts against the phase's health,
// cascades, the record handed to the phase's effects, the last phase, the
// spawners it tells, a chain that loops, the reported hit and the network
// call.

#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Tests/Support/NotingDestructionEffect.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <string>
#include <vector>

// A spawner noting where it is asked to spawn at a destruction.
class CPropTestSpawner : public CSpawnerEntity {
public:
  // One placement for each request, in the order of arrival. The override records and spawns
  // nothing.
  std::vector<QuatVect> pts_aqvAt;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPropTestSpawner>(); }
  void SpawnAtDestroyedPlacement(const QuatVect &qv) override { pts_aqvAt.push_back(qv); }
};

namespace {
// Gives the reflection system the class and its base, which mdTypeOf<CPropTestSpawner>() relies on
// when a test creates the spawner.
constexpr SDeclRecord _adrPropDamageTest[] = {
  mdStruct<CPropTestSpawner>("CPropTestSpawner").Base("CSpawnerEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PropDamageTest", "PropDamageTest", _adrPropDamageTest);

namespace {

class PropDamage : public PropWorldFixture {
protected:
  // The chains hold plain pointers to this member, so TearDown takes the effect out of them before
  // the fixture is destroyed.
  CNotingDFX pd_dfx;
  // NewChain returns a reference into this vector. Another NewChain call may move the elements and
  // leave the first reference dangling, so a test that needs two chains must not hold on to it.
  std::vector<SPropChain> pd_apch;
  std::vector<CEntity *> pd_apenExtra;

  void SetUp(void) override {
    PropWorldFixture::SetUp();
    // A declared module outlasts the test that declared it, so later tests in the same process
    // must not declare it again.
    if (modFindModule("PropDamageTest") == nullptr) mdDeclareModule("PropDamageTest");
  }
  void TearDown(void) override {
    for (CEntity *pen : pd_apenExtra) pen->Delete();
    for (SPropChain &pch : pd_apch) {
      tstTakeOutPropChainEffects(pch);
      // Chains may loop.
      pch.pch_pdcFirst->dc_pmcModel = nullptr;
      pch.pch_pdcSecond->dc_pmcModel = nullptr;
    }
    PropWorldFixture::TearDown();
  }
  // The two-phase chain, the noting effect in both phases.
  SPropChain &NewChain(SLONG slHealth) {
    pd_apch.push_back(tstNewPropChain(slHealth));
    // The same noting object sits in both phases, so the size of nd_adep is the number of phases
    // broken so far.
    tstAddPropChainEffect(pd_apch.back().pch_pdcFirst, &pd_dfx);
    tstAddPropChainEffect(pd_apch.back().pch_pdcSecond, &pd_dfx);
    return pd_apch.back();
  }
  CPropEntity *NewProp(CModelConfiguration *pmc) {
    return PlaceProp(tstNewPropProperties(pmc, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3))));
  }
  static void Hit(CPropEntity *pen, SLONG slAmount, EDamageType dmt, CEntity *penInflictor = nullptr) {
    CDamage dmg;
    dmg.dmg_slAmount = slAmount;
    dmg.dmg_eType = dmt;
    dmg.dmg_henInflictor = penInflictor;
    pen->OnReceiveDamage(dmg);
  }
  // TearDown deletes whatever is listed here through the raw pointer, so a test must not delete an
  // extra itself.
  template<class T> T *NewExtra(void) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    pd_apenExtra.push_back(pen);
    return pen;
  }
};

// The phase breaks when the sum of one burst exceeds its health of 100. A gap of 0.2 s starts a
// new sum, so 60 and 60 do not add up; a gap of 0.1 s continues it, so 60 + 41 = 101 breaks the
// phase.
TEST_F(PropDamage, HitsAddUpWithinABurstAndABulletBreaksOnePhase) {
  SPropChain &pch = NewChain(100);
  CPropEntity *pen = NewProp(pch.pch_pmcIntact);
  EXPECT_EQ(pen->GetHealth(), 100);
  Hit(pen, 60, DMT_BULLET);
  StepBy(0.2);
  // A new burst: 60 again is not past 100.
  Hit(pen, 60, DMT_BULLET);
  EXPECT_EQ(pen->GetCurrentModel(), pch.pch_pmcIntact.Get());
  EXPECT_EQ(pen->GetLastDamage(), 60);
  StepBy(0.1);
  Hit(pen, 41, DMT_BULLET);
  EXPECT_EQ(pen->GetCurrentModel(), pch.pch_pmcBroken.Get());
  EXPECT_EQ(pd_dfx.nd_adep.size(), 1u);
  // The sum starts from zero for the broken phase; nothing of the 101 is carried over.
  EXPECT_EQ(pen->en_slAccuDamage, 0);
  EXPECT_FALSE(pen->IsDestroyed());
  EXPECT_NE(pen->GetMechanism(), nullptr);
  // Damage counts again once the destruction is over.
  EXPECT_EQ(pen->en_pfFlags & PRF_IGNORE_DAMAGE, 0u);
}

TEST_F(PropDamage, AKickBreaksThroughEveryPhaseAndThePropVanishes) {
  SPropChain &pch = NewChain(100);
  CPropEntity *pen = NewProp(pch.pch_pmcIntact);
  // Fetched before the hit, so that it can be compared with the renderable the effects were given.
  CModelRenderable *pmr = pen->GetModelRenderable();
  pen->WakeUp();
  // One kick sets off both phases, where the bullets above stopped after one. Two records are
  // therefore noted, and just the first is marked as the start of the cascade.
  Hit(pen, 200, DMT_KICKING);
  ASSERT_EQ(pd_dfx.nd_adep.size(), 2u);
  const CJorrDFXParams &dep = pd_dfx.nd_adep[0];
  EXPECT_EQ(dep.dep_pmrModelRenderable, pmr);
  EXPECT_FLOAT_EQ(dep.dep_fModelStretch, 1.0f);
  EXPECT_EQ(dep.dep_penOwner, pen);
  EXPECT_TRUE(dep.dep_bFirstLoopInCascade);
  EXPECT_FALSE(pd_dfx.nd_adep[1].dep_bFirstLoopInCascade);
  EXPECT_FLOAT_EQ(dep.dep_fGravityMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(dep.dep_fMinDistanceToDisappear, 50.0f);
  EXPECT_TRUE(pmr->IsHidden());
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_EQ(pen->GetCurrentModel(), nullptr);
  EXPECT_TRUE(pen->IsDestroyed());
  EXPECT_EQ(pen->GetHealth(), -1);
  // A hidden prop breaks no more.
  pen->Destroy(TRUE);
  EXPECT_EQ(pd_dfx.nd_adep.size(), 2u);
}

// IsDestroyed here tells that the model has no phase left to break, not that the prop is gone: it
// reports destroyed from the start, yet 1000 points of damage leave it visible.
TEST_F(PropDamage, AModelWithoutDestructionIsDestroyedWithoutHealth) {
  CPropEntity *pen = NewProp(tstBoxMechanismModel(0.5f));
  EXPECT_EQ(pen->GetHealth(), -1);
  EXPECT_TRUE(pen->IsDestroyed());
  EXPECT_TRUE(pen->HasDestruction());
  Hit(pen, 1000, DMT_KICKING);
  EXPECT_FALSE(pen->GetModelRenderable()->IsHidden());
}

TEST_F(PropDamage, ACopyOfASpawnerGoesAtItsFirstDestructionAndItsSpawnerHearsOfIt) {
  SPropChain &pch = NewChain(100);
  CPropEntity *pen = NewProp(pch.pch_pmcIntact);
  CPropTestSpawner *pspn = NewExtra<CPropTestSpawner>();
  CPropTestSpawner *pspnDeath = NewExtra<CPropTestSpawner>();
  // This handle is what makes the prop a spawned copy; the death spawner is a separate one, told
  // where to spawn.
  pen->en_henSpawnerWhoSpawnedMe = pspn;
  pen->en_henDeathSpawner = pspnDeath;
  // A handle reads null once its entity is deleted, whereas the raw pointer would dangle after the
  // step below.
  const Handle<CEntity> hen(pen);
  pen->Destroy(FALSE);
  // Both spawners hear of it within Destroy itself; the prop's own deletion is seen after the next
  // step.
  EXPECT_EQ(pspn->en_ctKilledSpawnees, 1);
  ASSERT_EQ(pspnDeath->pts_aqvAt.size(), 1u);
  EXPECT_EQ(pspnDeath->pts_aqvAt[0].v, Vector3f(1, 2, 3));
  // Its model still has a phase; it goes all the same.
  StepBy(0.05);
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(PropDamage, ACascadeAroundALoopStopsAfterAHundredPhases) {
  SPropChain &pch = NewChain(100);
  // Closes the ring: intact breaks into broken, and broken into intact again.
  pch.pch_pdcSecond->dc_pmcModel = pch.pch_pmcIntact;
  CPropEntity *pen = NewProp(pch.pch_pmcIntact);
  CLogLines ll(LL_WARNING);
  pen->Destroy(TRUE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{CString::PrintF("Model %1 features infinite destruction loop.\n",
                                                                 pch.pch_pmcIntact->GetFileName())
                                                   .ConstData()});
  EXPECT_EQ(pd_dfx.nd_adep.size(), 100u);
  // Each break swaps the two models, so an even count of 100 ends on the intact one where it
  // began.
  EXPECT_EQ(pen->GetCurrentModel(), pch.pch_pmcIntact.Get());
  // Breaking into itself is not refused: the prop's phase does not check.
  pch.pch_pdcFirst->dc_pmcModel = pch.pch_pmcIntact;
  pen->Destroy(FALSE);
  EXPECT_EQ(pen->GetCurrentModel(), pch.pch_pmcIntact.Get());
  EXPECT_FALSE(pen->GetModelRenderable()->IsHidden());
}

TEST_F(PropDamage, AReportedHitSignalsOnceAndDamageIsIgnoredDuringADestruction) {
  SPropChain &pch = NewChain(1000);
  // Health of 1000 keeps the hits, 7 + 9 + 10 = 26 in total, from breaking a phase and disturbing
  // the counts.
  CPropEntity *pen = NewProp(pch.pch_pmcIntact);
  CPropEntity *penDamager = NewProp(tstBoxMechanismModel(0.5f));
  CRecordingEvents re({"Damaged"});
  Hit(pen, 7, DMT_BULLET, penDamager);
  EXPECT_TRUE(re.re_astrSent.empty());
  // Arms a single report. The 7 came too early, the 9 uses the report up and the 10 is recorded as
  // last damage without an event.
  pen->ReportDamage();
  Hit(pen, 9, DMT_BULLET, penDamager);
  Hit(pen, 10, DMT_BULLET, penDamager);
  EXPECT_EQ(re.re_astrSent, std::vector<std::string>({"Damaged"}));
  EXPECT_EQ(re.re_aslDamaged, std::vector<SLONG>({9}));
  EXPECT_EQ(pen->GetLastDamage(), 10);
  EXPECT_EQ(pen->GetLastDamager().Get(), penDamager);
  // Sets by hand the flag that stands during a destruction. The 11 is dropped before it is
  // recorded, so the last damage stays 10.
  pen->en_pfFlags |= PRF_IGNORE_DAMAGE;
  Hit(pen, 11, DMT_BULLET);
  EXPECT_EQ(pen->GetLastDamage(), 10);
}

TEST_F(PropDamage, APiercingHitBreaksThroughEveryPhase) {
  SPropChain &pch = NewChain(100);
  CPropEntity *pen = NewProp(pch.pch_pmcIntact);
  // No damage amount is passed, so the health of 100 plays no part and both phases go at once.
  pen->BeDestroyedByPeircingProjectile(Vector3f(0, 0, 1), IDENT("Sniper"), nullptr);
  EXPECT_EQ(pd_dfx.nd_adep.size(), 2u);
  EXPECT_TRUE(pen->IsDestroyed());
}

TEST_F(PropDamage, TheServerSendsDestroyFirstAndAClientBreaksOnlyInTheServersCall) {
  SPropChain &pch = NewChain(100);
  CPropEntity *pen = NewProp(pch.pch_pmcIntact);
  CGitNetwork net;
  netSetNetworkInterface(&net);
  pen->DestroyOnePhase(FALSE);
  // The one-phase call travels under the name "Destroy" too, and the server breaks its own prop as
  // well as sending.
  EXPECT_EQ(net.gn_astrSent, std::vector<std::string>{"Destroy"});
  EXPECT_EQ(pen->GetCurrentModel(), pch.pch_pmcBroken.Get());

  CPropEntity *penClient = NewProp(pch.pch_pmcIntact);
  net.gn_astrSent.clear();
  net.gn_bClient = TRUE;
  penClient->Destroy(FALSE);
  EXPECT_EQ(penClient->GetCurrentModel(), pch.pch_pmcIntact.Get());
  // Marks the following call as one received over the network. The same Destroy that did nothing
  // before now breaks the client's prop, and the client sends nothing on.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  penClient->Destroy(FALSE);
  EXPECT_EQ(penClient->GetCurrentModel(), pch.pch_pmcBroken.Get());
  EXPECT_TRUE(net.gn_astrSent.empty());

  net.gn_bClient = FALSE;
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  // Back as server, a received call with client 3 as its sender is refused. Had it been let
  // through, the prop would have left its broken model.
  netGetFunctionCaller().nfc_iSenderClient = 3;
  CLogLines ll(LL_WARNING);
  penClient->Destroy(FALSE);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"CPropEntity::Destroy(): Call from client 3 refused.\n"});
  EXPECT_EQ(penClient->GetCurrentModel(), pch.pch_pmcBroken.Get());
}

}  // namespace
