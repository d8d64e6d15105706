// The third-person camera backs off walls and gives way to first person
// without room; dead puppets watch from above their bodies.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Environment/CameraControls/CameraDatabaseScope.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// Places solid slabs around a puppet's camera and compares the camera's position with one worked
// out from the puppet's origin.
class PuppetCamera : public PuppetWorldFixture {
protected:
  // Slabs added by AddSlab and not yet removed; RemoveWalls deletes them and empties the list, so
  // it can be called before each case and again at teardown.
  std::vector<CPrimitiveHull *> pc_aphuWalls;

  void TearDown(void) override {
    // The slabs go first, while the world that the base fixture tears down still stands.
    RemoveWalls();
    PuppetWorldFixture::TearDown();
  }
  // A solid slab across the view whose near face is that far behind the
  // camera's origin (+z), or that far above it (+y).
  void AddSlab(const Vector3f &vOrigin, FLOAT fDistance, BOOL bAbove) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(bAbove ? CPrimitiveDesc(PRT_BOX, 20.0f, 0.2f, 20.0f) : CPrimitiveDesc(PRT_BOX, 20.0f, 20.0f, 0.2f));
    phu->SetCollisionType(CCollisionCategory("solid"));
    // The slab is 0.2 m thick, so its centre lies 0.1 m past the wanted distance: for 1.5 m the
    // centre is at 1.6 m and the near face at 1.5 m.
    const Vector3f vCentre = bAbove ? vOrigin + Vector3f(0, fDistance + 0.1f, 0) : vOrigin + Vector3f(0, 0, fDistance + 0.1f);
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCentre));
    phu->Activate();
    pc_aphuWalls.push_back(phu);
  }
  void RemoveWalls(void) {
    for (CPrimitiveHull *phu : pc_aphuWalls) phu->DeleteSubtree();
    pc_aphuWalls.clear();
  }
  // The camera's origin without a description: 1 m above the eyes.
  static Vector3f CameraOrigin(CPuppetEntity *pen) {
    const CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
    // Puppets without parameters get no extra offset, which leaves just the metre above the eyes.
    const FLOAT fOffset = ppp != nullptr ? ppp->pp_opOperatingParams.op_fCameraOriginOffsetY : 0.0f;
    return pen->GetOriginPlacement(0).v + Vector3f(0, 1.0f + fOffset, 0);
  }
  // The camera for a look straight ahead (-z); its arm points to +z.
  static Vector3f Place(CPuppetEntity *pen) { return pen->GetThirdPersonCameraPos(nullptr, 0.0f, 0.0f, 0.0f); }
};

TEST_F(PuppetCamera, ANearWallGivesFirstPersonUntilThereAreTwoMetresOfRoom) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(0, 0, 0)));
  pen->en_bAvatarViewMode = TRUE;
  Ticks(1);  // for a time step
  const Vector3f vOrigin = CameraOrigin(pen);
  // The most the ratio may grow in one call. On the 10 m arm a time step of 0.05 s gives about
  // 0.017, or 17 cm.
  const FLOAT fStep = prjGetTimeStep() / 3.0f;
  ASSERT_GT(fStep, 0.0f);

  struct SCase {
    FLOAT fWall;  // 0: no wall
    BOOL bDisabled;
  };
  // The ratio of each case follows from the one before it.
  const SCase acases[] = {{1.5f, TRUE}, {1.9f, TRUE}, {4.0f, FALSE}, {8.0f, FALSE}, {0.0f, FALSE}, {1.5f, TRUE}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "wall at " << c.fWall);
    RemoveWalls();
    if (c.fWall > 0.0f) AddSlab(vOrigin, c.fWall, FALSE);
    // The ratio lives in the puppet and carries over from case to case, so it is read before Place
    // changes it.
    const FLOAT fBefore = pen->en_f3rdCameraBehindRatio;
    const Vector3f vCamera = Place(pen);
    const FLOAT fRatio = pen->en_f3rdCameraBehindRatio;
    EXPECT_EQ(pen->en_b3rdPersonCameraDisabled, c.bDisabled);
    EXPECT_EQ(pen->UsesThirdPersonView(), !c.bDisabled);
    // Holds in the disabled cases too: the returned position still matches the stored ratio, even
    // though the view is first person.
    EXPECT_NEAR(Length(vCamera - (vOrigin + Vector3f(0, 0, 10.0f * fRatio))), 0.0f, 1e-4f);
    if (c.bDisabled) {
      // Too little room switches the view but leaves the ratio alone, so the arm is not shortened
      // to fit the near wall.
      EXPECT_EQ(fRatio, fBefore);
      continue;
    }
    if (c.fWall == 0.0f) {
      // With nothing behind, the arm grows by the same step and stops at its full length, a ratio
      // of 1.
      EXPECT_FLOAT_EQ(fRatio, std::min(fBefore + fStep, 1.0f));
      continue;
    }
    // Room behind: the wall less the sphere's radius and the pull-back.
    const FLOAT fRoom = 10.0f * fRatio;
    // The arm reached past the wall before this call, so it has to shorten. With the wall at 4 m
    // it must end between 3.6 and 3.9 m, in a single call, while growing back is spread over many.
    if (fBefore * 10.0f > c.fWall) {
      // In at once.
      EXPECT_LE(fRoom, c.fWall - 0.1f + 1e-4f);
      EXPECT_GE(fRoom, c.fWall - 0.4f - 1e-4f);
    } else {
      // Out by a third of the step at most.
      EXPECT_FLOAT_EQ(fRatio, fBefore + fStep);
    }
  }
}

