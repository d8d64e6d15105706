// The speed controller: its settings and editor answers, the marker that
// holds its placement, the debug drawing of its box, values it cannot use,
// the world information's collecting passes, and the player's speed on a
// floor inside a controller and on a ledge above it.

#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Rules/WorldInfo/CollectingPasses.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

// Checks the speed controller by itself, in the world information's list and through the speed
// that a player gets from it. Settings flow from the properties to the entity when OnCreate runs,
// CollectSpeedControllers puts the entities in the list, and GetMaxSpeed answers by where the
// player stands. Two fixtures serve this: one for controllers and passes, one with a local player.
// The second changes this global override, so it saves the value and puts it back.
extern FLOAT plr_fSpeedOverride;

namespace {

// Properties made by NewProperties belong to the fixture and are freed in TearDown, while the
// tests delete the entities. The properties thus outlive the entities made from them.
class SpeedController : public WorldInfoFixture {
protected:
  CWitWorldInfo *sc_pwie = nullptr;
  std::vector<CSpeedControllerProperties *> sc_apscp;

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    sc_pwie = NewWorldInfo();
  }
  void TearDown(void) override {
    for (CSpeedControllerProperties *pscp : sc_apscp) obDeleteObject(pscp);
    sc_apscp.clear();
    gmForgetValueRepairReports();
    WorldInfoFixture::TearDown();
  }
  CSpeedControllerProperties *NewProperties(const QuatVect &qv) {
    CSpeedControllerProperties *pscp = new (mdTypeOf<CSpeedControllerProperties>()) CSpeedControllerProperties;
    pscp->ep_qvPlacement = qv;
    sc_apscp.push_back(pscp);
    return pscp;
  }
  // The entity joins the world before OnCreate, which copies the settings and makes the marker. A
  // change to the properties after this call does not reach the copied values.
  static CSpeedControllerEntity *NewController(CSpeedControllerProperties *pscp) {
    CSpeedControllerEntity *pen = new (mdTypeOf<CSpeedControllerEntity>()) CSpeedControllerEntity;
    wldAddEntity(pen);
    pen->OnCreate(pscp);
    return pen;
  }
};

}  // namespace

TEST_F(SpeedController, InitialisationCopiesTheSettingsAndMarksTheBoxCentreWithABlueBall) {
  // Turned half a radian about the vertical.
  const QuatVect qv(Quaternion(0.0f, std::sin(0.25f), 0.0f, std::cos(0.25f)), Vector3f(2, 3, 4));
  CSpeedControllerProperties *pscp = NewProperties(qv);
  EXPECT_EQ(pscp->ep_colSpeedController, 0x60FFBF7FUL);
  EXPECT_EQ(pscp->ep_vSize, Vector3f(16, 4, 16));
  EXPECT_EQ(pscp->ep_fSpeed, 10.0f);
  // The box reaches half the size each way from the centre: 16, 4, 16 gives 8, 2, 8.
  EXPECT_EQ(pscp->GetEditorBox(), Box3f(-8, -2, -8, 8, 2, 8));
  Vector3f vSize(0, 0, 0);
  EXPECT_TRUE(pscp->SetEditorSize(Vector3f(6, 2, 10)));
  EXPECT_TRUE(pscp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(6, 2, 10));
  EXPECT_EQ(pscp->GetEditorBox(), Box3f(-3, -1, -5, 3, 1, 5));
  // Changed before the entity is made, and to values unlike the defaults, so that the copies below
  // can only come from these properties.
  pscp->ep_colSpeedController = 0x40102030UL;
  pscp->ep_fSpeed = 2.5f;

  CSpeedControllerEntity *pen = NewController(pscp);
  EXPECT_EQ(pen->en_colSpeedController, 0x40102030UL);
  EXPECT_EQ(pen->en_vSize, Vector3f(6, 2, 10));
  EXPECT_EQ(pen->en_fSpeed, 2.5f);
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->GetOwner(), pen);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(2, 2, 2));
  // The ball keeps its fixed marker colour; the colour set above belongs to the box.
  EXPECT_EQ(pre->re_colColor, SCE_MARKER_COLOR);
  EXPECT_NE(pre->as_ulFlags & ASF_INITIALIZED, 0u);
  EXPECT_EQ(pen->GetPlacement(), pre->GetAbsolutePlacement());
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(2, 3, 4));
  CDynamicContainer<CAspect> cas;
  pen->CollectAspects(cas);
  EXPECT_TRUE(cas.Contains(pre));
  // The box is centred on and turned with the placement.
  EXPECT_TRUE(pen->ContainsPoint(qv.TransformPoint(Vector3f(2.9f, 0.9f, -4.9f))));
  // The half sizes are 3, 1 and 5. The point at 2.9, 0.9, -4.9 is just inside; this one is past
  // the x side by 0.1 and the next past the top by 0.1.
  EXPECT_FALSE(pen->ContainsPoint(qv.TransformPoint(Vector3f(3.1f, 0.0f, 0.0f))));
  EXPECT_FALSE(pen->ContainsPoint(qv.TransformPoint(Vector3f(0.0f, 1.1f, 0.0f))));
  pen->Delete();
}

