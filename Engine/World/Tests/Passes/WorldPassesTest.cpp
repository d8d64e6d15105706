// World passes: the plain and the ordered pass over the current world, and
// the visits of the engine's iterators (shut-down and boot, dynamic
// entities, baselines, the searches of scripts).

#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Passes/BootSelection.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Engine/Input/Tests/FakeGame.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A base entity that counts its shut-downs and boots and may order another
// entity before itself.
class CPasEntity : public SBaseEntity {
public:
  QuatVect pas_qvPlacement = QuatVect::Identity();
  INDEX pas_ctShutDowns = 0;
  INDEX pas_ctBoots = 0;
  CEntity *pas_penOrderFirst = nullptr;  // ordered before this one
  BOOL pas_bStuck = FALSE;               // an ordering that never takes itself out
  ENetBehavior pas_nebBehavior = NEB_NONE;
  INDEX pas_ctBaselines = 0;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPasEntity>(); }
  void GetPlacement(QuatVect &qv) const override { qv = pas_qvPlacement; }
  void OnShutDown(void) override { pas_ctShutDowns++; }
  void OnBoot(void) override { pas_ctBoots++; }
  void OrderForIteration(void) override {
    if (pas_bStuck) return;
    if (pas_penOrderFirst != nullptr) pas_penOrderFirst->OrderForIteration();
    CEntity::OrderForIteration();
  }
  ENetBehavior GetNetBehavior(void) const override { return pas_nebBehavior; }
  void OnBaselineCreated(CEntity *) override { pas_ctBaselines++; }
};

// Derived from the test entity, for class searches.
class CPasDerivedEntity : public CPasEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPasDerivedEntity>(); }
};

class CPasPuppet : public CPuppetEntity {
public:
  QuatVect pas_qvPlacement = QuatVect::Identity();
  BOOL pas_bRemoved = FALSE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPasPuppet>(); }
  void GetPlacement(QuatVect &qv) const override { qv = pas_qvPlacement; }
  BOOL IsRemovedAfterDeath(void) const override { return pas_bRemoved; }
};

constexpr SDeclRecord _adrPassesTest[] = {
  mdStruct<CPasEntity>("CPasEntity").Base("SBaseEntity"),
  mdStruct<CPasDerivedEntity>("CPasDerivedEntity").Base("CPasEntity"),
  mdStruct<CPasPuppet>("CPasPuppet").Base("CPuppetEntity"),
};
// The test classes live in a module of their own, declared by the fixture.
MD_DECLARE_BLOCK("PassesTest", "PassesTest", _adrPassesTest);

// An iterator that lists the names it visits and can act on a visit.
class CPasRecorder : public CEntityIterator {
public:
  std::vector<std::string> rec_astrVisited;
  std::function<void(CEntity *)> rec_pfOnVisit;
  void Visit(CEntity *pen) override {
    rec_astrVisited.push_back(pen->en_strName.ConstData());
    if (rec_pfOnVisit) rec_pfOnVisit(pen);
  }
};

// A world-info entity whose main chain puts one chapter before every other.
class CPasWorldInfo : public fgm::CFakeWorldInfo {
public:
  CChapterInfoEntity *pwi_penExcluded = nullptr;
  BOOL IsChapterBefore(CChapterInfoEntity *penChapter, CChapterInfoEntity *) override {
    return penChapter == pwi_penExcluded;
  }
};

// Keeps the baselines it is given.
class CPasNetwork : public CNetworkInterface {
public:
  std::vector<CEntity *> pn_apenTemplates;
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *penTemplate) override { pn_apenTemplates.push_back(penTemplate); }
};

