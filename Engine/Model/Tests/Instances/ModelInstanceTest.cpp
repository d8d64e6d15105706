// Model instances: stretch, box, run-time children and the removal of
// decals through an instance's hierarchy.
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Tests/Resources/ModelConfigTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Console/ConsoleServices.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Tests the model instance through its public calls, and the decal calls that walk from an
// instance into its configuration's children and its attached children. The fixture gathers log
// text in mit_astrHeard between SetUp and TearDown, and Heard searches it, which is how tests
// confirm that a batch was reported as dropped. Decal tests build a holder with NewDecals, which
// passes geometry through the global dcl_dbdBuildData. They then remove decals or write and read
// the holder, and compare BatchCount and the holder's triangle count with sums worked out by hand.
class ModelInstanceTest : public CModelConfigTest {
protected:
  // The log listener holds this vector's address, so the listener has to be removed before the
  // fixture goes away.
  std::vector<std::string> mit_astrHeard;
  // Static, so that it can be registered as a plain function; the vector comes back through pv.
  // The text is built from pointer and length and does not rely on a terminator.
  static void Hear(void *pv, ULONG, const char *pch, INDEX ct) {
    static_cast<std::vector<std::string> *>(pv)->emplace_back(pch, (size_t)ct);
  }
  // Listening starts after the base set-up, so messages logged during that set-up are not
  // gathered.
  void SetUp() override {
    CModelConfigTest::SetUp();
    conAddLogListener(Hear, &mit_astrHeard);
  }
  void TearDown() override {
    // Removal names the same function and pointer pair that SetUp registered.
    conRemoveLogListener(Hear, &mit_astrHeard);
    // The build data is global and outlives the fixture, so it is emptied here to keep leftovers
    // of one test out of the next.
    dcl_dbdBuildData.Clear();
    CModelConfigTest::TearDown();
  }
  // Matches a part of a single message; text split over two messages is not found. Messages count
  // from the start of the test or from the last clear of mit_astrHeard.
  BOOL Heard(const char *strPart) const {
    for (const std::string &str : mit_astrHeard) {
      if (str.find(strPart) != std::string::npos) return TRUE;
    }
    return FALSE;
  }
};

// Appends one decal of the ID with the triangle count to the batch list.
void AddDecal(CDynamicContainer<CDecalTypeBatch> &cdtb, CDecalConfig *pdc, ULONG ulID, INDEX ctTriangles) {
  CDecalBuildData &dbd = dcl_dbdBuildData;
  // Neighbouring triangles share two vertices, so n triangles need n + 2 positions. The points all
  // lie on the x axis: these tests look at counts and IDs, not at shapes.
  for (INDEX i = 0; i < ctTriangles + 2; i++) dbd.dbd_avPositions.Push(Vector3f((FLOAT)i, 0, 0));
  for (INDEX t = 0; t < ctTriangles; t++) {
    // Triangle t uses vertices t, t + 1 and t + 2. Two triangles give 4 positions and the indices
    // 0 1 2, 1 2 3.
    for (INDEX k = 0; k < 3; k++) dbd.dbd_auwIndices.Push((UWORD)(t + k));
  }
  // Turns the gathered build data into one decal. Decals of the same configuration end up in one
  // batch, while another configuration gets a batch of its own; the tests below count on both.
  dclAddDecalGeometry(&cdtb, pdc, ulID);
}

// A decal holder with one surface holder whose decals have the IDs, each of
// (ID + 1) triangles; the holder's triangle count is their sum.
CModelDecalHolder *NewDecals(CDecalConfig *pdc, std::initializer_list<ULONG> aulIDs) {
  CModelDecalHolder *pmdh = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  CSurfaceDecalHolder *psdh = memNewTypedObject<CSurfaceDecalHolder>(mdTypeOf<CSurfaceDecalHolder>());
  psdh->sdh_pdh = dclNewDecalHolder();
  pmdh->mdh_csdh.Add(psdh);
  for (ULONG ulID : aulIDs) {
    AddDecal(psdh->sdh_pdh->dh_cdtbBatches, pdc, ulID, (INDEX)ulID + 1);
    // The geometry call is given the batch list but not this holder, so the total is kept by hand.
    // IDs {1, 2, 3} give 2 + 3 + 4 = 9.
    pmdh->mdh_ctTriangles += (INDEX)ulID + 1;
  }
  return pmdh;
}

