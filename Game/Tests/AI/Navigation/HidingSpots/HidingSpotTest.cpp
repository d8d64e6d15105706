// Hiding spots: their fixed sizes, the world info's list (one entry per
// spot, left when the spot is deleted), the reserving puppet releasing the
// spot while it is still listed, a world in tear-down left alone, the
// placement a character takes at each kind of spot, and types read from
// files that no spot has.
#include "Game/Tests/AI/Navigation/HidingSpots/HidingSpotTestSupport.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>

namespace {

// Exercises hiding spots against the world info and game parameters that the fixture installs,
// with two puppet subclasses recording what a spot tells its reserving puppet. Spot and puppet
// point at each other, so a test sets hs_penReservingPuppet and, where the puppet's own side
// matters, en_phsReservedHidingSpot too. Unregistering a spot calls OnHidingSpotRemoved; this
// class counts those calls in place of the base's handling, while the second class keeps that
// handling and watches the release it leads to. Other tests compare sizes and placements with
// values worked out by hand and read damaged types back.
class CHstPuppet : public CPuppetEntity {
public:
  CHidingSpot *hp_phsLost = nullptr;
  INDEX hp_ctLost = 0;
  void OnHidingSpotRemoved(CHidingSpot *phs) override {
    hp_phsLost = phs;
    hp_ctLost++;
  }
};

// Notes whether the spot it releases is still listed; it may take the spot
// straight back, as a search run from its release could.
class CHstReleasingPuppet : public CPuppetEntity {
public:
  // Must be set before a release can come: the list is searched for it, and taking back writes
  // through it.
  CHidingSpot *rp_phsWatched = nullptr;
  BOOL rp_bListedAtRelease = FALSE;
  INDEX rp_ctReleases = 0;
  BOOL rp_bTakeBack = FALSE;
  // The list is looked at before the base call, so the answer is the state at the moment of
  // release. Taking back comes after it and sets both sides of the link, otherwise the base's
  // release would undo it.
  void ReleaseHidingSpot(void) override {
    rp_ctReleases++;
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    rp_bListedAtRelease = pwie != nullptr && pwie->en_chsHidingSpots.Contains(rp_phsWatched);
    CPuppetEntity::ReleaseHidingSpot();
    if (rp_bTakeBack) {
      en_phsReservedHidingSpot = rp_phsWatched;
      rp_phsWatched->hs_penReservingPuppet = this;
    }
  }
};

using HidingSpots = HidingSpotFixture;

// Turned about all three axes and moved off the origin, so a placement that mixes local with world
// axes or drops the offset gives a different point.
const QuatVect _qvTurned(mthAnglesToQuaternion(Vector3f(0.5f, 0.3f, 0.2f)), Vector3f(1, 2, 3));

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
    {HST_COLUMN, Vector3f(2, 3, 3)},
    {HST_LEDGE, Vector3f(2, 0.5f, 3)},
  };
  // One spot goes through all the cases, so a size fixed for one type must not stick: the length
  // given as 3 becomes 0.5 for the wall and is 3 again for the column. The ledge fixes its height
  // instead, 3 becoming 0.5.
  for (const auto &tc : atc) {
    phs->SetFromParams(qv, CHidingSpotParams{tc.hst, 2, 3, 3});
    EXPECT_EQ(phs->hs_hstHidingSpotType, tc.hst);
    EXPECT_EQ(phs->hs_qvAbsPlacement, qv);
    EXPECT_EQ(Vector3f(phs->hs_fWidth, phs->hs_fHeight, phs->hs_fLength), tc.vExpected) << tc.hst;
  }
  obDeleteObject(phs);
}

TEST_F(HidingSpots, ASpotIsListedOnceAndLeavesTheListWhenDeleted) {
  CHidingSpot *phsA = NewSpot();
  CHidingSpot *phsB = NewSpot();
  phsA->RegisterWithWorld();
  phsB->RegisterWithWorld();
  // A second registration of the same spot must add no entry, so the count below is 2 and not 3.
  phsA->RegisterWithWorld();
  ASSERT_EQ(hsf_wi.en_chsHidingSpots.Count(), 2);
  obDeleteObject(phsA);
  ASSERT_EQ(hsf_wi.en_chsHidingSpots.Count(), 1);
  EXPECT_EQ(hsf_wi.en_chsHidingSpots[0], phsB);
  // Taken out by hand, the spot's deletion finds nothing more to do.
  phsB->UnregisterFromWorld();
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
  obDeleteObject(phsB);

  // Without a world info a spot stays unlisted.
  wldSetWorldInfo(nullptr);
  CHidingSpot *phsC = NewSpot();
  phsC->RegisterWithWorld();
  obDeleteObject(phsC);
  // hsf_wi is no longer the current world info but can still be read here, which shows that the
  // spot did not reach it.
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
}

