// A jump pad in a stepping world: a crate dropped onto it is thrown by the
// contact the physics reports, at the pad's speed along its direction; a
// pad without its hull lets the crate fall through; a legged character
// falling on it leaves with the pad's air control.
#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/WorldObjects/Bouncers/BouncerEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <memory>

namespace {

constexpr FLOAT BNW_STEP = 1.0f / 60.0f;

class BouncerWorld : public PropWorldFixture {
protected:
  CEntityClass *bnw_pecPad = nullptr;
  CSimulation *bnw_psimSaved = nullptr;
  std::unique_ptr<CSimulation> bnw_psim = std::make_unique<CSimulation>();

  void SetUp(void) override {
    PropWorldFixture::SetUp();
    phyRegisterPairHandlers();
    bnw_pecPad = RegisterClass("CBouncerEntity", "CBouncerProperties", 0x18017);
    ecf_game.ftg_fStep = BNW_STEP;
    ecf_pwo->wo_vGravity = Vector3f(0, -10, 0);
    // Contacts are told only while a simulation runs the world.
    bnw_psimSaved = simGetCurrentSimulation();
    bnw_psim->sim_pwoWorld = ecf_pwo;
    simSetCurrentSimulation(bnw_psim.get());
  }
  void TearDown(void) override {
    simSetCurrentSimulation(bnw_psimSaved);
    // The fixture's world is current again before the simulation lets it go.
    wldSetCurrentWorld(ecf_pwo, FALSE);
    bnw_psim.reset();
    PropWorldFixture::TearDown();
  }
  void StepWorld(void) {
    const Time tm = Now() + simSecondsToTime(BNW_STEP);
    bnw_psim->sim_tmCurrent = tm;
    bnw_psim->sim_fLastTickLength = BNW_STEP;
    StepTo(tm);
    ecf_pwo->wo_ppdPhysics->Step();
    ecf_pwo->wo_psdScripting->PostPhysicsStep();
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  // A flat pad at the origin throwing straight up.
  CBouncerEntity *NewFlatPad(void) {
    CBouncerProperties *pbp = static_cast<CBouncerProperties *>(bnw_pecPad->CreateProperties());
    pbp->ep_fRelP = 90.0f;
    pbp->ep_fAirControlTime = 2.0f;
    pbp->ep_fAirControlFactor = 0.25f;
    pbp->CEntityProperties::CreateEntity();
    CBouncerEntity *pen = dynamic_cast<CBouncerEntity *>(pbp->ep_penEntity);
    if (pen != nullptr) pen->OnBoot();
    return pen;
  }
  static Vector3f VelocityOf(CBaseEntity *pen) {
    Vector3f v(0, 0, 0);
    pen->GetLinearVelocity(v);
    return v;
  }
};

}  // namespace

TEST_F(BouncerWorld, ThePadHearsCharactersOfEveryKindPropsAndItemsAndLetsThemThrough) {
  const char *const astrHeard[] = {"prop", "rolling_stone", "item", "character", "player",
                                   "character_through_barrier", "character_blocked_by_custom_barrier"};
  const CCollisionCategory caPad("bouncer");
  for (const char *str : astrHeard) {
    const SCategoryRelations cr = CCollisionCategory::GetRelations(caPad, CCollisionCategory(str));
    EXPECT_EQ(cr.cr_ulAToB & (HCF_NOTIFY | HCF_PASS), (ULONG)(HCF_NOTIFY | HCF_PASS)) << str;
    EXPECT_EQ((cr.cr_ulAToB | cr.cr_ulBToA) & HCF_IGNORE, 0u) << str;
  }
  // Floors and walls never reach it.
  EXPECT_NE(CCollisionCategory::GetRelations(caPad, CCollisionCategory("solid")).cr_ulAToB & HCF_IGNORE, 0u);
}

TEST_F(BouncerWorld, ACrateDroppedOntoThePadIsThrownByTheContact) {
  struct SCase {
    BOOL bActive;
    FLOAT fRelP;
    Vector3f vExit;  // at the step of the throw; none without the hull
  };
  const FLOAT fHalf = std::sqrt(0.5f);
  const SCase acs[] = {
    {TRUE, 45.0f, Vector3f(0, 15 * fHalf, -15 * fHalf)},
    {TRUE, 90.0f, Vector3f(0, 15, 0)},
    {FALSE, 45.0f, Vector3f(0, 0, 0)},
  };
  FLOAT fX = 0.0f;
  for (const SCase &c : acs) {
    // Each pad with its crate far from the others'.
    fX += 20.0f;
    CBouncerProperties *pbp = static_cast<CBouncerProperties *>(bnw_pecPad->CreateProperties());
    pbp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fX, 0, 0)));
    pbp->ep_bAutoActivated = c.bActive;
    pbp->ep_fRelP = c.fRelP;
    pbp->CEntityProperties::CreateEntity();
    CBouncerEntity *penPad = dynamic_cast<CBouncerEntity *>(pbp->ep_penEntity);
    ASSERT_NE(penPad, nullptr);
    penPad->OnBoot();
    CPropProperties *ppp =
      tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect(Quaternion::Identity(), Vector3f(fX, 1.0f, 0)));
    ppp->ep_bActiveOnStart = TRUE;
    CPropEntity *penCrate = PlaceProp(ppp);
    ASSERT_NE(penCrate, nullptr);
    // It falls until the pad throws it up, or through the pad.
    INDEX iStep = 0;
    for (; iStep < 60 && VelocityOf(penCrate).y <= 0.0f; iStep++) StepWorld();
    if (!c.bActive) {
      EXPECT_EQ(iStep, 60);
      EXPECT_LT(penCrate->CEntity::GetPlacement().v.y, -1.0f);
      EXPECT_EQ(penPad->en_henLastBounced.Get(), nullptr);
      continue;
    }
    ASSERT_LT(iStep, 60) << c.fRelP;
    const Vector3f v = VelocityOf(penCrate);
    EXPECT_NEAR(v.x, c.vExit.x, 1e-3f) << c.fRelP;
    EXPECT_NEAR(v.y, c.vExit.y, 1e-3f) << c.fRelP;
    EXPECT_NEAR(v.z, c.vExit.z, 1e-3f) << c.fRelP;
    EXPECT_EQ(penPad->en_henLastBounced.Get(), penCrate);
    // Off it goes: half a second later it flies well above the pad.
    for (INDEX i = 0; i < 30; i++) StepWorld();
    EXPECT_GT(penCrate->CEntity::GetPlacement().v.y, 2.0f) << c.fRelP;
  }
}