// Sums the batches over the surface holders. An instance without a decal holder counts as 0.
INDEX BatchCount(const CModelInstance &mi) {
  if (mi.mi_pmdhDecals == nullptr) return 0;
  INDEX ct = 0;
  for (INDEX i = 0; i < mi.mi_pmdhDecals->mdh_csdh.Count(); i++) {
    ct += mi.mi_pmdhDecals->mdh_csdh[i]->sdh_pdh->dh_cdtbBatches.Count();
  }
  return ct;
}

// A configuration that a reload replaced: it answers its successor.
class CReplacedConfiguration : public CModelConfiguration {
public:
  // A counted reference, so the successor lives at least as long as the replaced configuration.
  Ptr<CModelConfiguration> rc_pmcSuccessor;
  CSmartObject *Resolve(void) override { return rc_pmcSuccessor.Get(); }
};

}  // namespace

TEST_F(ModelInstanceTest, StretchKeepsAwayFromZeroWithItsSign) {
  CModelInstance mi;
  EXPECT_EQ(mi.GetStretch(), Vector3f(1, 1, 1));
  mi.SetStretch(Vector3f(0, -0.000001f, 2));
  // Parts closer to zero than 0.00001 are moved out to that distance on their own side: 0 becomes
  // 0.00001, -0.000001 becomes -0.00001, and 2 stays as it is.
  EXPECT_EQ(mi.GetStretch(), Vector3f(0.00001f, -0.00001f, 2));
  // The sign bit decides.
  mi.SetStretch(Vector3f(-0.0f, 0.5f, -3));
  // -0.0f compares equal to 0.0f, so a plain "less than zero" test would give +0.00001 for x here.
  EXPECT_EQ(mi.GetStretch(), Vector3f(-0.00001f, 0.5f, -3));
}

TEST_F(ModelInstanceTest, BoxIsScaledByTheStretchAndMirroredAxesResorted) {
  CModelInstance mi;
  // Rearmed before counting, so that a report from an earlier test cannot keep this one from being
  // made.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const Box3f boxNone = mi.GetBoundingBox();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Without a configuration the box is inside out, minimum above maximum. Growing it by a real box
  // gives just that real box.
  EXPECT_EQ(boxNone.Min(), Vector3f(3e38f, 3e38f, 3e38f));
  EXPECT_EQ(boxNone.Max(), Vector3f(-3e38f, -3e38f, -3e38f));

  Ptr<CModelConfiguration> pmc = mctConfiguration();
  pmc->mc_boxBoundingBox = Box3f(-1, 0, -2, 1, 3, 2);
  mi.SetConfiguration(pmc);
  mi.SetStretch(Vector3f(2, -1, 1));
  const Box3f box = mi.GetBoundingBox();
  // x runs from -1 * 2 to 1 * 2. On y, 0 and 3 times -1 give 0 and -3, which must swap places to
  // keep the minimum below the maximum.
  EXPECT_EQ(box.Min(), Vector3f(-2, -3, -2));
  EXPECT_EQ(box.Max(), Vector3f(2, 0, 2));
}

TEST_F(ModelInstanceTest, AReplacedConfigurationGivesWayToItsSuccessorForGood) {
  CModelInstance mi;
  EXPECT_EQ(mi.GetConfiguration(), nullptr);
  Ptr<CModelConfiguration> pmcNew = mctConfiguration();
  // Allocated under the base class's type, since the test class declares none of its own.
  CReplacedConfiguration *pmcOld = new (mdTypeOf<CModelConfiguration>()) CReplacedConfiguration;
  pmcOld->rc_pmcSuccessor = pmcNew;
  mi.SetConfiguration(pmcOld);
  // Having a successor is not enough: until the flag is set, the old configuration is still the
  // answer.
  EXPECT_EQ(mi.GetConfiguration(), pmcOld);
  pmcOld->so_ulFlags |= SOF_REPLACED;
  // The instance lets go of the old one (its last holder) and keeps the new.
  EXPECT_EQ(mi.GetConfiguration(), pmcNew.Get());
  // Reads the stored pointer directly, to show that the instance itself switched over and does not
  // merely look up the successor on each call.
  EXPECT_EQ(mi.mi_pmcConfiguration.ptr_pso, pmcNew.Get());
  // The two holders are pmcNew and the instance. The old configuration held a third reference, so
  // a count of 2 also shows that it is gone; pmcOld must not be used from here on.
  EXPECT_EQ(pmcNew->so_ctReferences, 2);
  EXPECT_EQ(mi.GetConfiguration(), pmcNew.Get());
}

