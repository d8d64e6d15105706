// The hiding-spot addon: the spot's sizes from the parameters and the
// model's stretch, its registration and single deletion, and the warnings
// about stretches it cannot follow.
#include "Engine/Model/Addons/HidingSpotModelAddon.h"
#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Console/ConsoleServices.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Log listener that appends each line to the vector passed as pvHeard. It goes by ctLength, so the
// text need not end in a zero.
void HsmaHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

// A model renderable (no world needed) and a world info that lists spots.
class HidingSpotModelAddon : public testing::Test {
protected:
  // Stands in for the world's info: spots register in its en_chsHidingSpots, which the tests read
  // directly.
  CTestWorldInfo hsma_wi;
  CModelRenderable *hsma_pmr = nullptr;
  Ptr<CModelConfiguration> hsma_pmc;
  CHidingSpotModelAddon hsma_hsma;
  std::vector<std::string> hsma_astrHeard;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    wldSetWorldInfo(&hsma_wi);
    hsma_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    hsma_pmr->as_ulFlags |= ASF_OWNERLESS;
    hsma_pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    hsma_pmr->SetModelConfiguration(hsma_pmc.Get());
    // Off the origin, so that a spot placed without regard to the model's position would be
    // noticed.
    hsma_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
    conAddLogListener(HsmaHear, &hsma_astrHeard);
  }
  // The listener goes first because it writes into a member of this fixture. The world info is a
  // member too, so the global pointer to it must be cleared before the fixture is destroyed.
  void TearDown(void) override {
    conRemoveLogListener(HsmaHear, &hsma_astrHeard);
    hsma_pmr->DeleteSubtree();
    hsma_pmc = nullptr;
    wldSetWorldInfo(nullptr);
  }
  // Sets the stretch before making the data, because the spot's sizes are worked out from it at
  // creation. The caller owns the result and has to delete it.
  CHidingSpotModelAddonData *Create(const Vector3f &vStretch) {
    hsma_pmr->SetStretch(vStretch);
    return static_cast<CHidingSpotModelAddonData *>(hsma_hsma.CreateData(hsma_pmr));
  }
  // Counts the lines that contain the text; a line that holds it twice still counts once.
  INDEX CountHeard(const char *strPart) const {
    INDEX ct = 0;
    for (const std::string &str : hsma_astrHeard) ct += str.find(strPart) != std::string::npos ? 1 : 0;
    return ct;
  }
};

// Pieces of the two warnings, enough to tell them apart in the log.
const char *const _strXZ = "has different stretch for x and z axes";
const char *const _strPitch = "so no pitch and banking may be applied to it";

}  // namespace

TEST_F(HidingSpotModelAddon, TheSpotTakesTheStretchedSizesAndTheFixedOnes) {
  hsma_hsma.bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  struct {
    HidingSpotType hst;
    Vector3f vStretch;
    Vector3f vSizes;
  } const atc[] = {
    {HST_WALL, Vector3f(2, 1, 2), Vector3f(4, 3, 0.5f)},
    {HST_COLUMN, Vector3f(2, 1, 2), Vector3f(4, 3, 8)},
    {HST_LEDGE, Vector3f(2, 1, 2), Vector3f(4, 0.5f, 8)},
    {HST_LEDGE, Vector3f(3, 5, 3), Vector3f(6, 0.5f, 12)},
    // A mirrored model gives positive sizes.
    {HST_COLUMN, Vector3f(-2, -1, -2), Vector3f(4, 3, 8)},
  };
  // Width, height and length are 2, 3 and 4 for all rows and scale with x, y and z. A wall has a
  // fixed length of 0.5 and a ledge a fixed height of 0.5: stretch (3, 5, 3) makes a ledge 2 x 3 =
  // 6 wide and 4 x 3 = 12 long, and the 5 changes nothing.
  for (const auto &tc : atc) {
    hsma_hsma.m_hspHidingSpotParams = CHidingSpotParams{tc.hst, 2, 3, 4};
    CHidingSpotModelAddonData *phsmad = Create(tc.vStretch);
    ASSERT_NE(phsmad, nullptr);
    const CHidingSpot *phs = phsmad->m_phsHidingSpot;
    ASSERT_NE(phs, nullptr);
    EXPECT_EQ(phs->hs_hstHidingSpotType, tc.hst);
    EXPECT_EQ(Vector3f(phs->hs_fWidth, phs->hs_fHeight, phs->hs_fLength), tc.vSizes) << tc.hst;
    // The addon sits 1 above the model's origin, so its y is 1 times the stretch. In the mirrored
    // row that is -1: the position keeps the sign that the sizes lose.
    EXPECT_EQ(phs->hs_qvAbsPlacement.v, Vector3f(1, tc.vStretch.y, 0));
    ASSERT_EQ(hsma_wi.en_chsHidingSpots.Count(), 1);
    EXPECT_EQ(hsma_wi.en_chsHidingSpots[0], phs);
    // Takes the spot off the list, so that the next row again finds exactly one.
    phsmad->Remove();
    obDeleteObject(phsmad);
  }
}

