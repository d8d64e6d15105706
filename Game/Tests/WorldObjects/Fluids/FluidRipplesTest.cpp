// Touches of a fluid as ripples: the strength by the toucher's speed, the
// place across the box and the toucher's size, the capacity of the ring of
// distortions, a flat box, and a box that falls into the water in a
// stepped world, floats and leaves a ripple where it crossed the surface.

#include "Game/Tests/WorldObjects/Fluids/FluidTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>

namespace {

class FluidRipples : public FluidFixture {
protected:
  // A fluid of 4 x 2 x 8 at (10, 0, 0), with a rippler unless asked not to.
  CFluidEntity *NewFluid(const CPrimitiveDesc &pd = CPrimitiveDesc(PRT_BOX, 4, 2, 8), BOOL bRippler = TRUE) {
    CFluidEntityProperties *pfep = NewFluidProperties();
    pfep->ep_pdPrimitive = pd;
    pfep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0));
    if (bRippler) pfep->ep_pwrpRipplerParams = NewRipplerParams();
    fr_apfep.push_back(pfep);
    return Place<CFluidEntity>(pfep);
  }
  // A 1 x 0.5 x 2 box on a body moving at that velocity.
  CPrimitiveHull *NewToucher(const Vector3f &vVelocity) {
    CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pbo->SetMass(CPrimitiveDesc(PRT_BOX, 1, 0.5f, 2), 1.0f);
    pbo->SetLinearVelocity(vVelocity);
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 0.5f, 2));
    phu->SetParent(pbo);
    phu->SetBody(pbo);
    fr_apbo.push_back(pbo);
    return phu;
  }
  void TearDown(void) override {
    for (CBody *pbo : fr_apbo) pbo->DeleteSubtree();
    for (CFluidEntityProperties *pfep : fr_apfep) {
      if (pfep->ep_penEntity != nullptr) pfep->ep_penEntity->Delete();
      obDeleteObject(pfep);
    }
    FluidFixture::TearDown();
  }
  std::vector<CBody *> fr_apbo;
  std::vector<CFluidEntityProperties *> fr_apfep;
};

