// Flocking and feelers of a puppet standing in a small world: neighbours
// bend its horizontal tempo apart, short rays turn it from steep
// obstacles. Both keep the tempo's horizontal length and its height.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Puppet/Flocking/FlockingSwitches.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/Puppet/Step/PuppetStepSwitches.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr FLOAT fTol = 1e-4f;

FLOAT HorizontalLength(const Vector3f &v) { return std::sqrt(v.x * v.x + v.z * v.z); }
// The heading turn from one horizontal vector to another, positive
// counter-clockwise seen from above (from -z towards -x).
FLOAT TurnBetween(const Vector3f &vFrom, const Vector3f &vTo) {
  return std::atan2(vFrom.z * vTo.x - vFrom.x * vTo.z, vFrom.x * vTo.x + vFrom.z * vTo.z);
}

class PuppetFlocking : public PuppetAIFixture {
protected:
  BOOL pf_bFlockingSaved = FALSE;
  BOOL pf_bFeelersSaved = FALSE;
  BOOL pf_bPlayerFeelersSaved = FALSE;
  std::vector<CPrimitiveHull *> pf_aphuWalls;

  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    pf_bFlockingSaved = gam_bPuppetFlocking;
    pf_bFeelersSaved = gam_bPuppetFeelers;
    pf_bPlayerFeelersSaved = cht_bPlayerFeelers;
    gam_bPuppetFlocking = TRUE;
    gam_bPuppetFeelers = TRUE;
    cht_bPlayerFeelers = FALSE;
  }
  void TearDown(void) override {
    for (CPrimitiveHull *phu : pf_aphuWalls) obDeleteObject(phu);
    gam_bPuppetFlocking = pf_bFlockingSaved;
    gam_bPuppetFeelers = pf_bFeelersSaved;
    cht_bPlayerFeelers = pf_bPlayerFeelersSaved;
    PuppetAIFixture::TearDown();
  }

  // A puppet with a flocking range of 1 and a fresh neighbour list that
  // holds only what the test puts there.
  CAicPuppet *NewFlocker(const Vector3f &vPosition) {
    CAicPuppet *pen = NewPuppet(0, vPosition);
    pen->en_fFlockingRange = 1.0f;
    pen->en_fFlockingCacheTime = 3.0f;
    pen->en_tmLastTimeFlockingUpdated = Now();
    pen->en_baAlignment = BA_EVIL;
    return pen;
  }

  // A solid box of the half-sizes about the centre, turned about x.
  void AddWall(const Vector3f &vCenter, const Vector3f &vHalf, FLOAT fTiltAboutX = 0.0f) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 2 * vHalf.x, 2 * vHalf.y, 2 * vHalf.z));
    const Quaternion q(std::sin(fTiltAboutX / 2), 0, 0, std::cos(fTiltAboutX / 2));
    phu->SetAbsolutePlacement(QuatVect(q, vCenter));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->as_penOwner = NewPuppet(0, Vector3f(0, -50, 0));
    phu->Activate();
    pf_aphuWalls.push_back(phu);
  }
};

TEST_F(PuppetFlocking, ZeroHorizontalTempoStaysZero) {
  CAicPuppet *pen = NewFlocker(Vector3f(0, 0, 0));
  CAicPuppet *penNear = NewFlocker(Vector3f(0.3f, 0, 0));
  pen->en_eaNearPuppets.Push(Handle<CEntity>(penNear));
  AddWall(Vector3f(0, 0.5f, -1.0f), Vector3f(2, 1, 0.1f));
  pen->en_vDesiredTempoAbs = Vector3f(0, 0.4f, 0);
  pen->UpdateFlocking();
  EXPECT_EQ(pen->en_vDesiredTempoAbs, Vector3f(0, 0.4f, 0));
  pen->ApplyFeelers();
  EXPECT_EQ(pen->en_vDesiredTempoAbs, Vector3f(0, 0.4f, 0));
}