TEST_F(HidingSpots, TheReservingPuppetIsToldOnceWhenItsSpotGoes) {
  CHstPuppet *pen = memNewTypedObject<CHstPuppet>(mdTypeOf<CPuppetEntity>());
  CHidingSpot *phs = NewSpot();
  phs->RegisterWithWorld();
  phs->hs_penReservingPuppet = pen;
  phs->UnregisterFromWorld();
  EXPECT_EQ(pen->hp_ctLost, 1);
  EXPECT_EQ(pen->hp_phsLost, phs);
  EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);
  // Unregistering has already cleared the reservation, so the deletion finds no puppet to tell and
  // the count stays at 1.
  obDeleteObject(phs);
  EXPECT_EQ(pen->hp_ctLost, 1);

  // A puppet that is gone is not called.
  CHidingSpot *phsOrphan = NewSpot();
  phsOrphan->hs_penReservingPuppet = pen;
  // The puppet goes first, so that the spot is deleted while its reservation still refers to a
  // puppet that no longer exists.
  obDeleteObject(pen);
  obDeleteObject(phsOrphan);
}

TEST_F(HidingSpots, TheReservingPuppetReleasesTheSpotWhileItIsStillListed) {
  CHstReleasingPuppet *pen = memNewTypedObject<CHstReleasingPuppet>(mdTypeOf<CPuppetEntity>());
  CHidingSpot *phsOther = NewSpot();
  CHidingSpot *phs = NewSpot();
  phsOther->RegisterWithWorld();
  phs->RegisterWithWorld();
  pen->rp_phsWatched = phs;

  // Another spot going leaves the puppet's own alone.
  phsOther->hs_penReservingPuppet = pen;
  // The two sides disagree on purpose: phsOther names the puppet, but the puppet's own pointer
  // names phs. Only a spot matching that pointer may make it release.
  pen->en_phsReservedHidingSpot = phs;
  phs->hs_penReservingPuppet = pen;
  obDeleteObject(phsOther);
  EXPECT_EQ(pen->rp_ctReleases, 0);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, phs);

  for (BOOL bTakeBack : {FALSE, TRUE}) {
    SCOPED_TRACE(bTakeBack ? "taken back while releasing" : "released");
    // Changes nothing on the first pass, where phs is still listed; the second pass needs it
    // because the first one took the spot out.
    phs->RegisterWithWorld();
    pen->rp_ctReleases = 0;
    pen->rp_bTakeBack = bTakeBack;
    pen->en_phsReservedHidingSpot = phs;
    phs->hs_penReservingPuppet = pen;
    phs->UnregisterFromWorld();
    EXPECT_EQ(pen->rp_ctReleases, 1);
    EXPECT_TRUE(pen->rp_bListedAtRelease);
    // On the second pass the puppet has set both pointers again during its release, so they are
    // null here only if unregistering clears both sides after the puppet returns.
    EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);
    EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);
    EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
  }
  obDeleteObject(phs);
  obDeleteObject(pen);
}

TEST_F(HidingSpots, AWorldBeingTornDownKeepsItsList) {
  // Set before the world is made and cleared at the end of the test, so that later tests do not
  // inherit a factory that yields no interface.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  CHstPuppet *pen = memNewTypedObject<CHstPuppet>(mdTypeOf<CPuppetEntity>());
  CHidingSpot *phs = NewSpot();
  phs->RegisterWithWorld();
  phs->hs_penReservingPuppet = pen;
  // Raised only once the spot is listed and reserved, so the unregistering that follows has both
  // an entry to remove and a puppet to tell, and must do neither.
  pwo->wo_ulBeingDestroyed = 1;
  phs->UnregisterFromWorld();
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 1);
  EXPECT_EQ(pen->hp_ctLost, 0);
  // With the flag down again the deletion does take the spot off the list. The reservation is
  // dropped first, so no puppet is involved in that.
  pwo->wo_ulBeingDestroyed = 0;
  phs->hs_penReservingPuppet = nullptr;
  obDeleteObject(phs);
  obDeleteObject(pen);
  EXPECT_EQ(hsf_wi.en_chsHidingSpots.Count(), 0);
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}

