// Trimming dynamic decal lists by count, triangle budget and age, and the
// fragments (with their geometry) that go with the removed decals.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Decals/DecalExpiry.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Domains/DynamicDecals.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Turns seconds into the integer ticks of Time: scales by TIM_ONESECOND in double and cuts off the
// fraction, so whole seconds come out exact.
Time DexSeconds(DOUBLE d) { return Time{(SQUAD)(d * (DOUBLE)TIM_ONESECOND)}; }

// The settings and current time a trim reads, put back after each test.
class DecalExpiry : public testing::Test {
protected:
  CDynamicDecalList de_ddl;
  // These initialisers run while the fixture is constructed, before SetUp moves the clock, so they
  // hold the values TearDown has to put back.
  BOOL de_bCount = dcl_bAutoRemoveCounterLimitedDecals;
  BOOL de_bGeometry = dcl_bAutoRemoveGeometryLimitedDecals;
  BOOL de_bTime = dcl_bAutoRemoveTimeLimitedDecals;
  INDEX de_ctBudget = dcl_ctMaxTrianglesPerGroup;
  Time de_tmNow = tim_tmCurrentTime;
  void SetUp() override {
    rttDeclareCore("Engine");
    // A fixed clock makes ages exact, and 1000 s leaves room to subtract them: a decal 30 s old
    // was created at 970 s.
    timSetCurrentTime(DexSeconds(1000.0));
  }
  void TearDown() override {
    dcl_bAutoRemoveCounterLimitedDecals = de_bCount;
    dcl_bAutoRemoveGeometryLimitedDecals = de_bGeometry;
    dcl_bAutoRemoveTimeLimitedDecals = de_bTime;
    dcl_ctMaxTrianglesPerGroup = de_ctBudget;
    timSetCurrentTime(de_tmNow);
  }
  // Appends a decal (id = its index) with its fragments at the end.
  void AddDecal(INDEX ctTriangles, DOUBLE dAge, INDEX ctFragments = 1) {
    CDynamicDecal &dd = de_ddl.ddl_addDecals.Push();
    // Unique only until a trim: with ids 2 to 11 left, the next decal is given id 10 again.
    dd.dd_ulDecalID = (ULONG)(de_ddl.ddl_addDecals.Count() - 1);
    dd.dd_tmCreateTime = tim_tmCurrentTime - DexSeconds(dAge);
    dd.dd_ctTriangles = ctTriangles;
    // Taken before the fragments are pushed, so it is the index of the decal's first one.
    dd.dd_iFragmentOffset = de_ddl.ddl_addfFragments.Count();
    dd.dd_ctFragments = ctFragments;
    for (INDEX i = 0; i < ctFragments; i++) de_ddl.ddl_addfFragments.Push().ddf_ulDecalID = dd.dd_ulDecalID;
    // The list carries its own running total, and the triangle budget is measured against it, so
    // it has to grow with each decal.
    de_ddl.ddl_ctDecalTriangles += ctTriangles;
  }
  // The ids in list order, oldest first, so one comparison shows both who is left and that the
  // order was kept.
  std::vector<ULONG> DecalIDs(void) {
    std::vector<ULONG> aul;
    for (INDEX i = 0; i < de_ddl.ddl_addDecals.Count(); i++) aul.push_back(de_ddl.ddl_addDecals[i].dd_ulDecalID);
    return aul;
  }
  // Each fragment carries its owner's id, which shows whether the right fragments left the shared
  // array.
  std::vector<ULONG> FragmentIDs(void) {
    std::vector<ULONG> aul;
    for (INDEX i = 0; i < de_ddl.ddl_addfFragments.Count(); i++) {
      aul.push_back(de_ddl.ddl_addfFragments[i].ddf_ulDecalID);
    }
    return aul;
  }
  // The start of each decal's range in the fragment array, for checking that the ranges still line
  // up after a removal.
  std::vector<INDEX> Offsets(void) {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < de_ddl.ddl_addDecals.Count(); i++) ai.push_back(de_ddl.ddl_addDecals[i].dd_iFragmentOffset);
    return ai;
  }
};

}  // namespace