TEST_F(ModelInstanceTest, AttachedChildrenAreFoundFirstFirstAndRemovedInOrder) {
  CModelInstance mi;
  EXPECT_EQ(mi.FindAttachedChild(IDENT("Gun")), nullptr);
  // A search that finds nothing must not create the mutator; AddChild does that.
  EXPECT_EQ(mi.mi_pmmMutator, nullptr);
  CModelConfigChild *pmcc1 = CModelConfigChild::CreateObject();
  CModelConfigChild *pmcc2 = CModelConfigChild::CreateObject();
  CModelConfigChild *pmccOther = CModelConfigChild::CreateObject();
  pmcc1->SetName(IDENT("Gun"));
  pmcc2->SetName(IDENT("Gun"));
  pmccOther->SetName(IDENT("Hat"));
  mi.AddChild(pmcc1);
  mi.AddChild(pmccOther);
  mi.AddChild(pmcc2);
  ASSERT_NE(mi.mi_pmmMutator, nullptr);
  EXPECT_EQ(mi.FindAttachedChild(IDENT("Gun")), pmcc1);
  mi.RemoveChild(pmcc1);
  EXPECT_EQ(mi.FindAttachedChild(IDENT("Gun")), pmcc2);
  // Gun, Hat, Gun loses its first entry, and the rest keep their order: Hat, Gun.
  ASSERT_EQ(mi.GetAttachedChildCount(), 2);
  EXPECT_EQ(mi.GetAttachedChild(0), pmccOther);
  EXPECT_EQ(mi.GetAttachedChild(1), pmcc2);
  // The removed record is the caller's; the others go with the instance.
  CModelConfigChild::DeleteObject(pmcc1);
  CModelConfigChild::DeleteObject(nullptr);
}

TEST_F(ModelInstanceTest, ChildRecordFlagsAndTheAttachedCopy) {
  Ptr<CModelConfiguration> pmcGun = mctConfiguration();
  CModelConfigChild *pmcc = CModelConfigChild::CreateObject();
  pmcc->SetName(IDENT("Gun"));
  pmcc->SetTargetBone(IDENT("Hand"));
  pmcc->SetTargetOffset(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pmcc->SetConfiguration(pmcGun);
  pmcc->SetStretch(Vector3f(2, 2, 2));
  EXPECT_FALSE(CModelConfigChild::IsHidden(pmcc));
  // The record stays hidden while it is copied, so the zero flags expected of the copy show that
  // hiding is not carried over.
  CModelConfigChild::Hide(pmcc);
  EXPECT_TRUE(CModelConfigChild::IsHidden(pmcc));

  CModelConfigChild *pmccCopy = CModelConfigChild::CreateAttachedCopy(pmcc);
  EXPECT_EQ(pmccCopy->GetName(), IDENT("Gun"));
  EXPECT_EQ(pmccCopy->GetTargetBone(), IDENT("Hand"));
  EXPECT_EQ(pmccCopy->GetTargetOffset().v, Vector3f(0, 1, 0));
  EXPECT_EQ(pmccCopy->GetConfiguration(), pmcGun.Get());
  EXPECT_EQ(pmccCopy->GetModelInstance()->GetStretch(), Vector3f(2, 2, 2));
  EXPECT_EQ(pmccCopy->mcc_ulFlags, 0u);

  CModelConfigChild::Show(pmcc);
  EXPECT_FALSE(CModelConfigChild::IsHidden(pmcc));
  // No record: the code guard, and nothing else.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(CModelConfigChild::IsHidden(nullptr));
  CModelConfigChild::Show(nullptr);
  CModelConfigChild::Hide(nullptr);
  // One report for each of the three calls on a null record.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 3);
  CModelConfigChild::DeleteObject(pmccCopy);
  CModelConfigChild::DeleteObject(pmcc);
}

TEST_F(ModelInstanceTest, ClearingDecalsOfThreeIDsDeletesTheirBatchAndLowersTheCount) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CModelInstance mi;
  mi.SetConfiguration(mctConfiguration());
  mi.mi_pmdhDecals = NewDecals(pdc, {1, 2, 3});
  // The holder now counts 9 + 5 = 14. Clearing must subtract the 9 triangles it deletes and not
  // reset the count to zero.
  mi.mi_pmdhDecals->mdh_ctTriangles += 5;  // other decals' triangles stay counted
  ASSERT_EQ(BatchCount(mi), 1);
  mdlClearModelDecals(&mi);
  EXPECT_EQ(BatchCount(mi), 0);
  EXPECT_EQ(mi.mi_pmdhDecals->mdh_ctTriangles, 5);
}

