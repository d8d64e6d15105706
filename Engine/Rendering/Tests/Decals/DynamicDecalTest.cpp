// Spawning dynamic decals into the current world's lists, the limits the
// decal domain's step enforces, and lists read back with a broken order.
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Converts seconds to the engine's integer time units; the cast drops any fraction of a unit.
Time DdsSeconds(DOUBLE d) { return Time{(SQUAD)(d * (DOUBLE)TIM_ONESECOND)}; }

// What the fake collector decorates: each model instance with its triangles.
std::vector<SDecalTarget> _adtDecorate;
// Tells a spawn refused before the collector was asked apart from one that asked and hit nothing.
INDEX _ctCollectorCalls = 0;
Ptr<CDecalConfig> _pdcSeen;  // kept alive: an animated copy has no other owner

// Stands in for the model side: it ignores position, size and angles and reports the targets
// listed in _adtDecorate, so tests decide exactly what a decal hits.
void FakeCollector(INDEX, CDecalConfig *pdc, const Matrix34f &, const Box2f &, FLOAT, FLOAT, const Vector2f &,
                   CStaticStackArray<SDecalTarget> &adt) {
  _ctCollectorCalls++;
  _pdcSeen = pdc;
  for (const SDecalTarget &dt : _adtDecorate) adt.Push(dt);
}

// Gives each test an empty world at a known time with the fake collector in place. The engine
// globals that tests change are saved by the member initialisers, before SetUp touches them, and
// TearDown puts them back.
class DynamicDecals : public testing::Test {
protected:
  CWorld *dd_pwo = nullptr;
  std::vector<CModelInstance *> dd_apmi;
  Ptr<CDecalConfig> dd_pdc;
  Ptr<CDecalSpawnConfig> dd_pdsc;
  Ptr<CDecalGroupHolder> dd_pdgh;
  FDecalCollector *dd_pfnCollector = renGetDecalCollector();
  CDecalGroupHolder *dd_pdghSaved = renGetCurrentDecalGroups();
  BOOL dd_bEnable = prj_bEnableDynamicDecals;
  INDEX dd_ctBudget = dcl_ctMaxTrianglesPerGroup;
  Time dd_tmNow = tim_tmCurrentTime;
  SRandomState dd_rs = mth_rsRandom;