TEST_F(SpeedController, WithoutAMarkerThePlacementIsTheIdentityAfterAnInformationLine) {
  // OnCreate is left out on purpose: it makes the marker, and without it the entity has no
  // placement to give.
  CSpeedControllerEntity *pen = new (mdTypeOf<CSpeedControllerEntity>()) CSpeedControllerEntity;
  wldAddEntity(pen);
  CLogLines ll(LL_INFO);
  EXPECT_EQ(pen->GetPlacement(), QuatVect::Identity());
  EXPECT_TRUE(ll.Has("Speed controller entity returns invalid placement\n"));
  // Nothing to draw the box at.
  CCurrentDevice cd;
  pen->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->rd_ardDraws.empty());
  pen->Delete();
}

TEST_F(SpeedController, TheBoxIsDrawnSeeThroughInItsColourAtTheMarker) {
  CCurrentDevice cd;
  CSpeedControllerEntity *pen = NewController(NewProperties(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3))));
  // Depth writing is switched on first, so finding it off afterwards shows that the drawing
  // switched it off.
  cd->EnableDepthWrite();
  pen->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  EXPECT_EQ(cd->gd_gbBlendSrc, GFX_SRC_ALPHA);
  EXPECT_EQ(cd->gd_gbBlendDst, GFX_INV_SRC_ALPHA);
  EXPECT_TRUE(cd->gd_bDepthTest);
  EXPECT_FALSE(cd->gd_bDepthWrite);
  EXPECT_FALSE(cd->rd_ardDraws.empty());
  EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(1, 2, 3));
  pen->Delete();
}

TEST_F(SpeedController, SettingsReadThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CSpeedControllerProperties *pscp = NewProperties(QuatVect::Identity());
  // One component that is not a number is enough to replace the whole vector: 4, NaN, 4 becomes
  // 16, 4, 16 and not 4, 4, 4.
  pscp->ep_vSize = Vector3f(4, fNaN, 4);
  pscp->ep_fSpeed = fInf;
  pscp->mdPostRead();
  EXPECT_EQ(pscp->ep_vSize, Vector3f(16, 4, 16));
  EXPECT_EQ(pscp->ep_fSpeed, 10.0f);
  // The saved copies of a saved game too.
  CSpeedControllerEntity *pen = NewController(pscp);
  // The entity holds its own copies, so repairing the properties does not cover it and it needs a
  // repair of its own after reading.
  pen->en_vSize = Vector3f(fInf, 1, 1);
  pen->en_fSpeed = -fNaN;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_vSize, Vector3f(16, 4, 16));
  EXPECT_EQ(pen->en_fSpeed, 10.0f);
  // Finite values stay, a negative size among them.
  pen->en_vSize = Vector3f(-2, 3, 4);
  // Zero is finite and stays; the repair looks for unusable numbers, not for sensible speeds.
  pen->en_fSpeed = 0.0f;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_vSize, Vector3f(-2, 3, 4));
  EXPECT_EQ(pen->en_fSpeed, 0.0f);
  pen->Delete();
}

TEST_F(SpeedController, ThePassesListOnlyTheirKindAndADeletedControllerLeavesItsList) {
  CSpeedControllerEntity *penA = NewController(NewProperties(QuatVect::Identity()));
  CSpeedControllerEntity *penB = NewController(NewProperties(QuatVect::Identity()));
  CEnvironmentDamagerEntity *penDamager = new (mdTypeOf<CEnvironmentDamagerEntity>()) CEnvironmentDamagerEntity;
  wldAddEntity(penDamager);
  sc_pwie->CollectSpeedControllers();
  sc_pwie->CollectEnvironmentDamagers();
  ASSERT_EQ(sc_pwie->en_aenSpeedControllers.Count(), 2);
  EXPECT_EQ(sc_pwie->en_aenSpeedControllers[0], penA);
  EXPECT_EQ(sc_pwie->en_aenSpeedControllers[1], penB);
  ASSERT_EQ(sc_pwie->en_cenEnvironmentDamagers.Count(), 1);
  EXPECT_EQ(sc_pwie->en_cenEnvironmentDamagers[0], penDamager);

  // A null entity or one of another kind changes no list.
  CCollectSpeedControllersIterator itControllers;
  itControllers.eit_penWorldInfo = sc_pwie;
  CCollectEnvironmentDamagersIterator itDamagers;
  itDamagers.eit_penWorldInfo = sc_pwie;
  for (CEntity *pen : {(CEntity *)nullptr, (CEntity *)sc_pwie}) {
    itControllers.Visit(pen);
    itDamagers.Visit(pen);
  }
  // Now each iterator gets an entity that the other one would take.
  itControllers.Visit(penDamager);
  itDamagers.Visit(penA);
  EXPECT_EQ(sc_pwie->en_aenSpeedControllers.Count(), 2);
  EXPECT_EQ(sc_pwie->en_cenEnvironmentDamagers.Count(), 1);
  // Each visit of its kind appends.
  itControllers.Visit(penA);
  // A visit does not look for duplicates, so penA is listed twice.
  EXPECT_EQ(sc_pwie->en_aenSpeedControllers.Count(), 3);
  sc_pwie->CollectSpeedControllers();
  // The pass empties the list before it collects. Otherwise the three entries would have grown to
  // five.
  EXPECT_EQ(sc_pwie->en_aenSpeedControllers.Count(), 2);

  // The players read the list every step: a deleted controller leaves it.
  penA->Delete();
  // The list is not collected again after the deletion, so the entry went with the entity itself.
  // A pointer left behind would be read by the next player step.
  ASSERT_EQ(sc_pwie->en_aenSpeedControllers.Count(), 1);
  EXPECT_EQ(sc_pwie->en_aenSpeedControllers[0], penB);
  penB->Delete();
  penDamager->Delete();
  EXPECT_EQ(sc_pwie->en_aenSpeedControllers.Count(), 0);
}

