// A legged monster that looks for cover leaps onto a hiding spot high on a
// static wall and holds it; when the spot's marker goes, it lets go of the
// spot and runs. Everything runs as in a level: the monster's decisions come
// from its ".cb" file, its foe is found by its foe manager, the spot and the
// proximity marker are placed markers, and the flight is the physics'.
#include "Game/Tests/PuppetKinds/Legged/Leaps/LeapsWorld.h"
#include "Game/Tests/AI/Scenarios/StateAreaBehavior.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/AI/Behaviors/Actions/BAAttacks.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Game/AI/Movers/HidingSpots/LookingForHidingSpot.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotMarkerEntity.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr const char *HSL_BEHAVIOR_FILE = "Temp/HidingSpotLaunch/Leaper.cb";
constexpr FLOAT HSL_PI = 3.14159265f;
constexpr FLOAT HSL_LAUNCH_SPEED = 30.0f;
// The wall's face towards the monster, and where the spot sits on it.
constexpr FLOAT HSL_WALL_FACE_X = 25.0f;
constexpr FLOAT HSL_SPOT_HEIGHT = 4.0f;
// The spot's rotation. Its facing (-Z) points back at the monster (-x) and
// leans up: from 25 m at 30 m/s under a gravity of 30 the flight comes down
// onto the wall about 30.4 degrees below the level, just outside the 30
// degrees that a level facing lets in. Banked a quarter turn, its y axis
// runs along the wall, so the seat (out along y) stays on the face at the
// spot's height; a seat 0.9 m higher would leave only the steep arcs,
// which fall in at some 47 degrees.
constexpr FLOAT HSL_FACING_LEAN = 10.0f * HSL_PI / 180.0f;
const Vector3f HSL_SPOT_ANGLES(HSL_PI * 0.5f, HSL_FACING_LEAN, HSL_PI * 0.5f);
constexpr FLOAT HSL_MOST_SECONDS_TO_LAUNCH = 10.0f;
constexpr FLOAT HSL_MOST_SECONDS_IN_FLIGHT = 3.0f;
constexpr FLOAT HSL_SECONDS_HELD = 3.0f;

class HidingSpotLaunchScenario : public LeggedLeapsFixture {
protected:
  CHidingSpotMarkerProperties *hsl_pepSpot = nullptr;
  CHidingSpotProximityMarkerProperties *hsl_pepNear = nullptr;