  void SetUp() override {
    rttDeclareCore("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    dd_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(dd_pwo, FALSE);
    // Starting at 100 seconds gives decals a known creation time, from which the tests count ages.
    timSetCurrentTime(DdsSeconds(100.0));
    renSetDecalCollector(FakeCollector);
    // These variables outlive a single test, so whatever an earlier one left behind is cleared.
    _adtDecorate.clear();
    _ctCollectorCalls = 0;
    _pdcSeen = nullptr;
    dd_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    dd_pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
    dd_pdsc->dsc_pdcDecal = dd_pdc.Get();
    dd_pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  }
  void TearDown() override {
    // The world is taken down before the model instances, because its decal fragments refer to
    // them.
    wldSetCurrentWorld(nullptr, FALSE);
    for (CModelInstance *pmi : dd_apmi) mdlDeleteModelInstance(pmi);
    _adtDecorate.clear();
    _pdcSeen = nullptr;
    renSetDecalCollector(dd_pfnCollector);
    decSetGlobalDecalGroups(dd_pdghSaved);
    scrSetInterfaceFactory(nullptr);
    prj_bEnableDynamicDecals = dd_bEnable;
    dcl_ctMaxTrianglesPerGroup = dd_ctBudget;
    timSetCurrentTime(dd_tmNow);
    mth_rsRandom = dd_rs;
  }
  // Groups (name, maximum, life time) as the game's holder, set up in the world.
  void Groups(std::vector<CDecalGroupConfig> adgc) {
    dd_pdgh->dgh_adgcGroups.New((INDEX)adgc.size());
    for (size_t i = 0; i < adgc.size(); i++) dd_pdgh->dgh_adgcGroups[(INDEX)i] = adgc[i];
    // The holder must be set before the world is set up, as the world's lists are made from the
    // groups it finds there.
    decSetGlobalDecalGroups(dd_pdgh.Get());
    renSetUpCurrentWorldDecals();
  }
  // For both limits -1 means none.
  static CDecalGroupConfig Group(const char *strName, INDEX ctMax, FLOAT fLifeTime) {
    CDecalGroupConfig dgc;
    dgc.dgc_idGroupID = IDENT::FromString(strName);
    dgc.dgc_ctMaxDecals = ctMax;
    dgc.dgc_fLifeTime = fLifeTime;
    return dgc;
  }
  // The next spawns decorate these many models with these triangles each.
  void Decorate(std::vector<INDEX> actTriangles) {
    // Replaces the targets of earlier calls, while the models themselves stay in dd_apmi until
    // TearDown. An index into dd_apmi therefore counts on across calls.
    _adtDecorate.clear();
    for (INDEX ct : actTriangles) {
      dd_apmi.push_back(mdlCreateModelInstance());
      _adtDecorate.push_back(SDecalTarget{dd_apmi.back(), ct});
    }
  }
  void Spawn(const char *strGroup = "Bullets") {
    renAddDynamicDecal(dd_pdsc.Get(), Matrix34f::Identity(), IDENT::FromString(strGroup), TRUE, 1.0f, 1.0f);
  }
  CDecalDomain &Domain(void) { return *dd_pwo->wo_pddDecals; }
  CDynamicDecalList &List(INDEX i = 0) { return Domain().dd_ddhDecalHolder.ddh_addlLists[i]; }
  // Gives the identifiers in list order, which is oldest first, so tests can see which decals a
  // step removed.
  std::vector<ULONG> IDs(INDEX iList = 0) {
    std::vector<ULONG> aul;
    for (INDEX i = 0; i < List(iList).ddl_addDecals.Count(); i++) aul.push_back(List(iList).ddl_addDecals[i].dd_ulDecalID);
    return aul;
  }
};

// The world gets one list per group, in the holder's order, each with a copy of the group's
// limits. Without a holder the lists go away.
TEST_F(DynamicDecals, ListsFollowTheGroupHolder) {
  Groups({Group("Bullets", 10, -1), Group("Blood", -1, 5)});
  ASSERT_EQ(Domain().dd_ddhDecalHolder.ddh_addlLists.Count(), 2);
  EXPECT_EQ(List(1).ddl_ddgGroup.dgc_idGroupID, IDENT::FromString("Blood"));
  EXPECT_EQ(List(1).ddl_ddgGroup.dgc_fLifeTime, 5.0f);
  EXPECT_EQ(List(0).ddl_ddgGroup.dgc_ctMaxDecals, 10);
  decSetGlobalDecalGroups(nullptr);
  renSetUpCurrentWorldDecals();
  EXPECT_EQ(Domain().dd_ddhDecalHolder.ddh_addlLists.Count(), 0);
}

// A decal is one record plus one fragment per model hit, and the fragments of a list lie together
// in spawning order. The first decal hits two models with 3 + 4 = 7 triangles and takes fragments
// 0 and 1; the second takes fragment 2 and brings the list to 12.
TEST_F(DynamicDecals, SpawnRecordsDecalAndFragmentsInOrder) {
  Groups({Group("Bullets", -1, -1)});
  Decorate({3, 4});
  Spawn();
  Decorate({5});
  Spawn();
  CDynamicDecalList &ddl = List();
  ASSERT_EQ(ddl.ddl_addDecals.Count(), 2);
  EXPECT_EQ(ddl.ddl_addDecals[0].dd_ulDecalID, 1u);
  EXPECT_EQ(ddl.ddl_addDecals[0].dd_ctTriangles, 7);
  EXPECT_EQ(ddl.ddl_addDecals[0].dd_ctFragments, 2);
  EXPECT_EQ(ddl.ddl_addDecals[1].dd_iFragmentOffset, 2);
  EXPECT_EQ(ddl.ddl_addDecals[1].dd_tmCreateTime, DdsSeconds(100.0));
  ASSERT_EQ(ddl.ddl_addfFragments.Count(), 3);
  EXPECT_EQ(ddl.ddl_addfFragments[2].ddf_ulDecalID, 2u);
  EXPECT_EQ(ddl.ddl_addfFragments[2].ddf_hmiTarget.Get(), dd_apmi[2]);
  EXPECT_EQ(ddl.ddl_ctDecalTriangles, 12);
  // The domain holds the last identifier given out, so after two decals it is 2.
  EXPECT_EQ(Domain().dd_iDecalID, 2);
  EXPECT_TRUE(renIsDynamicDecalListSound(ddl));
}

// The collector is asked here but reports no target, so neither a record nor an identifier is used
// up, and the next decal that hits something still gets 1.
TEST_F(DynamicDecals, SpawnThatHitsNothingLeavesNoRecordAndKeepsTheIdentifier) {
  Groups({Group("Bullets", -1, -1)});
  Spawn();
  EXPECT_EQ(_ctCollectorCalls, 1);
  EXPECT_EQ(List().ddl_addDecals.Count(), 0);
  EXPECT_EQ(Domain().dd_iDecalID, 0);
  Decorate({2});
  Spawn();
  EXPECT_EQ(IDs(), std::vector<ULONG>({1}));
}

// Each refusal must come before the collector is called, which the count of 0 proves. The group is
// unknown first, then spawning is off, then the spawner has no decal, then there is no spawner.
TEST_F(DynamicDecals, NothingIsSpawnedWhenSwitchedOffWithoutDecalOrGroup) {
  Groups({Group("Bullets", -1, 2)});
  Decorate({2});
  Spawn("Unknown");
  EXPECT_EQ(_ctCollectorCalls, 0);
  prj_bEnableDynamicDecals = FALSE;
  Spawn();
  dd_pdsc->dsc_pdcDecal = nullptr;
  // Spawning is switched on again so that the missing decal is the only reason left to refuse.
  prj_bEnableDynamicDecals = TRUE;
  Spawn();
  renAddDynamicDecal(nullptr, Matrix34f::Identity(), IDENT::FromString("Bullets"), TRUE, 1, 1);
  EXPECT_EQ(_ctCollectorCalls, 0);
  EXPECT_EQ(List().ddl_addDecals.Count(), 0);
  // Existing decals still age out while spawning is off.
  dd_pdsc->dsc_pdcDecal = dd_pdc.Get();
  Spawn();
  prj_bEnableDynamicDecals = FALSE;
  // The decal is now 3 seconds old in a group with a life time of 2, so the step removes it
  // although spawning is off.
  timSetCurrentTime(DdsSeconds(103.0));
  Domain().Step();
  EXPECT_EQ(List().ddl_addDecals.Count(), 0);
}

TEST_F(DynamicDecals, FirstOfSameNamedGroupsIsUsed) {
  Groups({Group("Bullets", -1, -1), Group("Bullets", -1, -1)});
  Decorate({1});
  Spawn();
  EXPECT_EQ(List(0).ddl_addDecals.Count(), 1);
  EXPECT_EQ(List(1).ddl_addDecals.Count(), 0);
}

// Spawning does not enforce the maximum, so a list may run over it until the step. Eleven decals
// become ten, the oldest goes, and the triangle count falls from 22 to 20.
TEST_F(DynamicDecals, GroupMaximumTakesEffectAtTheNextStep) {
  Groups({Group("Bullets", 10, -1)});
  Decorate({2});
  for (INDEX i = 0; i < 11; i++) Spawn();
  EXPECT_EQ(List().ddl_addDecals.Count(), 11);
  Domain().Step();
  ASSERT_EQ(List().ddl_addDecals.Count(), 10);
  EXPECT_EQ(IDs().front(), 2u);
  EXPECT_EQ(List().ddl_ctDecalTriangles, 20);
  EXPECT_TRUE(renIsDynamicDecalListSound(List()));
}

// The oldest decals go one by one until the total fits. The list holds 17 triangles against a
// budget of 10, so removing 1, 1 and 5 is just enough and the last two decals stay.
TEST_F(DynamicDecals, TriangleBudgetDropsJustEnoughOfTheOldest) {
  Groups({Group("Bullets", -1, -1)});
  dcl_ctMaxTrianglesPerGroup = 10;
  for (INDEX ct : {1, 1, 5, 5, 5}) {
    Decorate({ct});
    Spawn();
  }
  EXPECT_EQ(List().ddl_ctDecalTriangles, 17);
  Domain().Step();
  // 7 over: the two small ones are not enough, the third one is.
  EXPECT_EQ(IDs(), std::vector<ULONG>({4, 5}));
  EXPECT_EQ(List().ddl_ctDecalTriangles, 10);
  // Offsets must move down with the removed fragments: the last decal's fragment was at 4, and
  // with three gone it is at 1.
  EXPECT_EQ(List().ddl_addDecals[1].dd_iFragmentOffset, 1);
  EXPECT_TRUE(renIsDynamicDecalListSound(List()));
}

// The decals are born at 100 and 101 seconds and may live for 5. Only an age greater than that
// removes one, so the first survives the step at 105 and goes at 105.5, and the second goes at
// 106.01.
TEST_F(DynamicDecals, LifeTimeRemovesDecalsOnlyOnceTheyPassIt) {
  Groups({Group("Blood", -1, 5)});
  Decorate({1});
  Spawn("Blood");
  timSetCurrentTime(DdsSeconds(101.0));
  Spawn("Blood");
  timSetCurrentTime(DdsSeconds(105.0));
  Domain().Step();
  EXPECT_EQ(IDs(), std::vector<ULONG>({1, 2}));  // exactly 5 seconds old stays
  timSetCurrentTime(DdsSeconds(105.5));
  Domain().Step();
  EXPECT_EQ(IDs(), std::vector<ULONG>({2}));
  timSetCurrentTime(DdsSeconds(106.01));
  Domain().Step();
  EXPECT_EQ(IDs(), std::vector<ULONG>());
}

TEST_F(DynamicDecals, UnlimitedGroupIsLimitedOnlyByTheTriangleBudget) {
  Groups({Group("Bullets", -1, -1)});
  dcl_ctMaxTrianglesPerGroup = 6;
  Decorate({2});
  for (INDEX i = 0; i < 4; i++) Spawn();
  // A huge age shows that a life time of -1 never expires. The one removal comes from the budget,
  // as 4 decals of 2 triangles exceed 6 and 3 do not.
  timSetCurrentTime(DdsSeconds(1e6));
  Domain().Step();
  EXPECT_EQ(IDs(), std::vector<ULONG>({2, 3, 4}));
}

// Reading checks each list on its own: a broken one loses all its decals and fragments with one
// warning, and the others are kept. Identifiers run across all lists of the domain, so "Sound" has
// 1, "Broken" has 2 and 3, and "Short" has 4.
TEST_F(DynamicDecals, ListReadWithBrokenOrderIsEmptiedWithOneWarning) {
  Groups({Group("Sound", -1, -1), Group("Broken", -1, -1), Group("Short", -1, -1)});
  Decorate({1, 1});
  Spawn("Sound");
  Spawn("Broken");
  Spawn("Broken");
  Spawn("Short");
  // The second decal of "Broken" claims the first one's fragments.
  List(1).ddl_addDecals[1].dd_iFragmentOffset = 0;
  // "Short" has a fragment left over that no decal names.
  List(2).ddl_addfFragments.Push().ddf_ulDecalID = 4;
  // A wrong triangle total alone does not make a list broken. It can be worked out from the
  // decals, so "Sound" keeps its decal and gets no warning.
  List(0).ddl_ctDecalTriangles = 99;
  CLogLines ll(LL_WARNING);
  Domain().mdPostRead();
  EXPECT_EQ(ll.Count(LL_WARNING, "'Broken'"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "'Short'"), 1);
  // Together with the two counts above, this shows that no list beyond those two was complained
  // about.
  EXPECT_EQ(ll.Count(LL_WARNING, "Dynamic decal list"), 2);
  EXPECT_EQ(List(1).ddl_addDecals.Count(), 0);
  EXPECT_EQ(List(1).ddl_addfFragments.Count(), 0);
  EXPECT_EQ(List(2).ddl_addDecals.Count(), 0);
  EXPECT_EQ(List(0).ddl_addDecals.Count(), 1);
  EXPECT_EQ(List(0).ddl_ctDecalTriangles, 2);  // recounted
}

// Lists come back with saved worlds: one read out of order is emptied as
// the domain is read, before any step uses it.
TEST_F(DynamicDecals, DomainReadBackEmptiesAListOutOfOrder) {
  Groups({Group("Sound", -1, -1), Group("Broken", -1, -1)});
  Decorate({2});
  Spawn("Sound");
  Spawn("Broken");
  Spawn("Broken");
  // Each decal here has one fragment, so a count of 2 reaches into the fragment of the decal
  // behind it.
  List(1).ddl_addDecals[0].dd_ctFragments = 2;  // claims the next decal's fragment
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDecalDomain>(), &Domain());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the stream at its end, so it has to be rewound before the domain can be read
  // back.
  strm.SetPos_t(ec, 0);
  CLogLines ll(LL_WARNING);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The reader returns an untyped pointer, so the type is checked before the cast relies on it.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CDecalDomain>());
  CDecalDomain *pdd = (CDecalDomain *)mp.mp_pvObject;
  EXPECT_EQ(ll.Count(LL_WARNING, "Dynamic decal list"), 1);
  // The identifier counter is saved with the domain, so decals spawned after loading do not repeat
  // the identifiers 1 to 3.
  EXPECT_EQ(pdd->dd_iDecalID, 3);
  ASSERT_EQ(pdd->dd_ddhDecalHolder.ddh_addlLists.Count(), 2);
  EXPECT_EQ(pdd->dd_ddhDecalHolder.ddh_addlLists[0].ddl_addDecals.Count(), 1);
  EXPECT_EQ(pdd->dd_ddhDecalHolder.ddh_addlLists[1].ddl_addDecals.Count(), 0);
  EXPECT_EQ(pdd->dd_ddhDecalHolder.ddh_addlLists[1].ddl_addfFragments.Count(), 0);
  // The object read back is a separate copy that belongs to the test, so it is deleted here
  // through its reflected type.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