namespace {

// Adds a local player and gives it four ticks before the test body runs. The override is set to -1
// before the base set-up and restored after the base tear-down, so the player lives wholly under
// the known value and later tests see the old one.
class SpeedControllerPlayer : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *scp_ppup = nullptr;
  CSpeedControllerProperties *scp_pscp = nullptr;
  FLOAT scp_fSpeedOverrideSaved = 0.0f;

  void SetUp(void) override {
    scp_fSpeedOverrideSaved = plr_fSpeedOverride;
    plr_fSpeedOverride = -1.0f;
    PlayerWorldFixture::SetUp();
    scp_ppup = AddLocalPlayer();
    ASSERT_NE(scp_ppup, nullptr);
    Ticks(4);
  }
  void TearDown(void) override {
    if (scp_pscp != nullptr) obDeleteObject(scp_pscp);
    scp_pscp = nullptr;
    PlayerWorldFixture::TearDown();
    plr_fSpeedOverride = scp_fSpeedOverrideSaved;
  }
};

}  // namespace

TEST_F(SpeedControllerPlayer, AControllerCentredOnTheFloorHoldsAPlayerOnItNotOneOnALedgeAbove) {
  const FLOAT fOwn = scp_ppup->GetMaxSpeed();
  // If the player's own speed were 3 as well, the checks inside and outside the controller could
  // not be told apart.
  ASSERT_NE(fOwn, 3.0f);
  // Standing on the floor where it landed, a ledge 1.5 m high beside it.
  // The player is set on either exactly: its legs' spring makes it bob.
  Vector3f vFloor = scp_ppup->GetPlacement().v;
  vFloor.y = 0.0f;
  const Vector3f vLedge(vFloor.x - 4.0f, 1.5f, vFloor.z);
  // A block centred at 0.75 and 1.5 high has its top at 1.5, the height of vLedge.
  NewWall(Vector3f(vLedge.x, 0.75f, vLedge.z), Vector3f(3.0f, 1.5f, 3.0f));

  scp_pscp = new (mdTypeOf<CSpeedControllerProperties>()) CSpeedControllerProperties;
  // The centre lies midway between both spots, 2 m from each and well within the half width of 8.
  // Only the height can therefore decide.
  scp_pscp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(vFloor.x - 2.0f, 0.0f, vFloor.z));
  scp_pscp->ep_fSpeed = 3.0f;
  CSpeedControllerEntity *pen = new (mdTypeOf<CSpeedControllerEntity>()) CSpeedControllerEntity;
  wldAddEntity(pen);
  pen->OnCreate(scp_pscp);
  plf_pwie->CollectSpeedControllers();
  ASSERT_EQ(plf_pwie->en_aenSpeedControllers.Count(), 1);
  EXPECT_EQ(pen->en_vSize, Vector3f(16, 4, 16));

  // On the floor the point 1 m above the feet is within the half height 2.
  scp_ppup->SetPlacement(QuatVect(Quaternion::Identity(), vFloor));
  // The placement has to be taken exactly, or the heights worked out here would not hold.
  ASSERT_EQ(scp_ppup->GetPlacement().v, vFloor);
  // No tick runs between the placement and this call, so the answer follows the position at once.
  EXPECT_EQ(scp_ppup->GetMaxSpeed(), 3.0f);
  // On the ledge it is 2.5 m above the floor: outside.
  scp_ppup->SetPlacement(QuatVect(Quaternion::Identity(), vLedge));
  ASSERT_EQ(scp_ppup->GetPlacement().v, vLedge);
  // The feet at 1.5 plus 1 give 2.5, above the half height of 2, and the player's own speed
  // returns although the controller is still listed.
  EXPECT_EQ(scp_ppup->GetMaxSpeed(), fOwn);
  pen->Delete();
}
