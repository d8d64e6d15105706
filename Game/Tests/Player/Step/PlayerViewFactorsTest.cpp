// What the player's view takes from its weapon and its brain: the zoom of
// the field of view, and the beacon and objective distances that show
// after the way-point key and fade out.
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

// Feeds a local player puppet tables of inputs and compares two of its getters with values worked
// out by hand. The zoom test writes a field of the puppet and checks both the multiplier and the
// projection built from it. The opacity test writes global game parameters and the brain's last
// key press, which the puppet reaches through its operator handle. The globals outlive a test, so
// each test saves what it overwrites and puts it back at its end.
extern FLOAT plr_fFOVOverride;

namespace {

class PlayerViewFactors : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *pvf_ppup = nullptr;

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    pvf_ppup = AddLocalPlayer();
    ASSERT_NE(pvf_ppup, nullptr);
    Ticks(2);
  }
  // Gives null when the puppet has no operator or the operator is not a player brain, so the
  // caller asserts the result before using it.
  CPlayerBrainEntity *Brain(void) { return dynamic_cast<CPlayerBrainEntity *>(pvf_ppup->en_henOperator.Get()); }
};

TEST_F(PlayerViewFactors, TheWeaponZoomNarrowsTheProjectionAndBrokenZoomsAreIgnored) {
  const FLOAT fOverrideSaved = plr_fFOVOverride;
  plr_fFOVOverride = 90.0f;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdpSaved = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  // The expected matrix below is built for a fixed 4:3 aspect, so no draw port may be current
  // while the projection is taken.
  if (pgd != nullptr) pgd->gd_pdpCurrent = nullptr;
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    FLOAT fZoom, fMultiplier;
  };
  // Zero, negative, infinite and NaN zooms all fall back to 1, while 1.2 passes through: a zoom
  // may widen the view too.
  const SCase acases[] = {{1.0f, 1.0f},  {0.5f, 0.5f},  {1.2f, 1.2f},         {0.0f, 1.0f},
                          {-2.0f, 1.0f}, {fInf, 1.0f},  {std::nanf(""), 1.0f}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.fZoom);
    pvf_ppup->en_fWeaponFOVMultiplier = c.fZoom;
    EXPECT_EQ(pvf_ppup->GetFOVMultiplier(), c.fMultiplier);
    Matrix44f mProjection, mExpected;
    pvf_ppup->GetProjection(mProjection);
    // The override fixes the base at 90 degrees, so a zoom of 0.5 gives 45 degrees, about 0.785
    // radians.
    mthPerspectiveFromHorizontalFOV(mExpected, 90.0f * c.fMultiplier * MTH_PI / 180.0f, 4.0f / 3.0f,
                                    ren_fNearClipDistance, ren_fFarClipDistance);
    EXPECT_NEAR(mProjection.Row(0).x, mExpected.Row(0).x, 1e-4f);
    EXPECT_NEAR(mProjection.Row(1).y, mExpected.Row(1).y, 1e-4f);
  }
  pvf_ppup->en_fWeaponFOVMultiplier = 1.0f;
  if (pgd != nullptr) pgd->gd_pdpCurrent = pdpSaved;
  plr_fFOVOverride = fOverrideSaved;
}

TEST_F(PlayerViewFactors, BeaconDistancesStayAfterTheWayPointKeyThenFadeOut) {
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  ASSERT_NE(pggp, nullptr);
  CPlayerBrainEntity *pbr = Brain();
  ASSERT_NE(pbr, nullptr);
  const FLOAT fStaySaved = pggp->ggp_fBeaconAndObjStayTime;
  const FLOAT fFadeSaved = pggp->ggp_fBeaconAndObjFadeOutTime;
  struct SCase {
    FLOAT fStay, fFadeOut, fSince, fOpacity;
  };
  // After the stay the opacity falls in a straight line: 5.5 s since the key, with 4 s stay and 3
  // s fade, leaves (4 + 3 - 5.5) / 3 = 0.5. A negative fade counts as none.
  const SCase acases[] = {
    {4.0f, 3.0f, 0.0f, 1.0f},   {4.0f, 3.0f, 4.0f, 1.0f},  {4.0f, 3.0f, 5.5f, 0.5f},
    {4.0f, 3.0f, 7.0f, 0.0f},   {4.0f, 3.0f, 60.0f, 0.0f}, {4.0f, 3.0f, -2.0f, 1.0f},
    // Without a fade-out the distances go at once when the stay ends.
    {4.0f, 0.0f, 3.9f, 1.0f},   {4.0f, 0.0f, 4.1f, 0.0f},  {4.0f, -1.0f, 4.1f, 0.0f},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "stay " << c.fStay << " fade " << c.fFadeOut << " since " << c.fSince);
    pggp->ggp_fBeaconAndObjStayTime = c.fStay;
    pggp->ggp_fBeaconAndObjFadeOutTime = c.fFadeOut;
    // Moves the key press back instead of running the clock on; the case of -2 puts it in the
    // future, which counts as fully visible.
    pbr->en_tmLastPressedWayPoint = prjGetCurrentTime() - simSecondsToTime(c.fSince);
    EXPECT_NEAR(pvf_ppup->GetBeaconOverlayOpacity(), c.fOpacity, 1e-4f);
  }
  pggp->ggp_fBeaconAndObjStayTime = fStaySaved;
  pggp->ggp_fBeaconAndObjFadeOutTime = fFadeSaved;
  // A player that nobody operates shows no distances.
  pbr->en_tmLastPressedWayPoint = prjGetCurrentTime();
  const Handle<CEntity> henOperator = pvf_ppup->en_henOperator;
  pvf_ppup->en_henOperator = nullptr;
  EXPECT_EQ(pvf_ppup->GetBeaconOverlayOpacity(), 0.0f);
  pvf_ppup->en_henOperator = henOperator;
}

}  // namespace