// With the model side's collector, a world without models takes no decal.
TEST_F(DynamicDecals, SpawnOntoAnEmptyWorldRecordsNothing) {
  Groups({Group("Bullets", -1, -1)});
  dd_pwo->Regrid();
  renSetDecalCollector(dd_pfnCollector);
  // Checks that a real collector was registered to begin with; the empty result below would mean
  // little without one.
  ASSERT_NE(renGetDecalCollector(), nullptr);
  Spawn();
  EXPECT_EQ(List().ddl_addDecals.Count(), 0);
  EXPECT_EQ(Domain().dd_iDecalID, 0);
}

// Each row spoils a sound list in one way. The list has two decals and three fragments: the first
// decal owns fragments 0 and 1, the second owns fragment 2. The fragments must follow each other
// without gap or overlap, end with the array and carry their decal's identifier.
TEST_F(DynamicDecals, SoundnessTable) {
  struct SCase {
    const char *strWhat;
    INDEX iDecal;
    INDEX iOffset, ctFragments;
    ULONG ulFragmentID;
  } acs[] = {
    {"gap before the second", 1, 3, 1, 2},
    {"overlap", 1, 1, 1, 2},
    {"past the end", 1, 2, 5, 2},
    {"negative count", 0, 0, -1, 1},
    {"foreign identifier", 1, 2, 1, 7},
  };
  for (const SCase &cs : acs) {
    CDynamicDecalList ddl;
    for (ULONG ul : {1u, 2u}) {
      CDynamicDecal &dd = ddl.ddl_addDecals.Push();
      dd.dd_ulDecalID = ul;
      // Taken before the fragments are pushed, so the count is the index of this decal's first
      // one.
      dd.dd_iFragmentOffset = ddl.ddl_addfFragments.Count();
      // Gives decal 1 two fragments and decal 2 one.
      dd.dd_ctFragments = (INDEX)(3 - ul);
      for (ULONG f = 0; f < 3 - ul; f++) ddl.ddl_addfFragments.Push().ddf_ulDecalID = ul;
    }
    // The list has to pass before it is changed, or the failure afterwards would prove nothing
    // about the row.
    EXPECT_TRUE(renIsDynamicDecalListSound(ddl));
    CDynamicDecal &dd = ddl.ddl_addDecals[cs.iDecal];
    dd.dd_iFragmentOffset = cs.iOffset;
    dd.dd_ctFragments = cs.ctFragments;
    // Fragment 2 normally carries identifier 2, so rows with a 2 here leave it as it was and spoil
    // only the offset or the count.
    ddl.ddl_addfFragments[2].ddf_ulDecalID = cs.ulFragmentID;
    EXPECT_FALSE(renIsDynamicDecalListSound(ddl)) << cs.strWhat;
  }
}