  void SetUp(void) override {
    LeggedLeapsFixture::SetUp();
    RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9411);
    RegisterClass("CCharacterBrainEntity", "CCharacterBrainProperties", 9412);
    RegisterClass("CThinkPointOscilatorEntity", "CThinkPointOscilatorProperties", 9413);
    RegisterClass("CGBALaunchOntoHidingSpotBehaviorEntity", "CGBALaunchOntoHidingSpotBehaviorProperties", 9414);
  }
  void TearDown(void) override {
    LeggedLeapsFixture::TearDown();
    if (hsl_pepSpot != nullptr) obDeleteObject(hsl_pepSpot);
    if (hsl_pepNear != nullptr) obDeleteObject(hsl_pepNear);
    CExceptionContext ec;
    if (filFileExists(HSL_BEHAVIOR_FILE)) filDeleteFile_t(ec, HSL_BEHAVIOR_FILE);
  }

  // Evil; "FoeAssigned" changes the state to "Hide", whose land area of
  // 100 m looks for hiding spots and answers "Action" with a launch onto
  // one. Written to its file and read back.
  static Ptr<CCharacterBehavior> WriteLeaperBehavior(void) {
    const SStateAreaBehavior sab =
      tstNewStateAreaBehavior("Hide", "Cover", new (mdTypeOf<CMCLookingForHidingSpot>()) CMCLookingForHidingSpot);
    CCharacterBehavior *pcb = sab.sab_pcb;
    CCustomBehaviorArea *pcba = sab.sab_pcba;
    CBehaviorActionList &balAction = pcba->cba_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
    balAction.bal_idMoment = IDENT("Action");
    CBALaunchOntoHidingSpot *pbaLaunch = new (mdTypeOf<CBALaunchOntoHidingSpot>()) CBALaunchOntoHidingSpot;
    pbaLaunch->ba_fLaunchVelocity = HSL_LAUNCH_SPEED;
    balAction.bal_abaActions.Add(pbaLaunch);
    Ptr<CResource> pres(pcb);
    return Ptr<CCharacterBehavior>(dynamic_cast<CCharacterBehavior *>(tstWriteResourceFile(HSL_BEHAVIOR_FILE, pres).Get()));
  }

  // The wall spot's marker, 4 by 4, its centre on the wall's face 4 m
  // above the floor; and the proximity marker on the floor below it.
  CHidingSpotMarkerEntity *PlaceSpotMarkers(void) {
    hsl_pepSpot = new (mdTypeOf<CHidingSpotMarkerProperties>()) CHidingSpotMarkerProperties;
    hsl_pepSpot->ep_strName = "High cover";
    hsl_pepSpot->ep_hspHidingSpotParams = CHidingSpotParams{HST_WALL, 4.0f, 4.0f, 1.0f};
    hsl_pepSpot->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(HSL_SPOT_ANGLES),
                                           Vector3f(HSL_WALL_FACE_X, HSL_SPOT_HEIGHT, 0.0f));
    CHidingSpotMarkerEntity *penSpot = new (mdTypeOf<CHidingSpotMarkerEntity>()) CHidingSpotMarkerEntity;
    wldAddEntity(penSpot);
    penSpot->OnCreate(hsl_pepSpot);
    penSpot->OnUpdateProperties(hsl_pepSpot);

    hsl_pepNear = new (mdTypeOf<CHidingSpotProximityMarkerProperties>()) CHidingSpotProximityMarkerProperties;
    hsl_pepNear->ep_strName = "Below the cover";
    hsl_pepNear->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(HSL_WALL_FACE_X - 1.5f, 0.0f, 0.0f));
    CHidingSpotProximityMarkerEntity *penNear =
      new (mdTypeOf<CHidingSpotProximityMarkerEntity>()) CHidingSpotProximityMarkerEntity;
    wldAddEntity(penNear);
    penNear->OnCreate(hsl_pepNear);
    penNear->OnUpdateProperties(hsl_pepNear);
    return penSpot;
  }

  // The monster at the origin facing the wall (+x), with its character
  // brain placed before the world boots it, as for ordinary characters.
  CLeggedCharacterEntity *NewLeaper(const Ptr<CCharacterBehavior> &pcb) {
    CLeggedCharacterProperties *ppr = NewLeggedProperties<CLeggedCharacterProperties>(Vector3f(0, LWW_STANDING_Y, 0));
    ppr->ep_qvPlacement.q = mthAnglesToQuaternion(Vector3f(-HSL_PI * 0.5f, 0.0f, 0.0f));
    ppr->ep_pcbCharacterBehavior = pcb;
    ppr->ep_fReflexMin = ppr->ep_fReflexMax = 0.0f;
    CLeggedCharacterEntity *pen = CreateOf<CLeggedCharacterEntity>(ppr);
    CCharacterBrainProperties *pbp = new (mdTypeOf<CCharacterBrainProperties>()) CCharacterBrainProperties;
    pbp->SetPlacement(PlacementOf(pen));
    CCharacterBrainEntity *pbr = dynamic_cast<CCharacterBrainEntity *>(pbp->CreateEntity());
    obDeleteObject(pbp);
    if (pbr == nullptr) return nullptr;
    pen->SetBrain(pbr);
    pen->en_henDefaultBrain = pbr;
    pen->OnBoot();
    return pen;
  }

  // The player the monster hides from: good, off to the side of the way
  // to the wall, so that the flight passes it by.
  CGenericLeggedPuppetEntity *NewPlayer(void) {
    CGenericLeggedPuppetEntity *pen =
      NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(Vector3f(8, LWW_STANDING_Y, 8)));
    pen->en_baAlignment = BA_GOOD;
    // Puppets of one kind are never foes; the walkers share their parameters.
    pen->en_idPuppet = IDENT("Player");
    return pen;
  }
};

}  // namespace