TEST_F(HidingSpotModelAddon, StretchesTheSpotCannotFollowAreReportedPerSpot) {
  // x against z: once for every spot made.
  CHidingSpotModelAddonData *phsmadA = Create(Vector3f(1, 1, 2));
  CHidingSpotModelAddonData *phsmadB = Create(Vector3f(1, 1, 2));
  EXPECT_EQ(CountHeard(_strXZ), 2);
  EXPECT_EQ(CountHeard(_strPitch), 0);
  // Both spots exist at once above, which makes two warnings for the same addon and stretch: the
  // message is not held back after the first.
  obDeleteObject(phsmadA);
  obDeleteObject(phsmadB);

  // x against y: only when the addon is tilted.
  hsma_astrHeard.clear();
  obDeleteObject(Create(Vector3f(1, 2, 1)));
  EXPECT_EQ(CountHeard(_strPitch), 0);
  // A quaternion stores the sine and cosine of half the angle, so 15 degrees here makes a turn of
  // 30 degrees, first about x and further down about y.
  const FLOAT fHalf = 15.0f * MTH_PI / 180.0f;
  hsma_hsma.bma_qvPlacement = QuatVect(Quaternion(std::sin(fHalf), 0, 0, std::cos(fHalf)), Vector3f(0, 0, 0));
  obDeleteObject(Create(Vector3f(1, 2, 1)));
  EXPECT_EQ(CountHeard(_strPitch), 1);
  // x and z are both 1 in these calls, so the other warning has no cause.
  EXPECT_EQ(CountHeard(_strXZ), 0);
  // Tilted on an evenly stretched model, or turned about y only: no word.
  obDeleteObject(Create(Vector3f(2, 2, 2)));
  hsma_hsma.bma_qvPlacement = QuatVect(Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)), Vector3f(0, 0, 0));
  obDeleteObject(Create(Vector3f(1, 2, 1)));
  // Still the one warning from the tilted addon on the unevenly stretched model; the two spots
  // made since added none.
  EXPECT_EQ(CountHeard(_strPitch), 1);
}

TEST_F(HidingSpotModelAddon, RemovingTwiceDeletesTheSpotOnce) {
  CHidingSpotModelAddonData *phsmad = Create(Vector3f(1, 1, 1));
  ASSERT_NE(phsmad, nullptr);
  EXPECT_EQ(hsma_wi.en_chsHidingSpots.Count(), 1);
  phsmad->Remove();
  // The cleared pointer is what lets the second Remove, and the deletion after it, find nothing
  // left to delete.
  EXPECT_EQ(phsmad->m_phsHidingSpot, nullptr);
  EXPECT_EQ(hsma_wi.en_chsHidingSpots.Count(), 0);
  phsmad->Remove();
  obDeleteObject(phsmad);
  // Data deleted without removal still takes its spot out of the world.
  obDeleteObject(Create(Vector3f(1, 1, 1)));
  EXPECT_EQ(hsma_wi.en_chsHidingSpots.Count(), 0);
}

TEST_F(HidingSpotModelAddon, AnUnnamedAddonShowsItsKindAndItsBoxIsTheUnscaledShape) {
  EXPECT_EQ(hsma_hsma.GetName(), CString("Hiding spot"));
  hsma_hsma.bma_idName = IDENT("Crate cover");
  EXPECT_EQ(hsma_hsma.GetName(), CString("Crate cover"));
  hsma_hsma.m_hspHidingSpotParams = CHidingSpotParams{HST_WALL, 2, 3, 4};
  // Half of each size to either side: 2 gives 1, 3 gives 1.5 and the fixed depth of 0.5 gives
  // 0.25. The length of 4 has no effect on a wall.
  EXPECT_EQ(hsma_hsma.GetLocalBox(), Box3f(-1, -1.5f, -0.25f, 1, 1.5f, 0.25f));
  hsma_hsma.m_hspHidingSpotParams = CHidingSpotParams{HST_LEDGE, 2, 3, 4};
  // For a ledge the height is the fixed size, so the 3 is left out and the length of 4 gives 2 to
  // each side.
  EXPECT_EQ(hsma_hsma.GetLocalBox(), Box3f(-1, -0.25f, -2, 1, 0.25f, 2));
}

