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
      if (wldIsSyncListTypeRegistered(pdt)) wldRemoveSyncListType(pdt);
    }
    WorldFixture::TearDown();
  }
  static std::vector<CDataType *> Registered(void) {
    std::vector<CDataType *> apdt;
    for (INDEX i = 0; i < wldGetSyncListTypeCount(); i++) apdt.push_back(wldGetSyncListType(i));
    return apdt;
  }
  // The vibration lists among the world's further lists.
  static INDEX CountVibrationLists(CWorld *pwo) {
    INDEX ct = 0;
    for (INDEX i = 0; i < pwo->wo_cslSyncLists.Count(); i++) {
      if (pwo->wo_cslSyncLists[i]->mdGetDataType() == mdTypeOf<CVibroSyncList>()) ct++;
    }
    return ct;
  }
};

}  // namespace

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
    EXPECT_EQ(static_cast<CBaseSyncList *>(wldGetVibroSyncList()), pwo->wo_cslSyncLists[0]);
    wldSetCurrentWorld(pwoFixture.Get(), FALSE);
    EXPECT_EQ(wldGetVibroSyncList(), nullptr);
  }

  vibStopVibroSyncListService();
  EXPECT_FALSE(wldIsSyncListTypeRegistered(pdtVibro));
  Ptr<CWorld> pwoAfter = new (mdTypeOf<CWorld>()) CWorld;
  EXPECT_EQ(CountVibrationLists(pwoAfter.Get()), 0);
}

TEST_F(SyncListTypes, RemovingATypeNotThereOrAddingOneTwiceOrNoneTripsTheGuardOnce) {
  CDataType *pdtVibro = mdTypeOf<CVibroSyncList>();
  const struct {
    const char *strCase;
    void (*pfnWrong)(void);
    std::vector<CDataType *> apdtLeft;
  } acases[] = {
    {"removed again", [] { vibStopVibroSyncListService(); }, {}},
    {"added twice", [] { vibStartVibroSyncListService(); }, {pdtVibro}},
    {"none added", [] { wldAddSyncListType(nullptr); }, {}},
  };
  for (const auto &c : acases) {
    dbgRearmCodeGuardSites();
    vibStartVibroSyncListService();
    if (c.apdtLeft.empty()) vibStopVibroSyncListService();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    // Once per site however often it is met.
    c.pfnWrong();
    c.pfnWrong();
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << c.strCase;
    EXPECT_EQ(Registered(), c.apdtLeft) << c.strCase;
    if (wldIsSyncListTypeRegistered(pdtVibro)) vibStopVibroSyncListService();
  }
}

TEST_F(SyncListTypes, TypesKeepTheOrderTheyWereAddedInWhenOneGoes) {
  CDataType *apdt[] = {mdTypeOf<CVibroSyncList>(), mdTypeOf<CMovieSyncList>(), mdTypeOf<CSoundSyncList>()};
  for (CDataType *pdt : apdt) wldAddSyncListType(pdt);
  EXPECT_EQ(Registered(), (std::vector<CDataType *>{apdt[0], apdt[1], apdt[2]}));
  wldRemoveSyncListType(apdt[1]);
  EXPECT_EQ(Registered(), (std::vector<CDataType *>{apdt[0], apdt[2]}));
  // A world makes one list of each, in that order.
  Ptr<CWorld> pwo = new (mdTypeOf<CWorld>()) CWorld;
  ASSERT_EQ(pwo->wo_cslSyncLists.Count(), 2);
  EXPECT_EQ(pwo->wo_cslSyncLists[0]->mdGetDataType(), apdt[0]);
  EXPECT_EQ(pwo->wo_cslSyncLists[1]->mdGetDataType(), apdt[2]);
}