class WorldPasses : public PropertiesFixture {
protected:
  void SetUp() override {
    PropertiesFixture::SetUp();
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    if (modFindModule("PassesTest") == nullptr) mdDeclareModule("PassesTest");
  }
  // A new entity of the class in the current world (which deletes it).
  template<class T = CPasEntity> T *Add(const char *strName, const Vector3f &vPos = Vector3f(0, 0, 0)) {
    T *pen = new (mdTypeOf<T>()) T;
    pen->en_strName = strName;
    if constexpr (requires { pen->pas_qvPlacement; }) pen->pas_qvPlacement.v = vPos;
    wldAddEntity(pen);
    return pen;
  }
  std::vector<std::string> Plain(CPasRecorder &rec) {
    wldIterateEntities(rec);
    return rec.rec_astrVisited;
  }
  std::vector<std::string> Ordered(CPasRecorder &rec) {
    wldIterateEntitiesInOrder(rec);
    return rec.rec_astrVisited;
  }
  typedef std::vector<std::string> Names;
};

}  // namespace

TEST_F(WorldPasses, OrderedPassPutsDependenciesFirstAndAlwaysEnds) {
  CPasEntity *penA = Add("A");
  CPasEntity *penB = Add("B");
  CPasEntity *penC = Add("C");
  {
    CPasRecorder rec;
    EXPECT_EQ(Plain(rec), (Names{"A", "B", "C"}));
  }
  {
    // No overrides: the first, then the others from the last back.
    CPasRecorder rec;
    EXPECT_EQ(Ordered(rec), (Names{"A", "C", "B"}));
  }
  {
    // A waits for B, which waits for C.
    penA->pas_penOrderFirst = penB;
    penB->pas_penOrderFirst = penC;
    CPasRecorder rec;
    EXPECT_EQ(Ordered(rec), (Names{"C", "B", "A"}));
  }
  {
    // Orderings that never take their entity out still end the pass, each
    // entity visited once; the code guard reports once at most.
    penA->pas_bStuck = TRUE;
    penC->pas_bStuck = TRUE;
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    CPasRecorder rec;
    Names astr = Ordered(rec);
    std::sort(astr.begin(), astr.end());
    EXPECT_EQ(astr, (Names{"A", "B", "C"}));
    EXPECT_LE(dbgGetCodeGuardReportCount(), ctReports + 1);
    EXPECT_FALSE(wldIsPendingForIteration(penA));
  }
}

TEST_F(WorldPasses, EntitiesDeletedOrCreatedDuringAPassAreNotVisited) {
  for (BOOL bOrdered : {FALSE, TRUE}) {
    SCOPED_TRACE(bOrdered ? "ordered" : "plain");
    Add("A");
    CPasEntity *penB = Add("B");
    Add("C");
    CPasRecorder rec;
    rec.rec_pfOnVisit = [&](CEntity *pen) {
      if (pen->en_strName == "A") {
        penB->Delete();
        Add("new");
      }
    };
    const Names astr = bOrdered ? Ordered(rec) : Plain(rec);
    EXPECT_EQ(astr, (Names{"A", "C"}));
    // The next pass sees the new entity.
    CPasRecorder recNext;
    Names astrNext = Plain(recNext);
    std::sort(astrNext.begin(), astrNext.end());
    EXPECT_EQ(astrNext, (Names{"A", "C", "new"}));
    while (m_pwo->wo_cenEntities.Count() > 0) m_pwo->wo_cenEntities[0]->Delete();
  }
}