TEST_F(FluidRipples, ATouchRipplesByItsSpeedWhereItTouchedAsBigAsTheToucher) {
  const struct {
    Vector3f vVelocity;
    FLOAT fStrength;
  } aCases[] = {
    {Vector3f(0, -4, 0), 0.5f},
    {Vector3f(0, 0, -10), 1.0f},
    {Vector3f(0, 0, 0), 0.0f},
  };
  CFluidEntity *pen = NewFluid();
  ASSERT_NE(pen, nullptr);
  CWaterRippler *pwr = pen->en_hwrRippler.Get();
  ASSERT_NE(pwr, nullptr);
  for (const auto &c : aCases) {
    pwr->wr_avDistortions.PopAll();
    // One metre in from the box's -x side and two in from its -z side.
    pen->OnFluidContact(pen->en_phuHull.Get(), NewToucher(c.vVelocity), Vector3f(9, 1, -2));
    ASSERT_EQ(pwr->wr_avDistortions.Count(), 1);
    const SWaterDistortion &wd = pwr->wr_avDistortions[0];
    EXPECT_FLOAT_EQ(wd.wd_fStrength, c.fStrength);
    EXPECT_FLOAT_EQ(wd.wd_vPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(wd.wd_vPosition.y, 0.25f);
    EXPECT_FLOAT_EQ(wd.wd_vRadius.x, 0.5f);
    EXPECT_FLOAT_EQ(wd.wd_vRadius.y, 1.0f);
  }
}

TEST_F(FluidRipples, NoRipplerOrABoxFlatAlongXOrZMakesNoDistortion) {
  const struct {
    const char *strCase;
    CPrimitiveDesc pd;
    BOOL bRippler;
  } aCases[] = {
    {"no rippler", CPrimitiveDesc(PRT_BOX, 4, 2, 8), FALSE},
    {"flat along x", CPrimitiveDesc(PRT_BOX, 0, 2, 8), TRUE},
    {"flat along z", CPrimitiveDesc(PRT_BOX, 4, 2, 0), TRUE},
  };
  for (const auto &c : aCases) {
    CFluidEntity *pen = NewFluid(c.pd, c.bRippler);
    ASSERT_NE(pen, nullptr);
    pen->OnFluidContact(pen->en_phuHull.Get(), NewToucher(Vector3f(0, -4, 0)), Vector3f(10, 0, 0));
    const CWaterRippler *pwr = pen->en_hwrRippler.Get();
    EXPECT_EQ(pwr != nullptr ? pwr->wr_avDistortions.Count() : 0, 0) << c.strCase;
  }
}

TEST_F(FluidRipples, TheRingHoldsWtrCtMaxSourcesClampedAndWrittenBack) {
  const struct {
    INDEX ctSet, ctKept;
  } aCases[] = {{50, 50}, {0, 1}, {5000, 999}};
  CFluidEntity *pen = NewFluid();
  ASSERT_NE(pen, nullptr);
  CWaterRippler *pwr = pen->en_hwrRippler.Get();
  CFluidHull *phu = pen->en_phuHull.Get();
  for (const auto &c : aCases) {
    wtr_ctMaxSources = c.ctSet;
    pwr->wr_avDistortions.PopAll();
    pwr->wr_iDistortionWraparound = 0;
    // Touch i lands at u = i / (count + 1), which tells it apart.
    const INDEX ctTouches = c.ctKept + 2;
    auto U = [&](INDEX i) { return (FLOAT)i / (FLOAT)(ctTouches + 1); };
    for (INDEX i = 1; i <= ctTouches; i++) {
      pen->OnFluidContact(phu, NewToucher(Vector3f(0, -4, 0)), Vector3f(8.0f + 4.0f * U(i), 0, 0));
    }
    EXPECT_EQ(wtr_ctMaxSources, c.ctKept) << c.ctSet;
    ASSERT_EQ(pwr->wr_avDistortions.Count(), c.ctKept) << c.ctSet;
    // The two past the capacity replaced the first and the second.
    // A ring of one keeps the latest.
    EXPECT_NEAR(pwr->wr_avDistortions[0].wd_vPosition.x, U(c.ctKept > 1 ? c.ctKept + 1 : ctTouches), 1e-5f) << c.ctSet;
    if (c.ctKept > 1) {
      EXPECT_NEAR(pwr->wr_avDistortions[1].wd_vPosition.x, U(c.ctKept + 2), 1e-5f) << c.ctSet;
      EXPECT_NEAR(pwr->wr_avDistortions[2].wd_vPosition.x, U(3), 1e-5f) << c.ctSet;
    }
  }
}

TEST_F(FluidRipples, ABoxFallingInFloatsThroughTheHullAndRipplesWhereItCrossedTheSurface) {
  const FLOAT fStep = 1.0f / 60.0f;
  ecf_game.ftg_fStep = fStep;
  ecf_pwo->wo_vGravity = Vector3f(0, -10, 0);
  phyRegisterPairHandlers();
  // The fluid lifts and slows only while a simulation's clock runs.
  CSimulation *psimSaved = simGetCurrentSimulation();
  CSimulation *psim = new CSimulation;
  psim->sim_pwoWorld = ecf_pwo;
  psim->sim_fLastTickLength = fStep;
  simSetCurrentSimulation(psim);
  // Water 2 m deep whose surface is at y = 0.
  CFluidEntityProperties *pfep = NewFluidProperties();
  pfep->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 8, 2, 8);
  pfep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, -1, 0));
  pfep->ep_pwrpRipplerParams = NewRipplerParams();
  fr_apfep.push_back(pfep);
  CFluidEntity *pen = Place<CFluidEntity>(pfep);
  ASSERT_NE(pen, nullptr);
  pen->OnBoot();
  EXPECT_TRUE(pen->IsStepping());
  // A light box (100 kg per cubic metre) entering at 4 m/s.
  const CPrimitiveDesc pdBox(PRT_BOX, 0.5f, 0.5f, 0.5f);
  CBaseEntity *penBox = memNewTypedObject<CBaseEntity>(mdTypeOf<CBaseEntity>());
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->SetMass(pdBox, 12.5f);
  pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0.3f, -2)));
  pbo->Activate();
  pbo->SetLinearVelocity(Vector3f(0, -4, 0));
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(pdBox);
  phu->as_penOwner = penBox;
  phu->SetAbsolutePlacement(pbo->GetAbsolutePlacement());
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  phu->Activate();
  phu->WakeUp();
  CWaterRippler *pwr = pen->en_hwrRippler.Get();
  FLOAT fFirstStrength = -1.0f, fLowest = 1.0f;
  Vector2f vFirstPosition(0, 0);
  for (INDEX i = 1; i <= 120; i++) {
    psim->sim_tmCurrent = Now();
    ecf_pwo->wo_ppdPhysics->Step();
    StepTo(Now() + simSecondsToTime(fStep));
    if (fFirstStrength < 0.0f && pwr->wr_avDistortions.Count() > 0) {
      fFirstStrength = pwr->wr_avDistortions[0].wd_fStrength;
      vFirstPosition = pwr->wr_avDistortions[0].wd_vPosition;
    }
    fLowest = std::min(fLowest, pbo->GetAbsolutePlacement().v.y);
  }
  // The first ripple came as it hit the water, near 4 m/s, where it fell.
  EXPECT_NEAR(fFirstStrength, 0.5f, 0.05f);
  EXPECT_NEAR(vFirstPosition.x, 0.625f, 0.01f);
  EXPECT_NEAR(vFirstPosition.y, 0.25f, 0.01f);
  // Lifted by the hull it never reached the bottom and floats at the top.
  EXPECT_GT(fLowest, -2.0f);
  EXPECT_GT(pbo->GetAbsolutePlacement().v.y, -0.5f);
  simSetCurrentSimulation(psimSaved);
  // The fixture's world is current again before the simulation lets it go.
  wldSetCurrentWorld(ecf_pwo, FALSE);
  delete psim;
  pbo->DeleteSubtree();
  obDeleteObject(penBox);
}

}  // namespace