TEST_F(ModelInstanceTest, RemovingOneIDKeepsTheOthers) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CModelInstance mi;
  mi.SetConfiguration(mctConfiguration());
  mi.mi_pmdhDecals = NewDecals(pdc, {1, 2, 1});
  // Both decals with ID 1 have to go, not just the first match. The count falls from 2 + 3 + 2 = 7
  // to 3.
  mdlRemoveModelDecals(&mi, 1);
  ASSERT_EQ(BatchCount(mi), 1);
  const CDecalTypeBatch &dtb = *mi.mi_pmdhDecals->mdh_csdh[0]->sdh_pdh->dh_cdtbBatches[0];
  ASSERT_EQ(dtb.m_adgDecals.Count(), 1);
  EXPECT_EQ(dtb.m_adgDecals[0].dg_ulDecalID, 2u);
  EXPECT_EQ(mi.mi_pmdhDecals->mdh_ctTriangles, 3);
}

TEST_F(ModelInstanceTest, ClearingReachesConfigurationChildrenAndAttachedOnesButNotWithoutAConfiguration) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  Ptr<CModelConfiguration> pmcRoot = mctConfiguration();
  Ptr<CModelConfiguration> pmcLeaf = mctConfiguration();
  // The child record belongs to the configuration, not to the instance that uses it, so clearing
  // through mi changes decals stored inside pmcRoot.
  CModelConfigChild *pmccConfig = mctAddChild(pmcRoot, "Arm", pmcLeaf);
  pmccConfig->GetModelInstance()->mi_pmdhDecals = NewDecals(pdc, {4});
  // An attached child without a configuration keeps its decals.
  CModelConfigChild *pmccBare = CModelConfigChild::CreateObject();
  pmccBare->GetModelInstance()->mi_pmdhDecals = NewDecals(pdc, {5});
  CModelConfigChild *pmccAttached = CModelConfigChild::CreateObject();
  pmccAttached->SetConfiguration(pmcLeaf);
  pmccAttached->GetModelInstance()->mi_pmdhDecals = NewDecals(pdc, {6});

  CModelInstance mi;
  mi.mi_pmdhDecals = NewDecals(pdc, {7});
  mi.AddChild(pmccBare);
  mi.AddChild(pmccAttached);
  // Without a configuration nothing is visited.
  mdlClearModelDecals(&mi);
  EXPECT_EQ(BatchCount(mi), 1);
  EXPECT_EQ(BatchCount(*pmccAttached->GetModelInstance()), 1);

  mi.SetConfiguration(pmcRoot);
  mdlClearModelDecals(&mi);
  EXPECT_EQ(BatchCount(mi), 0);
  EXPECT_EQ(BatchCount(*pmccConfig->GetModelInstance()), 0);
  // This child and "Arm" share pmcLeaf, and both are cleared. A configuration is therefore skipped
  // only when it is already on the current path, not when a sibling has used it.
  EXPECT_EQ(BatchCount(*pmccAttached->GetModelInstance()), 0);
  EXPECT_EQ(BatchCount(*pmccBare->GetModelInstance()), 1);

  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  mdlClearModelDecals(nullptr);
  mdlRemoveModelDecals(nullptr, 1);
  // The two null calls add one report between them, not one each.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(ModelInstanceTest, AConfigurationThatHoldsItselfIsVisitedOnce) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  Ptr<CModelConfiguration> pmc = mctConfiguration();
  CModelConfigChild *pmcc = mctAddChild(pmc, "Self", pmc);
  pmcc->GetModelInstance()->mi_pmdhDecals = NewDecals(pdc, {1});
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  mi.mi_pmdhDecals = NewDecals(pdc, {1});
  // The walk goes from the configuration to "Self" and back to the same configuration, so without
  // a check for repeats it would never end.
  mdlRemoveModelDecals(&mi, 1);
  EXPECT_EQ(BatchCount(mi), 0);
  // The child shares its parent's configuration: it is on the path already.
  EXPECT_EQ(BatchCount(*pmcc->GetModelInstance()), 1);
  // Break the cycle so the configuration can go.
  pmcc->SetConfiguration(nullptr);
}