// A tempo of 0.8 along +x with one ally on the -z side: the push along +z
// is the neighbour's factor negated, so the tempo turns by atan(-factor / 0.8).
TEST_F(PuppetFlocking, ANeighbourPushesByItsFactorAndTheLengthStays) {
  struct {
    FLOAT fDistance;
    FLOAT fFactor;
  } aCases[] = {
    {0.3f, -3.0f},    // inside the core: fixed and weaker than the curve
    {0.5f, -15.0f},   // just past the core: the curve's strongest
    {1.5f, -1.875f},  // half way to the wanted 2 m
    {2.5f, 0.0f},     // at the wanted distance
    {0.0f, 0.0f},     // at the very same point: no direction, no push
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    CAicPuppet *pen = NewFlocker(Vector3f(1, 0, 1));
    CAicPuppet *penNear = NewFlocker(Vector3f(1, 0.0f, 1 - c.fDistance));
    pen->en_eaNearPuppets.Push(Handle<CEntity>(penNear));
    pen->en_vDesiredTempoAbs = Vector3f(0.8f, 0.25f, 0);
    pen->UpdateFlocking();
    const Vector3f &vT = pen->en_vDesiredTempoAbs;
    EXPECT_NEAR(HorizontalLength(vT), 0.8f, fTol);
    EXPECT_EQ(vT.y, 0.25f);
    EXPECT_NEAR(std::atan2(vT.z, vT.x), std::atan2(-c.fFactor, 0.8f), fTol);
  }
}

TEST_F(PuppetFlocking, OnlyLivingAlliedNonPlayerPuppetsPush) {
  CAicPuppet *pen = NewFlocker(Vector3f(0, 0, 0));
  CAicPuppet *penEnemy = NewFlocker(Vector3f(0, 0, -0.3f));
  penEnemy->en_baAlignment = BA_GOOD;
  Handle<CEntity> henDeleted = NewFlocker(Vector3f(0, 0, -0.3f));
  henDeleted->Delete();
  CAicPuppet *penWithBrain = NewPuppet(AIC_BRAIN, Vector3f(0, 0, -0.3f));
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  ppup->en_baAlignment = BA_EVIL;
  const Handle<CEntity> ahenSkipped[] = {penEnemy, henDeleted, penWithBrain->GetBrain(), ppup};
  for (const Handle<CEntity> &hen : ahenSkipped) pen->en_eaNearPuppets.Push(hen);
  pen->en_vDesiredTempoAbs = Vector3f(0.8f, 0, 0);
  pen->UpdateFlocking();
  EXPECT_NEAR(pen->en_vDesiredTempoAbs.x, 0.8f, fTol);
  EXPECT_EQ(pen->en_vDesiredTempoAbs.z, 0.0f);
  // The same list with one ally after them does push.
  pen->en_eaNearPuppets.Push(Handle<CEntity>(NewFlocker(Vector3f(0, 0, -0.3f))));
  pen->UpdateFlocking();
  EXPECT_GT(pen->en_vDesiredTempoAbs.z, 0.1f);
}

TEST_F(PuppetFlocking, TheNeighbourListIsKeptForItsTimeUnlessTheRangeIsZero) {
  CAicPuppet *pen = NewFlocker(Vector3f(0, 0, 0));
  AddHull(pen, Vector3f(0, 0, 0));
  CAicPuppet *penFar = NewFlocker(Vector3f(40, 0, 0));
  pen->en_eaNearPuppets.Push(Handle<CEntity>(penFar));
  const Time tmStart = Now();
  pen->UpdateFlocking();
  ASSERT_EQ(pen->en_eaNearPuppets.Count(), 1);
  EXPECT_EQ(pen->en_tmLastTimeFlockingUpdated.value, tmStart.value);
  // Past the cache time the box of 3 ranges about the puppet is searched.
  CAicPuppet *penNear = NewFlocker(Vector3f(2, 0, 0));
  AddHull(penNear, Vector3f(2, 0, 0));
  StepTo(tmStart + Time{4LL << 32});
  pen->UpdateFlocking();
  ASSERT_EQ(pen->en_eaNearPuppets.Count(), 1);
  EXPECT_EQ(pen->en_eaNearPuppets[0].Get(), penNear);
  EXPECT_EQ(pen->en_tmLastTimeFlockingUpdated.value, Now().value);
  // A range of 0 searches every time, with a box of no size.
  pen->en_fFlockingRange = 0.0f;
  pen->en_tmLastTimeFlockingUpdated = Now();
  pen->UpdateFlocking();
  EXPECT_EQ(pen->en_eaNearPuppets.Count(), 0);
}

