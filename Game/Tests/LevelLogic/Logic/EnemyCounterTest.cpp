// The enemy counter: what the world info's bar shows as it is started,
// triggered, stopped and restarted, and a start value it cannot divide by.

#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/LevelLogic/Logic/VQ1EnemyCounterEntity.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// These tests send start, trigger and stop events to an enemy counter and read the bar it writes
// into the world info, a ratio and an icon. The count en_iCount is -1 until the counter first
// starts, then runs down from the start value, and is 0 once it has finished or been stopped. A
// hidden bar is a ratio of -1 with no icon. The world info is shared state, so some tests put a
// ratio of 0.5 there first to see whether an event writes to it.
class VQ1EnemyCounter : public VQ1TriggerFixture {
protected:
  Ptr<CTexture> ecf_ptxIcon;

  void SetUp(void) override {
    VQ1TriggerFixture::SetUp();
    ecf_ptxIcon = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  }
  void TearDown(void) override {
    // The world info holds the icon too, so it is cleared while the base fixture's world still
    // exists.
    gi_pwie->en_ptxEnemyCounterIcon = nullptr;
    ecf_ptxIcon = nullptr;
    VQ1TriggerFixture::TearDown();
  }
  CVQ1EnemyCounterEntity *NewEnemyCounter(INDEX iCountFrom) {
    CVQ1EnemyCounterProperties *pecp = new (mdTypeOf<CVQ1EnemyCounterProperties>()) CVQ1EnemyCounterProperties;
    pecp->ep_iCountFrom = iCountFrom;
    pecp->ep_ptxBarIcon = ecf_ptxIcon;
    CVQ1EnemyCounterEntity *pen = new (mdTypeOf<CVQ1EnemyCounterEntity>()) CVQ1EnemyCounterEntity;
    wldAddEntity(pen);
    pen->OnCreate(pecp);
    // The properties go right after OnCreate, so the entity must by then have taken the start
    // value and the icon from them.
    obDeleteObject(pecp);
    return pen;
  }
  // The bar as the world info holds it.
  std::pair<FLOAT, CTexture *> Bar(void) const {
    return {gi_pwie->en_fEnemyCounterRatio, gi_pwie->en_ptxEnemyCounterIcon.Get()};
  }
  static void Send(CVQ1EnemyCounterEntity *pen, EventEType eet) { SendEntityEvent(nullptr, pen, eet, nullptr); }
};

TEST_F(VQ1EnemyCounter, StartedWithThreeItShowsTwoThirdsOneThirdThenHidesTheBarForGood) {
  CVQ1EnemyCounterEntity *pen = NewEnemyCounter(3);
  EXPECT_EQ(pen->en_iCount, -1);
  Send(pen, EET_START);
  EXPECT_EQ(Bar(), std::make_pair(1.0f, ecf_ptxIcon.Get()));
  std::vector<std::pair<FLOAT, CTexture *>> aBars;
  for (INDEX i = 0; i < 4; i++) {
    Send(pen, EET_TRIGGER);
    aBars.push_back(Bar());
  }
  EXPECT_FLOAT_EQ(aBars[0].first, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(aBars[1].first, 1.0f / 3.0f);
  EXPECT_EQ(aBars[0].second, ecf_ptxIcon.Get());
  EXPECT_EQ(aBars[1].second, ecf_ptxIcon.Get());
  // The third trigger takes the count from 1 to 0 and hides the bar instead of showing a ratio of
  // 0.
  EXPECT_EQ(aBars[2], std::make_pair(-1.0f, (CTexture *)nullptr));
  EXPECT_EQ(aBars[3], std::make_pair(-1.0f, (CTexture *)nullptr));
  // The fourth trigger leaves the count at 0. Going on to -1 would make the counter look never
  // started.
  EXPECT_EQ(pen->en_iCount, 0);
  // A start begins again from the top; a stop hides the bar.
  Send(pen, EET_START);
  EXPECT_EQ(Bar(), std::make_pair(1.0f, ecf_ptxIcon.Get()));
  Send(pen, EET_STOP);
  EXPECT_EQ(Bar(), std::make_pair(-1.0f, (CTexture *)nullptr));
  EXPECT_EQ(pen->en_iCount, 0);
  // Other events change nothing.
  gi_pwie->en_fEnemyCounterRatio = 0.5f;
  Send(pen, EET_ACTIVATE);
  EXPECT_EQ(gi_pwie->en_fEnemyCounterRatio, 0.5f);
  pen->Delete();
}

TEST_F(VQ1EnemyCounter, AFirstTriggerStartsItAndCountsOneOffAtOnce) {
  CVQ1EnemyCounterEntity *pen = NewEnemyCounter(4);
  Send(pen, EET_TRIGGER);
  EXPECT_EQ(pen->en_iCount, 3);
  // The trigger starts the count at 4 and takes one off, so the ratio is 3 / 4, which a float
  // holds exactly.
  EXPECT_EQ(Bar(), std::make_pair(0.75f, ecf_ptxIcon.Get()));
  // Stopped, a trigger does not start it again.
  Send(pen, EET_STOP);
  Send(pen, EET_TRIGGER);
  // A stop leaves 0 and not -1, which is why this trigger differs from the first one.
  EXPECT_EQ(pen->en_iCount, 0);
  EXPECT_EQ(Bar(), std::make_pair(-1.0f, (CTexture *)nullptr));
  pen->Delete();
}

TEST_F(VQ1EnemyCounter, ACountStartOfZeroOrLessShowsNoBar) {
  for (INDEX iCountFrom : {0, -2}) {
    CVQ1EnemyCounterEntity *pen = NewEnemyCounter(iCountFrom);
    // With 0.5 in place beforehand, the hidden bar must come from the start event and not from an
    // earlier state.
    gi_pwie->en_fEnemyCounterRatio = 0.5f;
    for (EventEType eet : {EET_START, EET_TRIGGER}) {
      Send(pen, eet);
      EXPECT_EQ(Bar(), std::make_pair(-1.0f, (CTexture *)nullptr)) << iCountFrom;
    }
    pen->Delete();
  }
}

TEST_F(VQ1EnemyCounter, ItsMarkerAndItsEditorBox) {
  CVQ1EnemyCounterEntity *pen = NewEnemyCounter(3);
  CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_colColor, 0xFFBFBFFFUL);
  CVQ1EnemyCounterProperties *pecp = new (mdTypeOf<CVQ1EnemyCounterProperties>()) CVQ1EnemyCounterProperties;
  const Box3f box = pecp->GetEditorBox();
  EXPECT_EQ(box.Min(), Vector3f(-0.25f, -0.25f, -0.25f));
  EXPECT_EQ(box.Max(), Vector3f(0.25f, 0.25f, 0.25f));
  // The other tests set their own start value, so the default of 100 is checked on fresh
  // properties.
  EXPECT_EQ(pecp->ep_iCountFrom, 100);
  obDeleteObject(pecp);
  pen->Delete();
}

}  // namespace