// An animated decal ages by itself, so its spawn must work on a copy of the material; changing the
// shared one would affect other decals that use the same configuration.
TEST_F(DynamicDecals, AnimatedSpawnGetsItsOwnAgeingMaterial) {
  Groups({Group("Bullets", -1, -1)});
  Decorate({1});
  dd_pdsc->dsc_bAnimates = TRUE;
  // Without a material layer with arguments the decal's own configuration is used.
  Spawn();
  EXPECT_EQ(_pdcSeen.Get(), dd_pdc.Get());

  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  // Only the first of the two layers gets arguments. The second stays without, to show that the
  // copy takes an empty layer as it is.
  psp->sc_ascShaderConfigs.New(2);
  psp->sc_ascShaderConfigs[0].sc_pspParams = shaCloneArgs(CDefaultShaderArgs());
  dd_pdc->dc_pspShader = psp.Get();
  dd_pdc->dc_vSize = Vector2f(2, 3);
  Spawn();
  CDecalConfig *pdcCopy = _pdcSeen.Get();
  // The configuration and its shader preset must both be new objects, with plain members such as
  // the size carried over.
  ASSERT_NE(pdcCopy, dd_pdc.Get());
  EXPECT_EQ(pdcCopy->dc_vSize, Vector2f(2, 3));
  CShaderPreset *pspCopy = pdcCopy->dc_pspShader.Get();
  ASSERT_NE(pspCopy, psp.Get());
  ASSERT_EQ(pspCopy->sc_ascShaderConfigs.Count(), 2);
  const CShaderModifierList &sml = pspCopy->sc_ascShaderConfigs[0].sc_pspParams->sa_smlModifiers;
  // The copied layer gets one modifier that the original lacks, and it reads and writes the
  // argument "LifeTime".
  ASSERT_EQ(sml.Count(), 1);
  CLifeDurationShaderModifier *pldsm = dynamic_cast<CLifeDurationShaderModifier *>(sml[0]);
  ASSERT_NE(pldsm, nullptr);
  EXPECT_EQ(pldsm->ldsm_idSrc, IDENT::FromString("LifeTime"));
  EXPECT_EQ(pldsm->ldsm_idDst, IDENT::FromString("LifeTime"));
  EXPECT_EQ(pspCopy->sc_ascShaderConfigs[1].sc_pspParams, nullptr);
  // The shared material stays as it was.
  EXPECT_EQ(psp->sc_ascShaderConfigs[0].sc_pspParams->sa_smlModifiers.Count(), 0);
  // Lets go of the animated copy, which the global pointer would otherwise keep alive.
  _pdcSeen = nullptr;
}

}  // namespace
