// Decals stamped into the world: the one decal counter moves only when a
// model received the decal, the projection gets the clip angle in degrees,
// and without a world nothing is stamped.
#include "Engine/Rendering/Decals/WorldDecals.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// What the stand-in projection was given, and how many models it reports.
struct SWdtCall {
  // The values are kept as the collector received them, so the clip angle here is already in
  // degrees while the tests pass radians.
  INDEX iID;
  FLOAT fClipDegrees;
  FLOAT fRotation;
  Vector2f vSize;
};
// File-scope state outlives a single test, so SetUp clears this log and the receiver count before
// each one.
std::vector<SWdtCall> _acWdtCalls;
INDEX _ctWdtReceivers = 0;

// Pushes one target per pretended receiver, so a test reads its chosen receiver count back from
// adt.Count(), and zero receivers means a miss.
void WdtCollector(INDEX iID, CDecalConfig *, const Matrix34f &, const Box2f &, FLOAT fClip, FLOAT fRotation,
                  const Vector2f &vSize, CStaticStackArray<SDecalTarget> &adt) {
  _acWdtCalls.push_back({iID, fClip, fRotation, vSize});
  for (INDEX i = 0; i < _ctWdtReceivers; i++) adt.Push().dt_ctTriangles = 2;
}

class WorldDecals : public testing::Test {
protected:
  FDecalCollector *wd_pfnPrevious = renGetDecalCollector();
  CWorld *wd_pwo = nullptr;
  Ptr<CDecalConfig> wd_pdc;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    wd_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(wd_pwo, FALSE);
    wd_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    renSetDecalCollector(WdtCollector);
    _acWdtCalls.clear();
    _ctWdtReceivers = 0;
  }
  void TearDown(void) override {
    renSetDecalCollector(wd_pfnPrevious);
    wd_pdc = nullptr;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
  }
  // The clip angle is in radians. Rotation 0.25 and size (2, 3) are fixed so that a test can
  // recognise them in the recorded call.
  INDEX Spawn(CStaticStackArray<SDecalTarget> &adt, FLOAT fClip = 1.0f) {
    return wldSpawnDecal(wd_pdc, Matrix34f::Identity(), Box2f(0, 0, 1, 1), fClip, 0.25f, Vector2f(2, 3), adt);
  }
};

}  // namespace

TEST_F(WorldDecals, TheCounterMovesOnlyWhenAModelReceivedTheDecal) {
  wd_pwo->wo_pddDecals->dd_iDecalID = 6;
  CStaticStackArray<SDecalTarget> adtMiss;
  // The ID returned is the counter plus one even on a miss: 6 gives 7, while the stored counter
  // stays 6.
  EXPECT_EQ(Spawn(adtMiss), 7);
  EXPECT_EQ(adtMiss.Count(), 0);
  EXPECT_EQ(wd_pwo->wo_pddDecals->dd_iDecalID, 6);

  // The next decal that lands takes the same ID, and the counter follows.
  _ctWdtReceivers = 2;
  CStaticStackArray<SDecalTarget> adtHit;
  EXPECT_EQ(Spawn(adtHit), 7);
  EXPECT_EQ(adtHit.Count(), 2);
  EXPECT_EQ(wd_pwo->wo_pddDecals->dd_iDecalID, 7);
  CStaticStackArray<SDecalTarget> adtNext;
  EXPECT_EQ(Spawn(adtNext), 8);
  // The miss is recorded too, because the projection has to run before the number of receivers is
  // known.
  ASSERT_EQ(_acWdtCalls.size(), 3u);
  EXPECT_EQ(_acWdtCalls[1].iID, 7);
  EXPECT_EQ(_acWdtCalls[2].iID, 8);
  EXPECT_FLOAT_EQ(_acWdtCalls[0].fRotation, 0.25f);
  EXPECT_EQ(_acWdtCalls[0].vSize, Vector2f(2, 3));

  // A counter read as negative, or at its last value, starts over at 1.
  for (INDEX iBroken : {-5, 0x7FFFFFFF}) {
    // Two receivers are still set, so the restarted ID 1 is also stored. Adding one to 0x7FFFFFFF
    // would overflow a signed 32-bit value.
    wd_pwo->wo_pddDecals->dd_iDecalID = iBroken;
    CStaticStackArray<SDecalTarget> adt;
    EXPECT_EQ(Spawn(adt), 1);
    EXPECT_EQ(wd_pwo->wo_pddDecals->dd_iDecalID, 1);
  }
}

TEST_F(WorldDecals, TheProjectionTakesTheClipAngleInDegrees) {
  CStaticStackArray<SDecalTarget> adt;
  // 1.5533430 radians times 180 / pi is 89 degrees.
  Spawn(adt, 1.5533430f);
  ASSERT_EQ(_acWdtCalls.size(), 1u);
  EXPECT_NEAR(_acWdtCalls[0].fClipDegrees, 89.0f, 0.001f);
}

TEST_F(WorldDecals, WithoutAWorldOrAConfigurationNothingIsStamped) {
  CStaticStackArray<SDecalTarget> adt;
  // With a receiver waiting, a decal that was stamped after all would show in both the target
  // count and the counter.
  _ctWdtReceivers = 1;
  // Without a configuration the answer is still the next ID, 0 + 1 = 1, but the counter is not
  // advanced.
  EXPECT_EQ(wldSpawnDecal(nullptr, Matrix34f::Identity(), Box2f(0, 0, 1, 1), 1.0f, 0.0f, Vector2f(1, 1), adt), 1);
  EXPECT_EQ(adt.Count(), 0);
  EXPECT_EQ(wd_pwo->wo_pddDecals->dd_iDecalID, 0);

  // wd_pwo is a plain pointer that keeps nothing alive, so the test does not read it after this
  // call.
  wldSetCurrentWorld(nullptr, FALSE);
  // A guard site reports once until rearmed. Rearming here makes the count independent of what ran
  // earlier, and the second Spawn below adds no report.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(Spawn(adt), -1);
  EXPECT_EQ(Spawn(adt), -1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_TRUE(_acWdtCalls.empty());
}
