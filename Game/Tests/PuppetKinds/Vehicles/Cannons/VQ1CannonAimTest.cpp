// The elevation a cannon picks for a lobbed shot at a player's shoot-at
// point, and the direction it turns its barrel in.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonStaticEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonRotatingEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

namespace {

constexpr FLOAT CANNON_DEGREE = 0.017453294f;

// A cannon that stands where the test puts it.
class CPlacedCannon : public CVQ1CannonStaticEntity {
public:
  // Read at each call of GetPlacement, so a test can move the cannon by assigning to it, without
  // going through the world.
  QuatVect pc_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  // Overriding one overload hides the base's others of that name. The using line brings back the
  // form that returns the placement as a value.
  void GetPlacement(QuatVect &qv) const override { qv = pc_qvPlacement; }
  using CVQ1CannonStaticEntity::GetPlacement;
};
class CPlacedRotatingCannon : public CVQ1CannonRotatingEntity {
public:
  QuatVect pc_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void GetPlacement(QuatVect &qv) const override { qv = pc_qvPlacement; }
  using CVQ1CannonRotatingEntity::GetPlacement;
};
CDataType *CPlacedCannon::mdGetDataType(void) const { return mdTypeOf<CPlacedCannon>(); }
CDataType *CPlacedRotatingCannon::mdGetDataType(void) const { return mdTypeOf<CPlacedRotatingCannon>(); }
// Gives the two test types their data types, which mdTypeOf needs when they are made. Each names
// its base as text, so that name has to match the cannon's declared one.
constexpr SDeclRecord _adrCannonTest[] = {
  mdStruct<CPlacedCannon>("CPlacedCannon").Base("CVQ1CannonStaticEntity"),
  mdStruct<CPlacedRotatingCannon>("CPlacedRotatingCannon").Base("CVQ1CannonRotatingEntity"),
};

class VQ1CannonStatic : public PuppetAIFixture {
protected:
  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    // Declarations outlast a single test: the first test to run declares the module, and later
    // ones find it and declare just its blocks.
    if (modFindModule("CannonTest") == nullptr) mdDeclareModule("CannonTest");
    else mdDeclareModuleBlocks("CannonTest");
  }
  // A living cannon 2 m up with the given ranges and lift.
  CPlacedCannon *NewCannon(FLOAT fClose, FLOAT fFar, FLOAT fMaxPitch) {
    CPlacedCannon *pen = new (mdTypeOf<CPlacedCannon>()) CPlacedCannon;
    wldAddEntity(pen);
    // Standing above the origin makes a target's height in the world differ from its height over
    // the cannon, so mixing the two up shows in the elevation.
    pen->pc_qvPlacement.v = Vector3f(0, 2, 0);
    pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->en_fFiringRangeClose = fClose;
    pen->en_fFiringRangeFar = fFar;
    pen->en_fMaxPitch = fMaxPitch;
    return pen;
  }
};

}  // namespace

MD_DECLARE_BLOCK("CannonTest", "CannonTest", _adrCannonTest);