// Holders are read from worlds and saved games: their count is the batches'
// own, except that above detail level 1 a holder of the current format
// keeps the count it was written with.
TEST_F(ModelInstanceTest, AReadHolderRecountsItsTrianglesUnlessTheDetailLevelIsAbove1) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CModelDecalHolder *pmdh = NewDecals(pdc, {1, 2});
  // A wrong count on purpose: the batches hold 2 + 3 = 5, so the value after reading tells whether
  // it was recounted or taken from the data.
  pmdh->mdh_ctTriangles = 99;
  // The extra argument writes the holder as version 1; the next line writes the same holder in the
  // current format.
  const std::string strOld = mftWrite(mdTypeOf<CModelDecalHolder>(), pmdh, {{mdTypeOf<CModelDecalHolder>(), 1}});
  const std::string strNew = mftWrite(mdTypeOf<CModelDecalHolder>(), pmdh);
  obDeleteObject(pmdh);

  CModelDecalHolder *pmdhOld = mftReadObject<CModelDecalHolder>(strOld);
  ASSERT_NE(pmdhOld, nullptr);
  EXPECT_EQ(pmdhOld->mdh_ctTriangles, 5);
  obDeleteObject(pmdhOld);
  const INDEX iLevel = dcl_iDynamicUpdateLevel;
  for (INDEX iDetail : {0, 1, 2}) {
    dcl_iDynamicUpdateLevel = iDetail;
    CModelDecalHolder *pmdhNew = mftReadObject<CModelDecalHolder>(strNew);
    ASSERT_NE(pmdhNew, nullptr);
    // Levels 0 and 1 recount to 5, while level 2 keeps the written 99. The version 1 data gives 5
    // at each level.
    EXPECT_EQ(pmdhNew->mdh_ctTriangles, iDetail > 1 ? 99 : 5) << iDetail;
    obDeleteObject(pmdhNew);
    pmdhOld = mftReadObject<CModelDecalHolder>(strOld);
    EXPECT_EQ(pmdhOld->mdh_ctTriangles, 5) << iDetail;
    obDeleteObject(pmdhOld);
  }
  dcl_iDynamicUpdateLevel = iLevel;
}

