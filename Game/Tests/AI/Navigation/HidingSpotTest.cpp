// Hiding spots: their fixed sizes, the world info's list (one entry per
// spot, left when the spot is deleted), the reserving puppet told first,
// and a world in tear-down left alone.
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

namespace {

// Records each removal notice without passing it on to the base class: the spot of the last call
// and the number of calls, so a test can tell one notice from two.
class CHstPuppet : public CPuppetEntity {
public:
  CHidingSpot *hp_phsLost = nullptr;
  INDEX hp_ctLost = 0;
  void OnHidingSpotRemoved(CHidingSpot *phs) override {
    hp_phsLost = phs;
    hp_ctLost++;
  }
};

class HidingSpots : public GameTypesFixture {
protected:
  CTestWorldInfo hs_wi;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // Every test starts without a current world. The test that sets one must put null back itself,
    // because TearDown clears only the world info.
    wldSetCurrentWorld(nullptr, FALSE);
    wldSetWorldInfo(&hs_wi);
  }
  // The global pointer is cleared while hs_wi still exists; as a member it is destroyed only after
  // TearDown has run.
  void TearDown(void) override { wldSetWorldInfo(nullptr); }
  static CHidingSpot *NewSpot(void) { return new (mdTypeOf<CHidingSpot>()) CHidingSpot; }
};

}  // namespace

TEST_F(HidingSpots, ANewSpotIsAUnitWallAndTheFixedSizesHoldWhateverIsGiven) {
  CHidingSpot *phs = NewSpot();
  EXPECT_EQ(phs->hs_hstHidingSpotType, HST_WALL);
  EXPECT_EQ(phs->hs_qvAbsPlacement, QuatVect::Identity());
  EXPECT_EQ(Vector3f(phs->hs_fWidth, phs->hs_fHeight, phs->hs_fLength), Vector3f(1, 1, 1));
  EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);

  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  struct {
    HidingSpotType hst;
    Vector3f vExpected;
  } const atc[] = {
    {HST_WALL, Vector3f(2, 3, 0.5f)},
    {HST_COLUMN, Vector3f(2, 3, 4)},
    {HST_LEDGE, Vector3f(2, 0.5f, 4)},
  };
  // One spot goes through all the rows, so a size fixed by one kind must not stick. Each row asks
  // for 2, 3, 4: the wall turns the length into 0.5, the column must get the 4 back, and the ledge
  // turns the height into 0.5.
  for (const auto &tc : atc) {
    phs->Set(tc.hst, qv, 2, 3, 4);
    EXPECT_EQ(phs->hs_hstHidingSpotType, tc.hst);
    EXPECT_EQ(phs->hs_qvAbsPlacement, qv);
    EXPECT_EQ(Vector3f(phs->hs_fWidth, phs->hs_fHeight, phs->hs_fLength), tc.vExpected) << tc.hst;
  }
  obDeleteObject(phs);
}

TEST_F(HidingSpots, ASpotIsListedOnceAndLeavesTheListWhenDeleted) {
  CHidingSpot *phsA = NewSpot();
  CHidingSpot *phsB = NewSpot();
  wldRegisterHidingSpot(phsA);
  wldRegisterHidingSpot(phsB);
  // Neither the repeated spot nor the null adds an entry, so four calls leave a count of 2.
  wldRegisterHidingSpot(phsA);
  wldRegisterHidingSpot(nullptr);
  ASSERT_EQ(hs_wi.en_chsHidingSpots.Count(), 2);
  obDeleteObject(phsA);
  ASSERT_EQ(hs_wi.en_chsHidingSpots.Count(), 1);
  EXPECT_EQ(hs_wi.en_chsHidingSpots[0], phsB);
  // Taken out by hand, the spot's deletion finds nothing more to do.
  phsB->UnregisterFromWorld();
  EXPECT_EQ(hs_wi.en_chsHidingSpots.Count(), 0);
  obDeleteObject(phsB);

  // Without a world info a spot stays unlisted.
  wldSetWorldInfo(nullptr);
  CHidingSpot *phsC = NewSpot();
  wldRegisterHidingSpot(phsC);
  obDeleteObject(phsC);
  EXPECT_EQ(hs_wi.en_chsHidingSpots.Count(), 0);
}

TEST_F(HidingSpots, TheReservingPuppetIsToldOnceWhenItsSpotGoes) {
  // The object is made under CPuppetEntity's type descriptor, but its C++ class is CHstPuppet, so
  // the override receives the call.
  CHstPuppet *pen = memNewTypedObject<CHstPuppet>(mdTypeOf<CPuppetEntity>());
  CHidingSpot *phs = NewSpot();
  wldRegisterHidingSpot(phs);
  phs->hs_penReservingPuppet = pen;
  phs->UnregisterFromWorld();
  EXPECT_EQ(pen->hp_ctLost, 1);
  EXPECT_EQ(pen->hp_phsLost, phs);
  EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);
  // Unregistering has already emptied the reservation, so the deletion finds no puppet to tell and
  // the count stays at 1.
  obDeleteObject(phs);
  EXPECT_EQ(pen->hp_ctLost, 1);

  // A puppet that is gone is not called.
  CHidingSpot *phsOrphan = NewSpot();
  phsOrphan->hs_penReservingPuppet = pen;
  obDeleteObject(pen);
  obDeleteObject(phsOrphan);
}

TEST_F(HidingSpots, AWorldBeingTornDownKeepsItsList) {
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  CHidingSpot *phs = NewSpot();
  wldRegisterHidingSpot(phs);
  pwo->wo_ulBeingDestroyed = 1;
  phs->UnregisterFromWorld();
  EXPECT_EQ(hs_wi.en_chsHidingSpots.Count(), 1);
  // The flag must be back at 0 before the deletion. Otherwise the spot would stay listed and hs_wi
  // would keep a pointer to a freed object.
  pwo->wo_ulBeingDestroyed = 0;
  obDeleteObject(phs);
  EXPECT_EQ(hs_wi.en_chsHidingSpots.Count(), 0);
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}