TEST_F(HidingSpotModelAddon, ThePickTestHitsTheStretchedShape) {
  // Both values are globals that the hit test reads, and a hit overwrites the best distance. They
  // are restored at the end.
  const FLOAT fMinBefore = ren_fPickMinDistance, fBestBefore = ren_fPickBestDistance;
  hsma_hsma.m_hspHidingSpotParams = CHidingSpotParams{HST_WALL, 2, 3, 4};
  // Along x towards the addon: the wall reaches 1 x 2 = 2 to the side.
  ren_fPickMinDistance = 0.0f;
  ren_fPickBestDistance = 3e38f;
  EXPECT_TRUE(hsma_hsma.HitTest(Vector3f(10, 0, 0), Vector3f(-1, 0, 0), Vector3f(2, 1, 2)));
  // From x = 10 to the wall's side at 2 leaves 8. This stays as the best distance for the next
  // call, where the side at 1 would be hit at 9, farther away, and is refused.
  EXPECT_NEAR(ren_fPickBestDistance, 8.0f, 0.0001f);
  // Unstretched it is only 1 to the side: a nearer hit was found already.
  EXPECT_FALSE(hsma_hsma.HitTest(Vector3f(10, 0, 0), Vector3f(-1, 0, 0), Vector3f(1, 1, 1)));
  // A wall is 0.5 deep, whatever its length and the stretch.
  ren_fPickBestDistance = 3e38f;
  EXPECT_TRUE(hsma_hsma.HitTest(Vector3f(0, 0, 10), Vector3f(0, 0, -1), Vector3f(2, 1, 2)));
  // Half the depth is 0.25, and 10 - 0.25 = 9.75. With the z stretch of 2 applied it would have
  // been 9.5.
  EXPECT_NEAR(ren_fPickBestDistance, 9.75f, 0.0001f);
  ren_fPickMinDistance = fMinBefore;
  ren_fPickBestDistance = fBestBefore;
}

TEST_F(HidingSpotModelAddon, TheAddonAndItsDataReadBackAsWritten) {
  hsma_hsma.bma_idName = IDENT("Cover");
  hsma_hsma.m_hspHidingSpotParams = CHidingSpotParams{HST_COLUMN, 2, 3, 4};
  CHidingSpotModelAddon *phsmaRead =
    mftReadObject<CHidingSpotModelAddon>(mftWrite(mdTypeOf<CHidingSpotModelAddon>(), &hsma_hsma));
  ASSERT_NE(phsmaRead, nullptr);
  EXPECT_EQ(phsmaRead->bma_idName, IDENT("Cover"));
  EXPECT_EQ(phsmaRead->m_hspHidingSpotParams.hsp_hstHidingSpotType, HST_COLUMN);
  EXPECT_EQ(phsmaRead->m_hspHidingSpotParams.hsp_fLength, 4.0f);
  obDeleteObject(phsmaRead);

  // Saved data brings its own spot, owned and not listed: deleting it frees
  // the spot and leaves the world's list alone.
  CHidingSpotModelAddonData *phsmad = Create(Vector3f(2, 1, 2));
  CHidingSpotModelAddonData *phsmadRead =
    mftReadObject<CHidingSpotModelAddonData>(mftWrite(mdTypeOf<CHidingSpotModelAddonData>(), phsmad));
  ASSERT_NE(phsmadRead, nullptr);
  ASSERT_NE(phsmadRead->m_phsHidingSpot, nullptr);
  EXPECT_NE(phsmadRead->m_phsHidingSpot, phsmad->m_phsHidingSpot);
  // The saved spot carries the size it had when made, 2 x 2 = 4, not the addon's unstretched width
  // of 2.
  EXPECT_EQ(phsmadRead->m_phsHidingSpot->hs_fWidth, 4.0f);
  obDeleteObject(phsmadRead);
  // The one still listed is the spot of phsmad, which was registered when Create made it.
  EXPECT_EQ(hsma_wi.en_chsHidingSpots.Count(), 1);
  obDeleteObject(phsmad);
  EXPECT_EQ(hsma_wi.en_chsHidingSpots.Count(), 0);
}