TEST_F(WorldPasses, ShutDownAndBootFollowTheChapters) {
  CChapterInfoEntity *penChapter1 = Add<CChapterInfoEntity>("chapter 1");
  CChapterInfoEntity *penChapter2 = Add<CChapterInfoEntity>("chapter 2");
  CPasEntity *penFree = Add("free");
  CPasEntity *penIn1 = Add("in 1");
  CPasEntity *penIn2 = Add("in 2");
  penIn1->en_henChapter = penChapter1;
  penIn2->en_henChapter = penChapter2;
  COnShutDownIterator itDown;
  wldIterateEntities(itDown);
  for (CPasEntity *pen : {penFree, penIn1, penIn2}) {
    EXPECT_EQ(pen->pas_ctShutDowns, 1);
    EXPECT_TRUE(pen->en_ulBaseFlags & BEF_SHUTEDDOWN);
  }
  EXPECT_TRUE(penChapter1->en_ulBaseFlags & BEF_SHUTEDDOWN);
  // Booting chapter 1 while chapter 2 stays down: the entity of chapter 2
  // keeps its flag; the others boot once, even when booted again.
  CPasWorldInfo wi;
  wi.pwi_penExcluded = penChapter2;
  COnBootIterator itBoot;
  itBoot.obi_pwieWorldInfo = &wi;
  itBoot.obi_henChapter = Handle<CEntity>(penChapter1);
  wldIterateEntitiesInOrder(itBoot);
  wldIterateEntitiesInOrder(itBoot);
  EXPECT_EQ(penFree->pas_ctBoots, 1);
  EXPECT_EQ(penIn1->pas_ctBoots, 1);
  EXPECT_EQ(penIn2->pas_ctBoots, 0);
  EXPECT_FALSE(penIn1->en_ulBaseFlags & BEF_SHUTEDDOWN);
  EXPECT_TRUE(penIn2->en_ulBaseFlags & BEF_SHUTEDDOWN);
  // A reset to the current chapter leaves the entities of the stored
  // chapter record down; other resets boot them.
  wldIterateEntities(itDown);
  wi.en_ewrtWorldResetingType = WRT_CURRENT_CHAPTER;
  CBootKeepList bkl;
  bkl.bkl_ahenKept.Push(Handle<CEntity>(penFree));
  itBoot.obi_pbklKeepList = &bkl;
  wldIterateEntities(itBoot);
  EXPECT_EQ(penFree->pas_ctBoots, 1);
  EXPECT_EQ(penIn1->pas_ctBoots, 2);
  wi.en_ewrtWorldResetingType = WRT_CUSTOM_CHAPTER;
  wldIterateEntities(itBoot);
  EXPECT_EQ(penFree->pas_ctBoots, 2);
}

TEST_F(WorldPasses, DynamicEntitiesGoAndNetworkedOnesGetBaselines) {
  struct {
    ENetBehavior neb;
    ULONG ulTemplateID;
    BOOL bDeletedAsDynamic;
    BOOL bGetsBaseline;
  } atc[] = {
    {NEB_NONE, 5, FALSE, FALSE},
    {NEB_STATIC, 5, FALSE, TRUE},
    {NEB_STATIC, 0xFFFFFFFF, FALSE, FALSE},
    {NEB_DYNAMIC, 5, TRUE, TRUE},
    {NEB_PREDICTED, 5, TRUE, TRUE},
  };
  CPasNetwork net;
  netSetNetworkInterface(&net);
  for (const auto &tc : atc) {
    CPasEntity *pen = Add("networked");
    pen->pas_nebBehavior = tc.neb;
    pen->en_ulEntityID = 9;
    pen->SetTemplateID(tc.ulTemplateID);
    net.pn_apenTemplates.clear();
    CInitializeEntitiesIterator itInit;
    wldIterateEntities(itInit);
    ASSERT_EQ(net.pn_apenTemplates.size(), tc.bGetsBaseline ? 1u : 0u);
    if (tc.bGetsBaseline) {
      CPasEntity *penTemplate = static_cast<CPasEntity *>(net.pn_apenTemplates[0]);
      EXPECT_EQ(penTemplate->mdGetDataType(), mdTypeOf<CPasEntity>());
      EXPECT_TRUE(penTemplate->en_ulFlags & ENF_BASELINE);
      EXPECT_FALSE(pen->en_ulFlags & ENF_BASELINE);
      EXPECT_EQ(penTemplate->en_ulEntityID, 9u);
      EXPECT_EQ(penTemplate->en_strName, "networked");
      EXPECT_EQ(pen->GetTemplateID(), 9u);
      EXPECT_EQ(pen->pas_ctBaselines, 1);
      penTemplate->Delete();
    }
    const Handle<CEntity> hen(pen);
    CDeleteDynamicEntitiesIterator itDelete;
    wldIterateEntities(itDelete);
    EXPECT_EQ(hen.Get() == nullptr, tc.bDeletedAsDynamic != FALSE);
    if (hen.Get() != nullptr) pen->Delete();
  }
  netSetNetworkInterface(nullptr);
}