// Distances are measured in a straight line and angles are in radians. Halfway, a level target at
// 30 m with ranges 10 and 50 gets 0.3 * (30 - 10) / (50 - 10) = 0.15. Inside the close range the
// lift is a flat 5 degrees. Beyond it the result is held between 1 and 60 degrees: at 10.01 m the
// sum gives 0.000075 and becomes 1 degree, and at 400 m it gives 2.925 and becomes 60.
TEST_F(VQ1CannonStatic, TheElevationLobsWithDistanceWithinItsBand) {
  struct SCase {
    const char *strWhat;
    FLOAT fClose, fFar, fMaxPitch;
    Vector3f vTargetFromCannon;
    FLOAT fExpected;
  } aCases[] = {
    {"10 m below, near", 10, 50, 0.3f, Vector3f(3, -10, 0), 5 * CANNON_DEGREE},
    {"10 m below, far", 10, 50, 0.3f, Vector3f(300, -10, 0), 5 * CANNON_DEGREE},
    {"level, inside the close range", 10, 50, 0.3f, Vector3f(0, 0, -8), 5 * CANNON_DEGREE},
    {"level, at the far range", 10, 50, 0.3f, Vector3f(50, 0, 0), 0.3f},
    {"level, halfway", 10, 50, 0.3f, Vector3f(0, 0, 30), 0.15f},
    {"level, far beyond", 10, 50, 0.3f, Vector3f(400, 0, 0), 60 * CANNON_DEGREE},
    {"level, just past close, lifted to the floor", 10, 50, 0.3f, Vector3f(10.01f, 0, 0), 1 * CANNON_DEGREE},
    // asin(0.6) is above the lift: 10 degrees more.
    {"steeply above", 10, 50, 0.3f, Vector3f(16, 12, 0), std::asin(0.6f) + 10 * CANNON_DEGREE + 0.3f * 10 / 40},
    {"steeply above, capped", 10, 50, 0.3f, Vector3f(40, 30, 0), 60 * CANNON_DEGREE},
    {"above inside the close range", 10, 50, 0.3f, Vector3f(3, 4, 0), std::asin(0.8f) + 5 * CANNON_DEGREE},
    {"on the cannon", 0, 50, 0.3f, Vector3f(0, 0, 0), 5 * CANNON_DEGREE},
    // A far range at or inside the close one lifts fully past the close one.
    {"far equal to close", 10, 10, 0.3f, Vector3f(20, 0, 0), 0.3f},
    {"far inside close", 10, 5, 0.3f, Vector3f(20, 0, 0), 0.3f},
    {"far inside close, inside", 10, 5, 0.3f, Vector3f(9, 0, 0), 5 * CANNON_DEGREE},
    // The placed defaults: close 50, far 150, 20 degrees.
    {"level at 20 m", 50, 150, 20 * CANNON_DEGREE, Vector3f(0, 0, -20), 5 * CANNON_DEGREE},
    {"level at 100 m", 50, 150, 20 * CANNON_DEGREE, Vector3f(100, 0, 0), 10 * CANNON_DEGREE},
    {"below at 100 m", 50, 150, 20 * CANNON_DEGREE, Vector3f(0, -1, 100), 5 * CANNON_DEGREE},
  };
  for (const SCase &c : aCases) {
    CPlacedCannon *pen = NewCannon(c.fClose, c.fFar, c.fMaxPitch);
    // The table gives targets relative to the cannon. For the steep one at (16, 12, 0) the
    // distance is 20 and the slope asin(12 / 20), about 36.9 degrees; 10 degrees and a lift of
    // 0.075 make about 51.2, still under the cap. At (40, 30, 0) the same sum passes 64 and is cut
    // to 60.
    CAicPuppet *penTarget = NewPuppet(0, pen->pc_qvPlacement.v + c.vTargetFromCannon);
    pen->AimAt(penTarget);
    EXPECT_NEAR(pen->en_fDesiredPitch, c.fExpected, 1e-5f) << c.strWhat;
    // Matters most for the target on the cannon and for a far range equal to the close one, where
    // a distance or a span of ranges is 0 and must not be divided by.
    EXPECT_TRUE(std::isfinite(pen->en_fDesiredPitch)) << c.strWhat;
    EXPECT_EQ(pen->en_vTarget, penTarget->ap_qvPlacement.v) << c.strWhat;
  }
}

TEST_F(VQ1CannonStatic, ItAimsAtTheShootAtPointAndTurnsTowardsTheElevation) {
  CPlacedCannon *pen = NewCannon(10, 50, 0.3f);
  CAicPuppet *penTarget = NewPuppet(0, Vector3f(0, 2, 5));
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  // The view and shoot points are kept apart, so that aiming at the wrong one gives a different
  // target and elevation.
  ppp->pp_pbpBody.pbp_vViewTarget = Vector3f(0, 0, 0);
  ppp->pp_pbpBody.pbp_vShootTarget = Vector3f(0, 5, 0);
  penTarget->en_pppPuppetParams = ppp;
  struct SCase {
    FLOAT fCurrent;
    FLOAT fVelocity;
  } aCases[] = {
    {0.0f, 45 * CANNON_DEGREE},
    {2.0f, -45 * CANNON_DEGREE},
  };
  for (const SCase &c : aCases) {
    // The elevation wanted is 50 degrees. From 0 the barrel must rise; 2 radians are about 115
    // degrees, so from there it must come down at the same rate.
    pen->en_fCurrentPitch = c.fCurrent;
    pen->AimAt(penTarget);
    // The puppet stands at (0, 2, 5) and its shoot-at point is 5 higher. Seen from the cannon that
    // is (0, 5, 5), about 7.07 m off at 45 degrees, so inside the close range, where 5 degrees are
    // added.
    EXPECT_EQ(pen->en_vTarget, Vector3f(0, 7, 5));
    EXPECT_NEAR(pen->en_fDesiredPitch, 45 * CANNON_DEGREE + 5 * CANNON_DEGREE, 1e-5f);
    EXPECT_NEAR(pen->en_fPitchAngularVelocity, c.fVelocity, 1e-6f) << c.fCurrent;
  }
  // Already there counts as upwards; the next step arrives at once.
  pen->en_fCurrentPitch = pen->en_fDesiredPitch;
  pen->AimAt(penTarget);
  EXPECT_NEAR(pen->en_fPitchAngularVelocity, 45 * CANNON_DEGREE, 1e-6f);
  penTarget->en_pppPuppetParams = nullptr;
}