TEST_F(DecalExpiry, TheCountLimitRemovesTheOldestUnlessSwitchedOff) {
  de_ddl.ddl_ddgGroup.dgc_ctMaxDecals = 10;
  for (INDEX i = 0; i < 12; i++) AddDecal(2, 1.0);
  dcl_bAutoRemoveCounterLimitedDecals = FALSE;
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(de_ddl.ddl_addDecals.Count(), 12);

  dcl_bAutoRemoveCounterLimitedDecals = TRUE;
  renRemoveExpiredDecals(de_ddl);
  // 12 - 10 = 2 decals go, ids 0 and 1, and take 2 * 2 of the 24 triangles with them.
  ASSERT_EQ(de_ddl.ddl_addDecals.Count(), 10);
  EXPECT_EQ(de_ddl.ddl_addDecals[0].dd_ulDecalID, 2u);
  EXPECT_EQ(de_ddl.ddl_ctDecalTriangles, 20);
  EXPECT_EQ(de_ddl.ddl_addfFragments.Count(), 10);
  // Decal 2 started at fragment 2; the two fragments removed before it bring it down to 0.
  EXPECT_EQ(Offsets()[0], 0);
  EXPECT_EQ(Offsets()[9], 9);
  // Unlimited lists keep everything.
  de_ddl.ddl_ddgGroup.dgc_ctMaxDecals = -1;
  AddDecal(2, 1.0);
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(de_ddl.ddl_addDecals.Count(), 11);
}