TEST_F(WorldPasses, ClassSearchesMatchExactlyOrByDerivation) {
  Add("plain");
  CPasDerivedEntity *penDerived = Add<CPasDerivedEntity>("derived", Vector3f(5, 0, 0));
  CPasEntity *penNear = Add("near", Vector3f(1, 0, 0));
  {
    CFindFirstEntityOfTypeIterator it;
    it.ffe_idClassName = IDENT("CPasDerivedEntity");
    wldIterateEntities(it);
    EXPECT_EQ(it.ffe_henResult.Get(), penDerived);
    CFindFirstEntityOfTypeIterator itBase;
    itBase.ffe_idClassName = IDENT("SBaseEntity");
    wldIterateEntities(itBase);
    EXPECT_EQ(itBase.ffe_henResult.Get(), nullptr);
  }
  {
    CGetAllEntitiesOfClass it;
    it.gae_idClassName = IDENT("CPasEntity");
    wldIterateEntities(it);
    EXPECT_EQ(it.gae_cenResult.Count(), 3);
  }
  // The closest of a class from an entity: itself is the closest.
  EXPECT_EQ(GetClosestEntity(Handle<CEntity>(penDerived), IDENT("CPasEntity"), 100.0f).Get(), penDerived);
  EXPECT_EQ(GetClosestEntity(Handle<CEntity>(penDerived), IDENT("CPasDerivedEntity"), 100.0f).Get(), penDerived);
  CGetClosestEntityOfClass itClosest;
  itClosest.gce_vOrigin = Vector3f(2, 0, 0);
  itClosest.gce_idClassName = IDENT("CPasEntity");
  wldIterateEntities(itClosest);
  EXPECT_EQ(itClosest.gce_henResult.Get(), penNear);
  // A gone entity or an empty class name: none, with the error.
  CLogLines ll(LL_ERROR);
  Handle<CEntity> henGone(Add("gone"));
  henGone.Get()->Delete();
  EXPECT_TRUE(GetClosestEntity(henGone, IDENT("CPasEntity"), 100.0f).IsNull());
  EXPECT_TRUE(GetClosestEntity(Handle<CEntity>(penNear), IDENT(), 100.0f).IsNull());
  EXPECT_TRUE(GetClosestLivingPuppet(henGone, 100.0f).IsNull());
  EXPECT_EQ(ll.Lines(), (Names{"Calling GetClosestEntity with invalid entity!\n",
                               "Calling GetClosestEntity with invalid class name!\n",
                               "Calling GetClosestLivingPuppet with invalid entity!\n"}));
}