TEST_F(HidingSpotLaunchScenario, AMonsterLeapsOntoAWallSpotHoldsItAndRunsWhenItsMarkerGoes) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  // The wall: 1 m thick, 8 high and 8 wide, its face towards the monster
  // at x = 25, owned by the level's static geometry.
  NewBox<CStaticModelEntity>(Vector3f(HSL_WALL_FACE_X + 0.5f, 4.0f, 0.0f), Vector3f(1.0f, 8.0f, 8.0f));
  CHidingSpotMarkerEntity *penMarker = PlaceSpotMarkers();
  CHidingSpot *phs = penMarker->en_phsHidingSpot;
  ASSERT_NE(phs, nullptr);
  ASSERT_TRUE(plf_pwie->en_chsHidingSpots.Contains(phs));
  ASSERT_EQ(plf_pwie->en_cenHidingSpotProximityMarkers.Count(), 1);

  Ptr<CCharacterBehavior> pcb = WriteLeaperBehavior();
  ASSERT_NE(pcb.Get(), nullptr);
  CGenericLeggedPuppetEntity *penPlayer = NewPlayer();
  CLeggedCharacterEntity *pen = NewLeaper(pcb);
  ASSERT_NE(pen, nullptr);
  CBrainEntity *pbr = pen->GetBrain();
  ASSERT_NE(pbr, nullptr);
  const Vector3f vStart = PlacementOf(pen).v;
  EXPECT_NEAR(Length(phs->hs_qvAbsPlacement.v - vStart), 25.0f, 0.5f);

  // The player becomes its foe, its mover looks for the spot and picks it,
  // and an "Action" launches it.
  BOOL bSelected = FALSE;
  INDEX ct = 0;
  const INDEX ctMostToLaunch = (INDEX)(HSL_MOST_SECONDS_TO_LAUNCH / LWW_TICK);
  for (; ct < ctMostToLaunch && pen->en_psState != LPS_LAUNCHING_ONTO_HIDING_SPOT; ct++) {
    Steps(1);
    if (CMCLookingForHidingSpot *pmc = dynamic_cast<CMCLookingForHidingSpot *>(pbr->en_hmcCharacterMover)) {
      if (pmc->mc_phsSelectedHidingSpot == phs) bSelected = TRUE;
    }
  }
  ASSERT_EQ(pen->en_psState, LPS_LAUNCHING_ONTO_HIDING_SPOT) << "no launch within " << ct << " ticks";
  ASSERT_NE(pbr->GetFoeManager(), nullptr);
  EXPECT_EQ(pbr->GetFoeManager()->en_henFoe.Get(), penPlayer->GetBrain());
  EXPECT_TRUE(bSelected);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, phs);
  EXPECT_EQ(phs->hs_penReservingPuppet.Get(), pen);
  // It took off from where it stood.
  EXPECT_LT(Length(PlacementOf(pen).v - vStart), 1.0f);

  // It flies onto the spot: a touch of the wall inside the spot's room.
  const INDEX ctInFlight = TicksIn(pen, LPS_LAUNCHING_ONTO_HIDING_SPOT, (INDEX)(HSL_MOST_SECONDS_IN_FLIGHT / LWW_TICK));
  ASSERT_EQ(pen->en_psState, LPS_ON_HIDING_SPOT) << "after " << ctInFlight << " ticks of flight";
  const Vector3f vArrived = PlacementOf(pen).v;
  EXPECT_GT(vArrived.x, HSL_WALL_FACE_X - 1.5f);
  EXPECT_GT(vArrived.y, 2.0f);

  // It holds the spot. Nothing makes the body weightless on arrival, so it
  // may slide down the face; the state and the spot stay its own.
  for (INDEX i = 0; i < (INDEX)(HSL_SECONDS_HELD / LWW_TICK); i++) {
    Steps(1);
    ASSERT_EQ(pen->en_psState, LPS_ON_HIDING_SPOT) << "after " << i << " ticks on the spot";
  }
  EXPECT_EQ(pen->en_phsReservedHidingSpot, phs);
  EXPECT_EQ(phs->hs_penReservingPuppet.Get(), pen);

  // The marker goes: the spot is let go while still listed, and the
  // monster is back on its feet, running.
  penMarker->Delete();
  EXPECT_EQ(plf_pwie->en_chsHidingSpots.Count(), 0);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_STREQ(pbr->en_idState.GetName(), "RunAway");
  SMoveCharacter *pmc = pbr->en_hmcCharacterMover;
  ASSERT_NE(pmc, nullptr);
  EXPECT_STREQ(pmc->GetDisplayName().ConstData(), "Looking for hiding spot");
  // With no spot left it comes down and heads for the proximity marker.
  Steps(100);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
}