TEST_F(DecalExpiry, TheTriangleBudgetRemovesOldestUntilTheExcessIsGone) {
  dcl_ctMaxTrianglesPerGroup = 4096;
  for (INDEX i = 0; i < 10; i++) AddDecal(500, 1.0);
  ASSERT_EQ(de_ddl.ddl_ctDecalTriangles, 5000);
  // Excess 904, then 404, then -96: two decals go.
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(DecalIDs(), (std::vector<ULONG>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(de_ddl.ddl_ctDecalTriangles, 4000);
  dcl_bAutoRemoveGeometryLimitedDecals = FALSE;
  // The total is raised by hand far above the budget, so only the switch keeps the eight decals.
  de_ddl.ddl_ctDecalTriangles = 9000;
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(de_ddl.ddl_addDecals.Count(), 8);
}

TEST_F(DecalExpiry, AgeRemovesFromTheOldestUntilTheFirstYoungerDecal) {
  de_ddl.ddl_ddgGroup.dgc_fLifeTime = 10.0f;
  // The position in the list decides, not the age: 30 and 12 go, 10 stops the scan, and 25 is
  // never reached.
  for (DOUBLE dAge : {30.0, 12.0, 10.0, 25.0}) AddDecal(1, dAge);
  renRemoveExpiredDecals(de_ddl);
  // 10 s is not above the life time; the older one behind it stays too.
  EXPECT_EQ(DecalIDs(), (std::vector<ULONG>{2, 3}));

  // A negative life time means no limit, even with the clock 99000 s further on.
  de_ddl.ddl_ddgGroup.dgc_fLifeTime = -1.0f;
  timSetCurrentTime(DexSeconds(100000.0));
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(de_ddl.ddl_addDecals.Count(), 2);
  // The limit is back and both decals are far older than it, so the switch alone is tested here.
  dcl_bAutoRemoveTimeLimitedDecals = FALSE;
  de_ddl.ddl_ddgGroup.dgc_fLifeTime = 10.0f;
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(de_ddl.ddl_addDecals.Count(), 2);
}

TEST_F(DecalExpiry, RemovedFragmentsLowerTheOffsetsOfYoungerDecals) {
  // Four decals against a limit of 3: the first goes with its 2 fragments, and the offsets 2, 5, 6
  // drop by 2 to 0, 3, 4.
  de_ddl.ddl_ddgGroup.dgc_ctMaxDecals = 3;
  AddDecal(1, 1.0, 2);
  AddDecal(1, 1.0, 3);
  AddDecal(1, 1.0, 1);
  AddDecal(1, 1.0, 2);
  EXPECT_EQ(Offsets(), (std::vector<INDEX>{0, 2, 5, 6}));
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(Offsets(), (std::vector<INDEX>{0, 3, 4}));
  EXPECT_EQ(FragmentIDs(), (std::vector<ULONG>{1, 1, 1, 2, 3, 3}));
}

TEST_F(DecalExpiry, RemovedFragmentsTakeTheirGeometryOffTargetsThatStillExist) {
  // Declared first so that it outlives the configuration: the decal geometry below is built into
  // device buffers.
  CCurrentDevice cd;
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CModelInstance *pmi = memNewObject<CModelInstance>();
  pmi->mi_pmdhDecals = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  CSurfaceDecalHolder *psdh = memNewTypedObject<CSurfaceDecalHolder>(mdTypeOf<CSurfaceDecalHolder>());
  psdh->sdh_pdh = dclNewDecalHolder();
  pmi->mi_pmdhDecals->mdh_csdh.Add(psdh);
  // The ids must equal those AddDecal gives out further down, because the geometry to remove is
  // found by decal id.
  for (ULONG ulID : {0u, 1u}) {
    // One triangle for each id, both in the same batch.
    for (INDEX i = 0; i < 3; i++) dcl_dbdBuildData.dbd_avPositions.Push(Vector3f((FLOAT)i, 0, 0));
    for (UWORD uw : {0, 1, 2}) dcl_dbdBuildData.dbd_auwIndices.Push(uw);
    dclAddDecalGeometry(&psdh->sdh_pdh->dh_cdtbBatches, pdc, ulID);
  }
  // The geometry call gets only the batch array, so the model's own total is set by hand to the
  // two triangles built.
  pmi->mi_pmdhDecals->mdh_ctTriangles = 2;
  CModelInstance *pmiGone = memNewObject<CModelInstance>();

  de_ddl.ddl_ddgGroup.dgc_ctMaxDecals = 1;
  AddDecal(1, 1.0, 2);
  AddDecal(1, 1.0, 1);
  // Decal 0 owns fragments 0 and 1, on the living and on the deleted model; decal 1 owns fragment
  // 2.
  de_ddl.ddl_addfFragments[0].ddf_hmiTarget = pmi;
  de_ddl.ddl_addfFragments[1].ddf_hmiTarget = pmiGone;
  de_ddl.ddl_addfFragments[2].ddf_hmiTarget = pmi;
  // Deleted while a fragment still refers to it. The trim has to notice that this target is gone
  // and still clean up the other one.
  memDeleteObject(pmiGone);
  renRemoveExpiredDecals(de_ddl);

  ASSERT_EQ(psdh->sdh_pdh->dh_cdtbBatches.Count(), 1);
  const CDecalTypeBatch &dtb = *psdh->sdh_pdh->dh_cdtbBatches[0];
  // Decal 0's triangle left the shared batch while decal 1's stayed, and the model's total fell
  // from 2 to 1.
  ASSERT_EQ(dtb.m_adgDecals.Count(), 1);
  EXPECT_EQ(dtb.m_adgDecals[0].dg_ulDecalID, 1u);
  EXPECT_EQ(pmi->mi_pmdhDecals->mdh_ctTriangles, 1);
  EXPECT_EQ(FragmentIDs(), (std::vector<ULONG>{1}));
  memDeleteObject(pmi);
}

// Lists are read from saved worlds: ranges outside the fragment array.
TEST_F(DecalExpiry, DecalsWithFragmentRangesOutsideTheArrayAreDropped) {
  AddDecal(5, 1.0, 2);
  AddDecal(7, 1.0, 2);
  AddDecal(9, 1.0, 1);
  // Five fragments exist, so the range from 2 to 11 is cut to 2 to 4, which includes the fragment
  // of the third decal.
  de_ddl.ddl_addDecals[1].dd_ctFragments = 9;  // reaches past the end
  de_ddl.ddl_addDecals[2].dd_iFragmentOffset = 5;  // wholly outside
  renRemoveExpiredDecals(de_ddl);
  // The second takes the fragments of its range that exist (up to the end),
  // the third has none left; the first keeps its own.
  EXPECT_EQ(DecalIDs(), (std::vector<ULONG>{0}));
  EXPECT_EQ(FragmentIDs(), (std::vector<ULONG>{0, 0}));
  // 5 + 7 + 9 = 21, less the 7 and 9 of the dropped decals.
  EXPECT_EQ(de_ddl.ddl_ctDecalTriangles, 5);

  // Negative offsets and counts, and triangle totals that would go negative.
  de_ddl.ddl_addfFragments.PopAll();
  de_ddl.ddl_addDecals[0].dd_iFragmentOffset = -3;
  // AddDecal raises this to 5, but the two decals claim 5 + 4 = 9. Taking both off would give -4,
  // and the total must stop at 0.
  de_ddl.ddl_ctDecalTriangles = 1;
  AddDecal(4, 1.0, 0);
  de_ddl.ddl_addDecals[1].dd_ctFragments = -1;
  renRemoveExpiredDecals(de_ddl);
  EXPECT_EQ(de_ddl.ddl_addDecals.Count(), 0);
  EXPECT_EQ(de_ddl.ddl_ctDecalTriangles, 0);
}

// Lists are saved with the world: the stored list reads back whole.
TEST_F(DecalExpiry, AListReadsBackAsItWasWritten) {
  de_ddl.ddl_ddgGroup.dgc_idGroupID = IDENT("Bullets");
  de_ddl.ddl_ddgGroup.dgc_ctMaxDecals = 7;
  de_ddl.ddl_ddgGroup.dgc_fLifeTime = 12.5f;
  AddDecal(3, 2.0, 2);
  AddDecal(5, 1.0, 1);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDynamicDecalList>(), &de_ddl);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the position at the end of the stream; reading has to start from the beginning
  // again.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The reader returns an untyped pointer, so the type is settled before the cast below.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CDynamicDecalList>());
  CDynamicDecalList *pddl = (CDynamicDecalList *)mp.mp_pvObject;
  EXPECT_EQ(pddl->ddl_ddgGroup.dgc_idGroupID, IDENT("Bullets"));
  EXPECT_EQ(pddl->ddl_ddgGroup.dgc_ctMaxDecals, 7);
  EXPECT_EQ(pddl->ddl_ddgGroup.dgc_fLifeTime, 12.5f);
  EXPECT_EQ(pddl->ddl_ctDecalTriangles, 8);
  ASSERT_EQ(pddl->ddl_addDecals.Count(), 2);
  EXPECT_EQ(pddl->ddl_addDecals[1].dd_iFragmentOffset, 2);
  EXPECT_EQ(pddl->ddl_addDecals[0].dd_tmCreateTime, de_ddl.ddl_addDecals[0].dd_tmCreateTime);
  EXPECT_EQ(pddl->ddl_addfFragments.Count(), 3);
  // The caller owns the object that was read and deletes it through its type.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

// Triangle counts below 0 are mended when a list is read: the decals'
// counts go to 0 and the list counts them again, so a trim that removes
// nothing keeps a count that is no less than 0.
TEST_F(DecalExpiry, NegativeTriangleCountsAreMendedWhenRead) {
  // The first row is sound and must come back unchanged without a warning. A total of -5 is
  // counted again as 3 + 5 = 8. In the fourth row the total is positive, but a decal at -4 becomes
  // 0 and the recount gives 0 + 5 = 5. The last row has three bad counts and still gives one
  // warning for the list.
  const struct {
    INDEX ctListTriangles;
    INDEX actDecalTriangles[2];
    INDEX ctListRead;
    INDEX actDecalRead[2];
    INDEX ctWarnings;
  } atc[] = {
    {8, {3, 5}, 8, {3, 5}, 0},
    {-5, {3, 5}, 8, {3, 5}, 1},
    {-2147483647 - 1, {3, 5}, 8, {3, 5}, 1},
    {1, {-4, 5}, 5, {0, 5}, 1},
    {-1, {-1, -1}, 0, {0, 0}, 1},
  };
  for (const auto &tc : atc) {
    CDynamicDecalList ddl;
    ddl.ddl_ddgGroup.dgc_idGroupID = IDENT("Bullets");
    for (INDEX i = 0; i < 2; i++) {
      CDynamicDecal &dd = ddl.ddl_addDecals.Push();
      dd.dd_ulDecalID = (ULONG)i;
      dd.dd_tmCreateTime = tim_tmCurrentTime;
      dd.dd_ctTriangles = tc.actDecalTriangles[i];
      dd.dd_iFragmentOffset = i;
      dd.dd_ctFragments = 1;
      ddl.ddl_addfFragments.Push().ddf_ulDecalID = (ULONG)i;
    }
    ddl.ddl_ctDecalTriangles = tc.ctListTriangles;
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDynamicDecalList>(), &ddl);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    strm.SetPos_t(ec, 0);
    // Begins after the write, so only lines logged from the read onwards are counted.
    CLogLines ll(LL_WARNING);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    CDynamicDecalList *pddl = (CDynamicDecalList *)mp.mp_pvObject;
    EXPECT_EQ(pddl->ddl_ctDecalTriangles, tc.ctListRead) << tc.ctListTriangles;
    for (INDEX i = 0; i < 2; i++) EXPECT_EQ(pddl->ddl_addDecals[i].dd_ctTriangles, tc.actDecalRead[i]) << i;
    EXPECT_EQ(ll.Count(LL_WARNING, "CDynamicDecalList::mdPostRead(): Decal group 'Bullets' of "), tc.ctWarnings)
      << tc.ctListTriangles;
    // Both decals are new and their ranges lie inside the array, so nothing is removed and the
    // mended total has to come through untouched.
    renRemoveExpiredDecals(*pddl);
    EXPECT_EQ(pddl->ddl_addDecals.Count(), 2);
    EXPECT_EQ(pddl->ddl_ctDecalTriangles, tc.ctListRead);
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  }
}