TEST_F(WorldPasses, ClosestPuppetIsStrictlyWithinTheDistance) {
  CPasEntity *penFrom = Add("from");
  CPasPuppet *penAtTen = Add<CPasPuppet>("at ten", Vector3f(10, 0, 0));
  CPasPuppet *penFirst = Add<CPasPuppet>("first", Vector3f(0, 0, 7));
  CPasPuppet *penSame = Add<CPasPuppet>("same", Vector3f(0, 7, 0));
  CPasPuppet *penRemoved = Add<CPasPuppet>("removed", Vector3f(1, 0, 0));
  CPasPuppet *penAlive = Add<CPasPuppet>("alive", Vector3f(2, 0, 0));
  // A puppet is made alive; all but one die here.
  for (CPasPuppet *pen : {penAtTen, penFirst, penSame, penRemoved}) pen->en_pnfNetFlags &= ~PNF_ALIVE;
  EXPECT_TRUE(penAlive->en_pnfNetFlags & PNF_ALIVE);
  penRemoved->pas_bRemoved = TRUE;
  // At exactly the maximum distance a puppet is out of reach.
  EXPECT_TRUE(GetClosestDeadPuppet(Handle<CEntity>(penFrom), 5.0f).IsNull());
  penFirst->pas_qvPlacement.v = penSame->pas_qvPlacement.v = Vector3f(0, 0, 20);
  EXPECT_TRUE(GetClosestDeadPuppet(Handle<CEntity>(penFrom), 10.0f).IsNull());
  EXPECT_EQ(GetClosestDeadPuppet(Handle<CEntity>(penFrom), 10.001f).Get(), penAtTen);
  // Of two at the same distance the first stays; the removed one never counts.
  EXPECT_EQ(GetClosestDeadPuppet(Handle<CEntity>(penFrom), 100.0f).Get(), penAtTen);
  penAtTen->pas_qvPlacement.v = Vector3f(0, 0, 30);
  EXPECT_EQ(GetClosestDeadPuppet(Handle<CEntity>(penFrom), 100.0f).Get(), penFirst);
  EXPECT_EQ(GetClosestLivingPuppet(Handle<CEntity>(penFrom), 100.0f).Get(), penAlive);
  // Scripts reach the searches by name.
  struct {
    const char *strFunction;
    CVariant vntClass;
    CEntity *penExpected;
  } atc[] = {
    {"GetClosestLivingPuppet", CVariant(), penAlive},
    {"GetClosestDeadPuppet", CVariant(), penFirst},
    {"GetClosestEntity", CVariant::FromString("CPasPuppet"), penRemoved},
  };
  for (const auto &tc : atc) {
    CStaticStackArray<CVariant> avnt;
    avnt.Push(CVariant::FromHandle(CMetaHandle(penFrom, penFrom->mdGetDataType())));
    if (tc.vntClass.HasValue()) avnt.Push(tc.vntClass);
    avnt.Push(CVariant::FromFloat(100.0f));
    CExceptionContext ec;
    const CVariant vnt = vmGenericFunctionCall(ec, CMetaPointer(), tc.strFunction, &avnt, TRUE);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(vnt.GetMetaHandle().mh_ulHandle, Handle<CEntity>(tc.penExpected).GetValue()) << tc.strFunction;
  }
}

TEST_F(WorldPasses, FunctionsAreCalledOnEntitiesInsideTheBox) {
  Add("inside", Vector3f(1, 1, 1));
  Add("on the edge", Vector3f(2, 0, 0));
  Add("outside", Vector3f(3, 0, 0));
  Add<CPasDerivedEntity>("derived", Vector3f(0, 0, 0));
  CCallFunctionInRange it;
  // The box as made holds nothing.
  it.geb_idClassName = IDENT("CPasEntity");
  EXPECT_FALSE(it.IsInBox(m_pwo->wo_cenEntities[0]));
  it.geb_vBoxMin = Vector3f(0, 0, 0);
  it.geb_vBoxMax = Vector3f(2, 2, 2);
  it.cfr_strFunction = "Delete";
  wldIterateEntities(it);
  CPasRecorder rec;
  EXPECT_EQ(Plain(rec), (Names{"outside"}));
  // An unknown function is an error line and the pass goes on.
  Add("again", Vector3f(1, 1, 1));
  CLogLines ll(LL_ERROR);
  it.cfr_strFunction = "NoSuchFunction";
  wldIterateEntities(it);
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(WorldPasses, IteratorsAreMadeByClassName) {
  for (const char *strClass : {"COnShutDownIterator", "COnBootIterator", "CDeleteDynamicEntitiesIterator",
                               "CInitializeEntitiesIterator", "CFindFirstEntityOfTypeIterator", "CGetClosestPuppet",
                               "CGetClosestEntityOfClass", "CGetAllEntitiesOfClass", "CGetEntitiesOfClassInBox",
                               "CCallFunctionInRange", "CStartScriptsIterator"}) {
    CDataType *pdt = mdFindDataTypeByName(strClass);
    ASSERT_NE(pdt, nullptr) << strClass;
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr) << strClass;
    CEntityIterator *pit = static_cast<CEntityIterator *>(mp.mp_pvObject);
    EXPECT_EQ(pit->mdGetDataType(), pdt);
    wldIterateEntities(*pit);
    mdDeleteObject(pdt, pit);
  }
}