TEST_F(BouncerWorld, ALeggedCharacterFallingOnThePadLeavesWithItsAirControl) {
  CBouncerEntity *penPad = NewFlatPad();
  ASSERT_NE(penPad, nullptr);
  // A character whose mechanism is one dynamic box of the character kind.
  CLeggedPuppetEntity *penChar = new (mdTypeOf<CLeggedPuppetEntity>()) CLeggedPuppetEntity;
  wldAddEntity(penChar);
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(0.5f);
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_penOwner = penChar;
  pmr->SetModelConfiguration(pmc.Get());
  pmr->Activate();
  pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1.0f, 0)));
  penChar->en_pre = pmr;
  ASSERT_TRUE(penChar->SetCurrentMechanism(IDENT("Default"), IDENT("character"), 0));
  ASSERT_NE(penChar->en_pbo, nullptr);
  penChar->en_pbo->WakeUp();
  const Time tmStart = Now();
  for (INDEX i = 0; i < 60 && VelocityOf(penChar).y <= 0.0f; i++) StepWorld();
  EXPECT_NEAR(VelocityOf(penChar).y, 15.0f, 1e-3f);
  EXPECT_GT(penChar->en_tmLastJump, tmStart);
  EXPECT_TRUE(penChar->en_bUsesAirControl);
  EXPECT_EQ(penChar->en_fAirControlTime, 2.0f);
  EXPECT_EQ(penChar->en_fAirControlFactor, 0.25f);
  EXPECT_EQ(penPad->en_henLastBounced.Get(), penChar);
  penChar->Delete();
}