TEST_F(HidingSpotModelAddon, ASpotTypeNoSpotHasIsReadAsAWall) {
  // The cast puts a value into the parameters that matches no spot type, as a damaged file might.
  hsma_hsma.m_hspHidingSpotParams = CHidingSpotParams{(HidingSpotType)7, 2, 3, 4};
  CHidingSpotModelAddon *phsmaRead =
    mftReadObject<CHidingSpotModelAddon>(mftWrite(mdTypeOf<CHidingSpotModelAddon>(), &hsma_hsma));
  ASSERT_NE(phsmaRead, nullptr);
  EXPECT_EQ(phsmaRead->m_hspHidingSpotParams.hsp_hstHidingSpotType, HST_WALL);
  obDeleteObject(phsmaRead);
  // A saved spot the same way, with a wall's depth.
  CHidingSpotModelAddonData *phsmad = Create(Vector3f(1, 1, 1));
  // Written straight into the finished spot, so that the bad type reaches the file with the spot
  // and not through the addon's parameters.
  phsmad->m_phsHidingSpot->hs_hstHidingSpotType = (HidingSpotType)-3;
  CHidingSpotModelAddonData *phsmadRead =
    mftReadObject<CHidingSpotModelAddonData>(mftWrite(mdTypeOf<CHidingSpotModelAddonData>(), phsmad));
  ASSERT_NE(phsmadRead, nullptr);
  ASSERT_NE(phsmadRead->m_phsHidingSpot, nullptr);
  EXPECT_EQ(phsmadRead->m_phsHidingSpot->hs_hstHidingSpotType, HST_WALL);
  EXPECT_EQ(phsmadRead->m_phsHidingSpot->hs_fLength, 0.5f);
  // Create ran with type 7 still in the parameters, yet this text is expected once in all, from
  // reading the addon.
  EXPECT_EQ(CountHeard("Hiding spot type 7 is unknown"), 1);
  EXPECT_EQ(CountHeard("Hiding spot type -3 is unknown"), 1);
  obDeleteObject(phsmadRead);
  obDeleteObject(phsmad);
}

TEST_F(HidingSpotModelAddon, TheWorldFindsTheModelsSpotUntilTheModelGoes) {
  CHidingSpotModelAddon *phsma = new (mdTypeOf<CHidingSpotModelAddon>()) CHidingSpotModelAddon;
  Ptr<CModelAddonSet> pmas = new (mdTypeOf<CModelAddonSet>()) CModelAddonSet;
  // The set takes the addon over, so nothing in this test deletes it.
  pmas->mas_cbmaAddons.Add(phsma);
  Ptr<CModelAddonHost> pmah = new (mdTypeOf<CModelAddonHost>()) CModelAddonHost;
  pmah->mah_apmasAddonSets.Push() = pmas;
  // mdlCreateModelAddonData reaches the addon through the renderable's configuration, so the host
  // has to be in place before that call.
  hsma_pmc->mc_pmaoshAddOns = pmah;
  EXPECT_EQ(hsma_wi.GetClosestHidingSpot(Vector3f(0, 0, 0)), nullptr);

  // A spot made by hand farther away, and the model's at (1, 0, 0).
  CHidingSpot *phsFar = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  phsFar->hs_qvAbsPlacement = QuatVect(Quaternion::Identity(), Vector3f(50, 0, 0));
  hsma_wi.RegisterHidingSpot(phsFar);
  // Registering the same spot again must not list it twice. The count of 2 below is this spot and
  // the model's.
  hsma_wi.RegisterHidingSpot(phsFar);
  CModelAddonDataList cbmad;
  mdlCreateModelAddonData(hsma_pmr, cbmad);
  ASSERT_EQ(cbmad.Count(), 1);
  CHidingSpot *phsModel = static_cast<CHidingSpotModelAddonData *>(cbmad[0])->m_phsHidingSpot;
  ASSERT_NE(phsModel, nullptr);
  EXPECT_EQ(hsma_wi.en_chsHidingSpots.Count(), 2);
  EXPECT_EQ(hsma_wi.GetClosestHidingSpot(Vector3f(0, 0, 0)), phsModel);
  // From x = 40 the far spot at 50 is 10 away and the model's at 1 is 39 away.
  EXPECT_EQ(hsma_wi.GetClosestHidingSpot(Vector3f(40, 0, 0)), phsFar);

  // What the entity showing the model does when the model goes.
  mdlDestroyModelAddonData(cbmad);
  ASSERT_EQ(hsma_wi.en_chsHidingSpots.Count(), 1);
  EXPECT_EQ(hsma_wi.GetClosestHidingSpot(Vector3f(0, 0, 0)), phsFar);
  // Deleting a spot directly also takes it off the world's list, so the last search finds none and
  // meets no dangling entry.
  obDeleteObject(phsFar);
  EXPECT_EQ(hsma_wi.GetClosestHidingSpot(Vector3f(0, 0, 0)), nullptr);
}