// The puppet at the origin moves towards -z: its left feeler looks a
// little towards -x, its right one towards +x.
TEST_F(PuppetFlocking, FeelersTurnAwayFromTheNearerSteepHit) {
  const FLOAT fQuarter = 0.7853982f;
  const FLOAT fRight = 1.5707964f;
  struct {
    const char *strCase;
    Vector3f vCenter, vHalf;
    FLOAT fTilt;
    Vector3f vCenter2, vHalf2;  // a second box when its size is not zero
    FLOAT fTurn;                // positive: towards -x, to the left
  } aCases[] = {
    {"right hit far", Vector3f(0.55f, 0.5f, -1.15f), Vector3f(0.45f, 1, 0.25f), 0, {}, {}, fQuarter},
    {"left hit far", Vector3f(-0.55f, 0.5f, -1.15f), Vector3f(0.45f, 1, 0.25f), 0, {}, {}, -fQuarter},
    {"right hit near", Vector3f(0.5f, 0.5f, -0.6f), Vector3f(0.45f, 1, 0.2f), 0, {}, {}, fRight},
    {"hits 0.05 apart", Vector3f(0.55f, 0.5f, -1.2f), Vector3f(0.45f, 1, 0.25f), 0, Vector3f(-0.55f, 0.5f, -1.25f),
     Vector3f(0.45f, 1, 0.25f), fRight},
    {"walkable slope", Vector3f(1.025f, 0.5f - 0.5f * std::cos(0.5f), -0.8f - 0.5f * std::sin(0.5f)),
     Vector3f(0.975f, 0.5f, 2), 0.5f, {}, {}, 0},
    {"steep slope", Vector3f(1.025f, 0.5f - 0.5f * std::cos(1.1f), -0.8f - 0.5f * std::sin(1.1f)),
     Vector3f(0.975f, 0.5f, 2), 1.1f, {}, {}, fQuarter},
    {"even hits, no wall touched", Vector3f(0, 0.5f, -1.2f), Vector3f(2, 1, 0.2f), 0, {}, {}, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    AddWall(c.vCenter, c.vHalf, c.fTilt);
    if (c.vHalf2.x > 0) AddWall(c.vCenter2, c.vHalf2);
    CAicPuppet *pen = NewPuppet(0, Vector3f(0, 0, 0));
    pen->en_vDesiredTempoAbs = Vector3f(0, 0.3f, -0.8f);
    pen->ApplyFeelers();
    const Vector3f &vT = pen->en_vDesiredTempoAbs;
    EXPECT_NEAR(HorizontalLength(vT), 0.8f, fTol);
    EXPECT_EQ(vT.y, 0.3f);
    EXPECT_NEAR(TurnBetween(Vector3f(0, 0, -1), vT), c.fTurn, fTol);
    for (CPrimitiveHull *phu : pf_aphuWalls) obDeleteObject(phu);
    pf_aphuWalls.clear();
  }
}

TEST_F(PuppetFlocking, EvenHitsAgainstATouchedWallSlideAlongOrBackAway) {
  struct {
    Vector3f vWallContact;
    Vector3f vDirection;
  } aCases[] = {
    {Vector3f(0, 0.2f, -2), Vector3f(1, 0, 0)},   // head-on: along the wall
    {Vector3f(1, 0, -1), Vector3f(-1, 0, 0)},     // ahead to the right: along it to the left
    {Vector3f(-1, 0, -0.5f), Vector3f(0.894427f, 0, 0.447214f)},  // more beside than ahead: straight away
    {Vector3f(0, 0, 1), Vector3f(0, 0, -1)},      // behind: away from it
  };
  AddWall(Vector3f(0, 0.5f, -1.2f), Vector3f(2, 1, 0.2f));
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(0, Vector3f(0, 0, 0));
    pen->en_henTouchedWall = Handle<CEntity>(NewPuppet(0, Vector3f(0, 0, -1)));
    pen->en_vWallContact = c.vWallContact;
    pen->en_vDesiredTempoAbs = Vector3f(0, -0.1f, -0.5f);
    pen->ApplyFeelers();
    const Vector3f &vT = pen->en_vDesiredTempoAbs;
    const Vector3f vExpected = c.vDirection * 0.5f;
    EXPECT_NEAR(vT.x, vExpected.x, fTol);
    EXPECT_NEAR(vT.z, vExpected.z, fTol);
    EXPECT_EQ(vT.y, -0.1f);
  }
}

