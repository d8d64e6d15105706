// The registry of sync-list types the worlds make their lists from, and the
// vibration list's service that fills it while it runs.
#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <vector>

namespace {

// The fixture's world is made before the service runs.
class SyncListTypes : public WorldFixture {
protected:
  void SetUp() override {
    mdDeclareModuleBlocks("Input");
    WorldFixture::SetUp();
  }
  void TearDown() override {
    // A test that failed half-way leaves no type behind.
    for (CDataType *pdt : {mdTypeOf<CVibroSyncList>(), mdTypeOf<CMovieSyncList>(), mdTypeOf<CSoundSyncList>()}) {
      // Asked first, because removing a type that is not registered trips the code guard.
      if (wldIsSyncListTypeRegistered(pdt)) wldRemoveSyncListType(pdt);
    }
    WorldFixture::TearDown();
  }
  // A copy in the registry's own order, so comparing it checks the order as well as the content.
  static std::vector<CDataType *> Registered(void) {
    std::vector<CDataType *> apdt;
    for (INDEX i = 0; i < wldGetSyncListTypeCount(); i++) apdt.push_back(wldGetSyncListType(i));
    return apdt;
  }
  // The vibration lists among the world's further lists.
  static INDEX CountVibrationLists(CWorld *pwo) {
    INDEX ct = 0;
    for (INDEX i = 0; i < pwo->wo_cslSyncLists.Count(); i++) {
      // Compares the exact type; a list of a derived type would not be counted.
      if (pwo->wo_cslSyncLists[i]->mdGetDataType() == mdTypeOf<CVibroSyncList>()) ct++;
    }
    return ct;
  }
};

}  // namespace

// A world gets its lists when it is made. So the fixture's world, older than the service, has no
// vibration list even while the service runs, and a world made after the stop has none either.
TEST_F(SyncListTypes, WorldsMadeWhileTheServiceRunsHoldAVibrationListThatBecomesCurrent) {
  CDataType *pdtVibro = mdTypeOf<CVibroSyncList>();
  ASSERT_FALSE(wldIsSyncListTypeRegistered(pdtVibro));
  EXPECT_EQ(CountVibrationLists(m_pwo), 0);
  EXPECT_EQ(wldGetVibroSyncList(), nullptr);

  vibStartVibroSyncListService();
  EXPECT_TRUE(wldIsSyncListTypeRegistered(pdtVibro));
  // The fixture's world stays current (held here while another is).
  Ptr<CWorld> pwoFixture = m_pwo;
  {
    Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
    ASSERT_EQ(CountVibrationLists(pwo.Get()), 1);
    wldSetCurrentWorld(pwo.Get(), FALSE);
    // The world holds its lists as base pointers, so the current list is cast to the base before
    // the two are compared.
    EXPECT_EQ(static_cast<CBaseSyncList *>(wldGetVibroSyncList()), pwo->wo_cslSyncLists[0]);
    wldSetCurrentWorld(pwoFixture.Get(), FALSE);
    // The type is still registered here; the list is null because the fixture's world was made
    // without one.
    EXPECT_EQ(wldGetVibroSyncList(), nullptr);
  }

  vibStopVibroSyncListService();
  EXPECT_FALSE(wldIsSyncListTypeRegistered(pdtVibro));
  Ptr<CWorld> pwoAfter = new (mdTypeOf<CWorld>()) CWorld;
  EXPECT_EQ(CountVibrationLists(pwoAfter.Get()), 0);
}