TEST_F(VQ1CannonStatic, TheRotatingCannonPicksTheSameElevationAndStopsItsSweep) {
  CPlacedCannon *penStatic = NewCannon(50, 150, 20 * CANNON_DEGREE);
  CPlacedRotatingCannon *pen = new (mdTypeOf<CPlacedRotatingCannon>()) CPlacedRotatingCannon;
  wldAddEntity(pen);
  pen->pc_qvPlacement.v = Vector3f(0, 2, 0);
  // Copied from the static cannon, so that a difference in the result can come only from how each
  // type aims.
  pen->en_fFiringRangeClose = penStatic->en_fFiringRangeClose;
  pen->en_fFiringRangeFar = penStatic->en_fFiringRangeFar;
  pen->en_fMaxPitch = penStatic->en_fMaxPitch;
  // A level target inside the close range, a level one between the ranges, one above and one
  // below, to take both cannons through the different cases of the elevation.
  const Vector3f avTargets[] = {Vector3f(0, 2, -20), Vector3f(100, 2, 0), Vector3f(40, 30, 90), Vector3f(3, -8, 1)};
  for (const Vector3f &v : avTargets) {
    CAicPuppet *penTarget = NewPuppet(0, v);
    penStatic->AimAt(penTarget);
    // Set again for each target, so that the -1 found afterwards comes from this call of AimAt and
    // not from the one before.
    pen->en_tmScaningStart = Now();
    pen->AimAt(penTarget);
    // Compared exactly: both cannons have to do the same arithmetic, and a change to one must be
    // made to the other.
    EXPECT_EQ(pen->en_fDesiredPitch, penStatic->en_fDesiredPitch);
    EXPECT_EQ(pen->en_fPitchAngularVelocity, penStatic->en_fPitchAngularVelocity);
    EXPECT_EQ(pen->en_vTarget, v);
    EXPECT_EQ(pen->en_tmScaningStart, Time{-1});
  }
}

TEST_F(VQ1CannonStatic, AShootAtPointThatIsNoNumberLeavesTheBarrelAsItIs) {
  const FLOAT fNaN = std::nanf("");
  const FLOAT fInf = INFINITY;
  // Not a number and infinity, alone and together and on different axes, so a check of a single
  // component or of a single kind is not enough.
  const Vector3f avTargets[] = {Vector3f(fNaN, 0, 0), Vector3f(0, fInf, 0), Vector3f(fInf, fNaN, 0)};
  for (const Vector3f &v : avTargets) {
    CPlacedCannon *pen = NewCannon(10, 50, 0.3f);
    // Values an accepted aim would not leave in place: it sets a turning speed of 45 degrees a
    // second up or down, never 0. That the target stays at zero shows that nothing of the bad
    // point is stored either.
    pen->en_fDesiredPitch = 0.2f;
    pen->en_fPitchAngularVelocity = 0.0f;
    pen->AimAt(NewPuppet(0, v));
    EXPECT_EQ(pen->en_fDesiredPitch, 0.2f);
    EXPECT_EQ(pen->en_fPitchAngularVelocity, 0.0f);
    EXPECT_EQ(pen->en_vTarget, Vector3f(0, 0, 0));
  }
}