TEST_F(ModelInstanceTest, BatchesWhoseRecordsDoNotFitTheirGeometryAreDropped) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  Ptr<CDecalConfig> pdcOther = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  struct SCase {
    const char *strWhat;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*pfSpoil)(CDecalTypeBatch &dtb);
  };
  const SCase acases[] = {
    {"more vertices than the data", [](CDecalTypeBatch &dtb) { dtb.m_adgDecals[0].dg_ctVertices += 100; }},
    {"counts that do not add up", [](CDecalTypeBatch &dtb) { dtb.m_ctTriangles += 1; }},
    {"a stream past the data", [](CDecalTypeBatch &dtb) { dtb.m_ulPositionOffset = 0x7FFFFFF0; }},
    {"an index of another decal",
     [](CDecalTypeBatch &dtb) {
       CStaticArray<UBYTE> aub = dtb.m_pibIndex->GetData();
       // On a little-endian machine the first index becomes 255, while the first decal has only 4
       // vertices. The changed bytes go into a new index buffer.
       aub.sa_pItems[0] = 0xFF;
       dtb.m_pibIndex = vbNewVertexBuffer();
       dtb.m_pibIndex->SetData(GFX_STATIC, aub.Count(), GFX_UWORD, aub.sa_pItems);
     }},
    {"a negative count", [](CDecalTypeBatch &dtb) { dtb.m_adgDecals[0].dg_ctTriangles = -1; }},
  };
  for (const SCase &c : acases) {
    // Otherwise the message from the previous case would satisfy the Heard check of this one.
    mit_astrHeard.clear();
    CModelDecalHolder *pmdh = NewDecals(pdc, {1, 2});
    // The other configuration makes a second batch, which is left intact to show that only the
    // spoiled one is dropped.
    AddDecal(pmdh->mdh_csdh[0]->sdh_pdh->dh_cdtbBatches, pdcOther, 3, 4);
    pmdh->mdh_ctTriangles += 4;
    c.pfSpoil(*pmdh->mdh_csdh[0]->sdh_pdh->dh_cdtbBatches[0]);
    const std::string str = mftWrite(mdTypeOf<CModelDecalHolder>(), pmdh);
    obDeleteObject(pmdh);
    CModelDecalHolder *pmdhRead = mftReadObject<CModelDecalHolder>(str);
    ASSERT_NE(pmdhRead, nullptr) << c.strWhat;
    const CDynamicContainer<CDecalTypeBatch> &cdtb = pmdhRead->mdh_csdh[0]->sdh_pdh->dh_cdtbBatches;
    ASSERT_EQ(cdtb.Count(), 1) << c.strWhat;
    EXPECT_EQ(cdtb[0]->m_adgDecals[0].dg_ulDecalID, 3u) << c.strWhat;
    // The holder was written with 5 + 4 = 9 triangles; dropping the spoiled batch leaves the 4 of
    // the other.
    EXPECT_EQ(pmdhRead->mdh_ctTriangles, 4) << c.strWhat;
    EXPECT_TRUE(Heard("Decal batch dropped")) << c.strWhat;
    obDeleteObject(pmdhRead);
  }
}

TEST_F(ModelInstanceTest, TheMutatorIsMadeOnceAndTakesItsChildrenWithIt) {
  CModelInstance *pmi = mdlCreateModelInstance();
  CModelMutator *pmm = pmi->GetMutator();
  ASSERT_NE(pmm, nullptr);
  EXPECT_EQ(pmi->GetMutator(), pmm);
  EXPECT_FALSE(pmm->mm_bForceTranslucent || pmm->mm_bCombineMaterials || pmm->mm_bNoHierarchyMaterials);
  CModelConfigChild *pmcc = CModelConfigChild::CreateObject();
  pmcc->SetConfiguration(mctConfiguration());
  // A grandchild gives the child a mutator of its own, so deleting the instance has to free the
  // tree at every depth.
  pmcc->GetModelInstance()->AddChild(CModelConfigChild::CreateObject());
  pmi->AddChild(pmcc);
  // The leak check sees whatever is left behind.
  mdlDeleteModelInstance(pmi);
  mdlDeleteModelInstance(nullptr);
}

// A buffer read after its holder can lose its data in its own post-read.
TEST_F(ModelInstanceTest, RemovalDropsABatchWhoseBufferLostItsData) {
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  Ptr<CDecalConfig> pdcOther = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CModelInstance mi;
  mi.SetConfiguration(mctConfiguration());
  mi.mi_pmdhDecals = NewDecals(pdc, {1, 2});
  CDynamicContainer<CDecalTypeBatch> &cdtb = mi.mi_pmdhDecals->mdh_csdh[0]->sdh_pdh->dh_cdtbBatches;
  AddDecal(cdtb, pdcOther, 3, 4);
  mi.mi_pmdhDecals->mdh_ctTriangles += 4;
  // The first batch keeps its decal records, but its vertex buffer is now a new one that was given
  // no data.
  cdtb[0]->m_pvbVertex = vbNewVertexBuffer();
  mdlRemoveModelDecals(&mi, 3);
  // ID 3 is only in the second batch, which goes because it is left without decals. The first has
  // no decal of that ID and goes because its buffer no longer holds its vertices.
  EXPECT_EQ(cdtb.Count(), 0);
  // 9 triangles less 4 for the removed decal and 5 for the dropped batch.
  EXPECT_EQ(mi.mi_pmdhDecals->mdh_ctTriangles, 0);
  EXPECT_TRUE(Heard("Decal batch dropped"));
}