TEST_F(PuppetFlocking, FeelersOnlyRunWhereSwitchedOn) {
  AddWall(Vector3f(0.55f, 0.5f, -1.15f), Vector3f(0.45f, 1, 0.25f));
  CAicPuppet *pen = NewPuppet(0, Vector3f(0, 0, 0));
  struct {
    const char *strCase;
    BOOL bFeelers, bDisabled;
  } aCases[] = {{"switch off", FALSE, FALSE}, {"puppet opts out", TRUE, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    gam_bPuppetFeelers = c.bFeelers;
    pen->en_bDisableFeelers = c.bDisabled;
    pen->en_vDesiredTempoAbs = Vector3f(0, 0, -0.8f);
    pen->ApplyFeelers();
    EXPECT_EQ(pen->en_vDesiredTempoAbs, Vector3f(0, 0, -0.8f));
  }
  // A player's puppet feels only with the cheat.
  gam_bPuppetFeelers = TRUE;
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  ppup->en_vDesiredTempoAbs = Vector3f(0, 0, -0.8f);
  ppup->ApplyFeelers();
  EXPECT_EQ(ppup->en_vDesiredTempoAbs, Vector3f(0, 0, -0.8f));
}

TEST_F(PuppetFlocking, TheDebugDisplayFollowsItsCategoriesAndClearsWhenSwitchedOff) {
  const BOOL bStartedConfig = dbgGetDebugConfig() == nullptr;
  if (bStartedConfig) svcStartDebugConfig();
  const IDENT aidCategories[] = {dbg_idPuppetLocalNavigation, dbg_idPuppetNavigationFeelers};
  BOOL abWasActive[2];
  for (INDEX i = 0; i < 2; i++) {
    dbgRegisterDebugCategory(aidCategories[i]);
    abWasActive[i] = dbgIsCategoryActive(aidCategories[i]);
  }
  const BOOL bWasAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgRemoveAllDebugObjects();

  CAicPuppet *pen = NewFlocker(Vector3f(0, 0, 0));
  const CMetaHandle mh(pen, pen->mdGetDataType());
  const auto Names = [&](IDENT idCategory) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) {
      const CDebugObject *pdo = dbgGetDebugObject(i);
      if (pdo->do_mhOwner == mh && pdo->do_idCategory == idCategory) astr.push_back(pdo->do_strName.ConstData());
    }
    std::sort(astr.begin(), astr.end());
    return astr;
  };
  const auto Step = [&](void) {
    pen->en_vDesiredTempoAbs = Vector3f(0.8f, 0, 0);
    pen->UpdateFlocking();
    pen->ApplyFeelers();
  };
  pen->en_eaNearPuppets.Push(Handle<CEntity>(NewFlocker(Vector3f(0, 0, -1.5f))));
  for (const IDENT &id : aidCategories) dbgSetCategoryActive(id, TRUE);
  Step();
  EXPECT_EQ(Names(dbg_idPuppetLocalNavigation),
            (std::vector<std::string>{"fAttractionFactor", "fDesiredDistance", "range 1"}));
  // Nothing in the way: the feelers alone.
  EXPECT_EQ(Names(dbg_idPuppetNavigationFeelers), (std::vector<std::string>{"L", "L hit dist", "R", "R hit dist"}));
  // Switched off once the neighbour has gone: nothing of either stays.
  pen->en_eaNearPuppets.PopAll();
  for (const IDENT &id : aidCategories) dbgSetCategoryActive(id, FALSE);
  Step();
  EXPECT_TRUE(Names(dbg_idPuppetLocalNavigation).empty());
  EXPECT_TRUE(Names(dbg_idPuppetNavigationFeelers).empty());

  dbgRemoveAllDebugObjects();
  for (INDEX i = 0; i < 2; i++) dbgSetCategoryActive(aidCategories[i], abWasActive[i]);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = bWasAllowed;
  if (bStartedConfig) svcStopDebugConfig();
}

}  // namespace