// Each case makes its wrong call twice and expects one report and an unchanged registry. For
// "added twice" the service is started, then started two more times: one report, and the vibration
// type is still listed once.
TEST_F(SyncListTypes, RemovingATypeNotThereOrAddingOneTwiceOrNoneTripsTheGuardOnce) {
  CDataType *pdtVibro = mdTypeOf<CVibroSyncList>();
  const struct {
    const char *strCase;
    void (*pfnWrong)(void);
    // What the registry must hold afterwards. It also picks the starting point: when empty, the
    // service is stopped again before the wrong call.
    std::vector<CDataType *> apdtLeft;
  } acases[] = {
    {"removed again", [] { vibStopVibroSyncListService(); }, {}},
    {"added twice", [] { vibStartVibroSyncListService(); }, {pdtVibro}},
    {"none added", [] { wldAddSyncListType(nullptr); }, {}},
  };
  for (const auto &c : acases) {
    // A site reports once until rearmed, so without this a site met in an earlier case could stay
    // silent in a later one.
    dbgRearmCodeGuardSites();
    vibStartVibroSyncListService();
    if (c.apdtLeft.empty()) vibStopVibroSyncListService();
    // Read after the preparation, so that the difference comes from the wrong calls alone.
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    // Once per site however often it is met.
    c.pfnWrong();
    c.pfnWrong();
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << c.strCase;
    EXPECT_EQ(Registered(), c.apdtLeft) << c.strCase;
    // One stop is enough after "added twice", as the refused calls added no second entry.
    if (wldIsSyncListTypeRegistered(pdtVibro)) vibStopVibroSyncListService();
  }
}

TEST_F(SyncListTypes, TypesKeepTheOrderTheyWereAddedInWhenOneGoes) {
  CDataType *apdt[] = {mdTypeOf<CVibroSyncList>(), mdTypeOf<CMovieSyncList>(), mdTypeOf<CSoundSyncList>()};
  // Added directly, without the service. The two types that remain at the end are removed by
  // TearDown.
  for (CDataType *pdt : apdt) wldAddSyncListType(pdt);
  EXPECT_EQ(Registered(), (std::vector<CDataType *>{apdt[0], apdt[1], apdt[2]}));
  wldRemoveSyncListType(apdt[1]);
  EXPECT_EQ(Registered(), (std::vector<CDataType *>{apdt[0], apdt[2]}));
  // A world makes one list of each, in that order.
  Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
  // An ASSERT, because the next lines index both lists.
  ASSERT_EQ(pwo->wo_cslSyncLists.Count(), 2);
  EXPECT_EQ(pwo->wo_cslSyncLists[0]->mdGetDataType(), apdt[0]);
  EXPECT_EQ(pwo->wo_cslSyncLists[1]->mdGetDataType(), apdt[2]);
}

TEST_F(SyncListTypes, BothListsAreMadeByTheirTypesSinglyOrAsArraysEmptyAndKeepNothingInFiles) {
  for (CDataType *pdt : {mdTypeOf<CVibroSyncList>(), mdTypeOf<CMovieSyncList>()}) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr) << pdt->GetNameText();
    // Deleted through the type and pointer that creation put into the meta pointer.
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    CExceptionContext ec;
    CMetaPointer mpArray;
    mdCreateTypedArray_t(mpArray, ec, pdt, 3);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_NE(mpArray.mp_pvObject, nullptr);
    mdDeleteTypedArray(pdt, mpArray.mp_pvObject);
    // What plays belongs to the frame.
    for (INDEX i = 0;; i++) {
      const CDataType_StructMember *pstm = pdt->GetMemberRecord(i);
      if (pstm == nullptr) break;
      EXPECT_TRUE(pstm->stm_ulFlags & MDF_NOTSAVEDORCOPIED) << pstm->stm_idName.GetName();
    }
  }
  CMovieSyncList *pmsl = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  CVibroSyncList *pvsl = new (mdTypeOf<CVibroSyncList>()) CVibroSyncList;
  // EXPECTs from here on, so a failed check still reaches the two deletes at the end.
  EXPECT_EQ(pmsl->msl_cmcMovies.Count(), 0);
  EXPECT_EQ(pvsl->vsl_cvcChannels.Count(), 0);
  EXPECT_EQ(pvsl->vsl_avfFeelers.Count(), 0);
  EXPECT_EQ(pvsl->vsl_abUpdated.Count(), 0);
  EXPECT_EQ(pvsl->vsl_tmListTime, Time{0});
  // The loop over the members would pass for a type with no records at all; this shows that the
  // movie list has at least one.
  EXPECT_NE(mdTypeOf<CMovieSyncList>()->GetMemberRecord(0), nullptr);
  obDeleteObject(pmsl);
  obDeleteObject(pvsl);
}