TEST_F(HidingSpots, AWallOrALedgePlacesTheCharacterOutAlongItsYAxisWhereverItComesFrom) {
  // The distances expected below hold for this radius. It is written to the fixture's own
  // parameters, which TearDown takes out of use.
  hsf_ggp.ggp_fCaveDemonRadius = 1.0f;
  const Vector3f vY = _qvTurned.q.Rotate(Vector3f(0, 1, 0));
  CHidingSpot *phs = NewSpot();
  for (const Vector3f &vFrom : {Vector3f(0, 0, 0), Vector3f(-40, 7, 12)}) {
    phs->SetFromParams(_qvTurned, CHidingSpotParams{HST_WALL, 2, 3, 1});
    const QuatVect qvWall = phs->GetPlacement(vFrom);
    // Without the turn this would be (1, 3.2, 3), and (1, 3, 3) for the ledge. Both starting
    // points expect the same place, since only a column looks at where the character comes from.
    ExpectNear(qvWall.v, _qvTurned.v + vY * 1.2f);
    ExpectSameRotation(qvWall.q, _qvTurned.q);

    phs->SetFromParams(_qvTurned, CHidingSpotParams{HST_LEDGE, 2, 3, 1});
    const QuatVect qvLedge = phs->GetPlacement(vFrom);
    ExpectNear(qvLedge.v, _qvTurned.v + vY * 1.0f);
    // It faces out of the ledge, upright.
    ExpectNear(qvLedge.q.Rotate(Vector3f(0, 0, -1)), vY);
    // A right axis without any height rules out a roll; the facing check alone would accept any
    // turn about vY.
    EXPECT_NEAR(qvLedge.q.Rotate(Vector3f(1, 0, 0)).y, 0.0f, 1e-5f);
  }
  obDeleteObject(phs);
}

TEST_F(HidingSpots, AColumnPlacesTheCharacterOnItsCircleTowardsThePointItComesFrom) {
  hsf_ggp.ggp_fCaveDemonRadius = 1.0f;
  CHidingSpot *phs = NewSpot();
  phs->SetFromParams(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 1)), CHidingSpotParams{HST_COLUMN, 2, 4, 2});
  struct {
    Vector3f vFrom;
    Vector3f vOut;
  } const atc[] = {
    {Vector3f(11, 0, 1), Vector3f(1, 0, 0)},
    // The height the point comes from does not count.
    {Vector3f(1, 30, -9), Vector3f(0, 0, -1)},
    {Vector3f(4, -2, 5), Vector3f(0.6f, 0, 0.8f)},
  };
  // The direction is the flat offset from the column's centre at (1, 0, 1), brought to length one.
  // From (4, -2, 5) that offset is (3, 0, 4) with length 5, giving (0.6, 0, 0.8) and a place at
  // (2.17, 0, 2.56), facing away from the column.
  for (const auto &tc : atc) {
    const QuatVect qv = phs->GetPlacement(tc.vFrom);
    ExpectNear(qv.v, Vector3f(1, 0, 1) + tc.vOut * 1.95f);
    ExpectNear(qv.q.Rotate(Vector3f(0, 0, -1)), tc.vOut);
  }
  // On the column's axis there is no direction: the result stays finite.
  const QuatVect qvAxis = phs->GetPlacement(Vector3f(1, 5, 1));
  // The flat offset is zero here, and dividing by its length would put NaN in the result. The
  // place falls back to the column's centre.
  for (FLOAT f : {qvAxis.v.x, qvAxis.v.y, qvAxis.v.z, qvAxis.q.x, qvAxis.q.y, qvAxis.q.z, qvAxis.q.w}) {
    EXPECT_TRUE(std::isfinite(f));
  }
  ExpectNear(qvAxis.v, Vector3f(1, 0, 1));
  obDeleteObject(phs);
}

TEST_F(HidingSpots, ATypeReadFromAFileThatNoSpotHasBecomesAWallWithAWarning) {
  CLogLines ll(LL_WARNING);
  CHidingSpotParams hsp{(HidingSpotType)5, 2, 3, 4};
  CHidingSpotParams *phspRead = mftReadObject<CHidingSpotParams>(mftWrite(mdTypeOf<CHidingSpotParams>(), &hsp));
  ASSERT_NE(phspRead, nullptr);
  EXPECT_EQ(phspRead->hsp_hstHidingSpotType, HST_WALL);
  // The parameters keep the length as stored even when their type is replaced; a wall's fixed
  // length belongs to the spot.
  EXPECT_EQ(phspRead->hsp_fLength, 4.0f);
  mdDeleteObject(mdTypeOf<CHidingSpotParams>(), phspRead);

  CHidingSpot *phs = NewSpot();
  phs->SetFromParams(QuatVect::Identity(), CHidingSpotParams{HST_COLUMN, 2, 3, 4});
  // Written straight to the field, past SetFromParams, so the file holds a column's length of 4
  // with an unknown type. Reading must correct both, and the length becomes the wall's 0.5.
  phs->hs_hstHidingSpotType = (HidingSpotType)9;
  CHidingSpot *phsRead = mftReadObject<CHidingSpot>(mftWrite(mdTypeOf<CHidingSpot>(), phs));
  ASSERT_NE(phsRead, nullptr);
  EXPECT_EQ(phsRead->hs_hstHidingSpotType, HST_WALL);
  EXPECT_EQ(phsRead->hs_fLength, 0.5f);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Hiding spot type 5 is unknown; the spot is taken as a wall.\n",
                                                  "Hiding spot type 9 is unknown; the spot is taken as a wall.\n"}));
  obDeleteObject(phsRead);
  obDeleteObject(phs);
}