TEST_F(PuppetCamera, TheCameraControlIsFoundByNameAndShapesTheArm) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(0, 0, 0)));
  CCameraDatabaseScope cds;
  CCameraControl *pcc = cds.Add("Test3rdPersonCamera");
  const Vector2f vAbove(0, 2), vBehind(0, 4);
  // The control's existing graphs are deleted before their pointers are overwritten, as nothing
  // else here would free them.
  grDeleteGraph(pcc->cc_pgrAboveDistanceOverPitch);
  grDeleteGraph(pcc->cc_pgrBehindDistanceOverPitch);
  // Both graphs have one point, at pitch 0, which is the pitch the camera is asked for below: 2 m
  // above and 4 m behind.
  pcc->cc_pgrAboveDistanceOverPitch = grNewGraph<CLinearGraph>(&vAbove, 1);
  pcc->cc_pgrBehindDistanceOverPitch = grNewGraph<CLinearGraph>(&vBehind, 1);
  pcc->cc_fMinPitch = -30.0f;
  pcc->cc_fMaxPitch = 60.0f;

  CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  ASSERT_NE(ppp, nullptr);
  // The name is swapped just for the lookup. RefindCameras leaves its result in
  // en_hcc3rdPersonCamera, so the parameters can have their old name back before the first
  // assertion that could end the test.
  const IDENT idSaved = ppp->pp_cCameras.pp_id3rdPersonCamera;
  ppp->pp_cCameras.pp_id3rdPersonCamera = IDENT("Test3rdPersonCamera");
  pen->RefindCameras();
  ppp->pp_cCameras.pp_id3rdPersonCamera = idSaved;
  ASSERT_EQ(pen->en_hcc3rdPersonCamera.Get(), pcc);

  const Vector3f vCamera = pen->GetThirdPersonCameraPos(pcc, 0.0f, 0.0f, 0.0f);
  // CameraOrigin already includes the default 1 m above the eyes, so the graph's 2 m add one more
  // metre to it.
  const Vector3f vExpected = CameraOrigin(pen) + Vector3f(0, 1.0f, 4.0f);
  EXPECT_NEAR(Length(vCamera - vExpected), 0.0f, 1e-4f);

  // Pitch limits hold only in third person.
  struct SCase {
    BOOL bThirdPerson;
    FLOAT fPitchDeg, fExpectedDeg;
    BOOL bClamped;
  };
  // The result says whether the limits apply, not whether the angle changed: in third person 10
  // degrees stays 10 and still returns TRUE, while in first person 80 degrees passes untouched
  // with FALSE.
  const SCase acases[] = {{FALSE, 80.0f, 80.0f, FALSE}, {TRUE, 80.0f, 60.0f, TRUE}, {TRUE, -45.0f, -30.0f, TRUE},
                          {TRUE, 10.0f, 10.0f, TRUE}};
  for (const SCase &c : acases) {
    pen->en_bAvatarViewMode = c.bThirdPerson;
    // The limits are set in degrees but the angles are in radians, with the pitch in y. The x
    // angle must come through exactly as it went in.
    Vector3f vAngles(0.3f, c.fPitchDeg * MTH_PI / 180.0f, 0.0f);
    EXPECT_EQ(pen->ClampPitchToViewCamera(vAngles), c.bClamped) << c.fPitchDeg;
    EXPECT_NEAR(vAngles.y * 180.0f / MTH_PI, c.fExpectedDeg, 1e-3f) << c.fPitchDeg;
    EXPECT_EQ(vAngles.x, 0.3f);
  }
}

TEST_F(PuppetCamera, SpikedAndExplodedPuppetsLookDownFromAboveTheirBodies) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(0, 0, 0)));
  const QuatVect qvDeath(Quaternion::Identity(), Vector3f(3, 0.5f, -2));
  struct SCase {
    EDamageType dmt;
    BOOL bExploded, bCeiling;
    FLOAT fRise;
  };
  // The camera rises 2 m for a spike death or an explosion. A ceiling 1 m above the eyes takes the
  // whole rise away instead of shortening it to fit, and a fall into the abyss has no rise at all.
  const SCase acases[] = {{DMT_SPIKESTAB, FALSE, FALSE, 2.0f}, {DMT_SPIKESTAB, FALSE, TRUE, 0.0f},
                          {DMT_ABYSS, FALSE, FALSE, 0.0f}, {DMT_NONE, TRUE, FALSE, 2.0f}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "damage " << c.dmt << " exploded " << c.bExploded << " ceiling " << c.bCeiling);
    pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    pen->en_dmtDeathDamageType = c.dmt;
    // Assigned whole, not merged in, so an exploded case cannot leak its flag into a later one.
    pen->en_plfLocalFlags = c.bExploded ? (ULONG)PLF_EXPLODED : 0UL;
    pen->en_qvDeathPlacement = qvDeath;
    // The eyes are measured from the place of death, (3, 0.5, -2), and not from where the puppet
    // stands, so a view taken from its current placement would fail.
    const Vector3f vEyes = qvDeath.v + pen->GetViewOriginRel().v;
    RemoveWalls();
    if (c.bCeiling) AddSlab(vEyes, 1.0f, TRUE);
    ASSERT_TRUE(pen->UsesThirdPersonView());
    const QuatVect qv = pen->GetViewPlacement();
    EXPECT_NEAR(Length(qv.v - (vEyes + Vector3f(0, c.fRise, 0))), 0.0f, 1e-4f);
    // Rotating the forward axis -z must give straight down, y = -1, in every case, including those
    // without a rise.
    const Vector3f vForward = qv.q.Rotate(Vector3f(0, 0, -1));
    EXPECT_NEAR(vForward.y, -1.0f, 1e-5f);
  }
  // Puts the puppet back among the living before the fixture tears its world down.
  pen->en_plfLocalFlags = 0;
  pen->en_pnfNetFlags |= PNF_ALIVE;
}

}  // namespace
