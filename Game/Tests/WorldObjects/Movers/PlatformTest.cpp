// The platform: its parts, its legs back and forth in a world whose
// physics moves the body, a client that joins in mid-leg or differs in
// direction, a script's reversal, its deletion under a foreign rider, and
// what it makes of values no file or server holds.
#include "Game/Tests/WorldObjects/Movers/PlacedMoverSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <limits>

namespace {

// Adds to the placed mover fixture what a moving platform needs: a look at its scheduled reversal
// and a clock that also steps the physics. Scheduled calls alone change the velocity; the body
// gets on only when the physics domain steps too.
class Platform : public PlacedMoverFixture {
protected:
  // Gives the thunk of the platform's scheduled call and, if asked, the time it is due; nullptr
  // means that no leg is running.
  FFunctionThunk Pending(CPlatformEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CPlatformEntity>(), ptm);
  }
  // Steps of 1/60 s with the world's physics, up to the time.
  void RunTo(Time tm) {
    // Stops before a step that would pass the time, so the clock may end up to one step short of
    // it but never beyond. Tests that need the exact time therefore read Now() afterwards. A time
    // already passed makes no step.
    while (Now() + ectDelay(MTS_STEP) <= tm) {
      // The due calls run before the physics, so a reversal already acts on the movement of the
      // step in which it falls due.
      Step();
      ecf_pwo->wo_ppdPhysics->Step();
    }
  }
  static Vector3f Position(CPlatformEntity *pen) { return pen->en_hbo.Get()->GetAbsolutePlacement().v; }
};

// Scheduled calls are told apart by the address of their thunk, so this has to name the same
// method thunk that the platform schedules.
const FFunctionThunk _pfStartMoving = &mdMethodThunk<&CPlatformEntity::StartMoving>;
const QuatVect _qvPlaced(Quaternion::Identity(), Vector3f(1, 2, 3));

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, fTolerance) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, fTolerance) << strWhat;
}

}  // namespace

TEST_F(Platform, ItCarriesAFixedBoxWhateverTheStoredTimeSpeedAndSizes) {
  CPlatformProperties *pep = static_cast<CPlatformProperties *>(mf_pecPlatform->CreateProperties());
  EXPECT_EQ(pep->ep_colColor, 0xFFFF0000UL);
  EXPECT_EQ(pep->ep_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pep->ep_fTime, 3.0f);
  pep->ep_qvPlacement = _qvPlaced;
  // Of the four values set from here on, only the color reaches the entity. The time, the velocity
  // and the sphere are chosen to differ from the platform's fixed 6 seconds, (2, 0, 0) and box, so
  // that a value carried over would show.
  pep->ep_colColor = 0xFF00FF00UL;
  pep->ep_fTime = 1.0f;
  pep->ep_vVelocity = Vector3f(0, 7, 0);
  pep->ep_pdPrimitive = CPrimitiveDesc(PRT_SPHERE, 3.0f, 3.0f, 3.0f);
  pep->CEntityProperties::CreateEntity();
  CPlatformEntity *pen = dynamic_cast<CPlatformEntity *>(pep->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  // With the velocity below this makes a leg of 6 * 2 = 12 units.
  EXPECT_EQ(pen->en_fTime, 6.0f);
  EXPECT_EQ(pen->en_vVelocity, Vector3f(2, 0, 0));
  CKinematicBody *pbo = pen->en_hbo.Get();
  CPrimitiveHull *phu = pen->en_hhu.Get();
  CPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_TRUE(pbo != nullptr && phu != nullptr && pre != nullptr);
  for (CAspect *pas : {(CAspect *)pbo, (CAspect *)phu, (CAspect *)pre}) EXPECT_EQ(pas->as_penOwner, pen);
  EXPECT_EQ(phu->as_pasParent, pbo);
  EXPECT_EQ(pre->as_pasParent, pbo);
  EXPECT_EQ(phu->hu_pboBody, pbo);
  // The hull and the renderable each hold a description of the box; both have to agree, or the
  // platform would collide in another shape than it shows.
  for (const CPrimitiveDesc &pd : {phu->hu_pdPrimitive, pre->re_pdPrimitive}) {
    EXPECT_EQ(pd.pd_prtType, PRT_BOX);
    EXPECT_EQ(Vector3f(pd.pd_fSizeX, pd.pd_fSizeY, pd.pd_fSizeZ), Vector3f(5.0f, 0.3f, 5.0f));
  }
  EXPECT_EQ(pre->re_colColor, 0xFF00FF00UL);
  // The primitive gives the body's mass distribution only.
  EXPECT_EQ(pbo->GetMass(), 1.0f);
  EXPECT_EQ(pbo->GetAbsolutePlacement(), _qvPlaced);
  EXPECT_EQ(pen->en_qvInitPlacement, _qvPlaced);
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv, _qvPlaced);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC);

  // The editor's box is one unit to each side although the stored primitive has sizes of 3: it
  // does not follow the primitive.
  EXPECT_EQ(pep->GetEditorBox(), Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_TRUE(pep->SetEditorSize(Vector3f(2, 4, 6)));
  Vector3f vSize;
  EXPECT_TRUE(pep->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(2, 4, 6));
  // SetEditorSize writes into the stored primitive, here z from 3 to 6; GetEditorSize above reads
  // the same sizes back.
  EXPECT_EQ(pep->ep_pdPrimitive.pd_fSizeZ, 6.0f);

  pep->DeleteEntity();
  // No body: the identity.
  CPlatformEntity *penBare = memNewTypedObject<CPlatformEntity>(mdTypeOf<CPlatformEntity>());
  // qv still holds the placed position from above, so the identity can only come from this call.
  penBare->GetPlacement(qv);
  EXPECT_EQ(qv, QuatVect::Identity());
  obDeleteObject(penBare);
}

TEST_F(Platform, ABootedPlatformShuttlesAndReturnsAfterEachPairOfLegs) {
  CPlatformEntity *pen = PlacePlatform(_qvPlaced);
  // Moves the body away first, so that finding it at the placed position after OnBoot shows that
  // booting puts it back.
  pen->en_hbo.Get()->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(9, 9, 9)));
  const Time tmBoot = Now();
  pen->OnBoot();
  EXPECT_EQ(Position(pen), _qvPlaced.v);
  EXPECT_EQ(pen->en_fSign, 1.0f);
  EXPECT_EQ(pen->en_tmMovementStarted, tmBoot);
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfStartMoving);
  EXPECT_EQ(tm, tmBoot + ectDelay(6.0f));
  // Offsets follow from 2 units a second and legs of 6 seconds. At 9 s the platform has gone 12
  // out and 3 * 2 = 6 back, which leaves 6; at 12.05 s it is 0.05 s into the third leg, at 0.1. In
  // the last row the fourth leg is just ending, its reversal not yet run. The rows have to be in
  // rising order of time, since RunTo only goes forward on the same platform.
  const struct {
    FLOAT fSeconds;  // after boot
    Vector3f vVelocity;
    Vector3f vOffset;  // from the placed position
  } atc[] = {
    {3.0f, Vector3f(2, 0, 0), Vector3f(6, 0, 0)},
    {5.95f, Vector3f(2, 0, 0), Vector3f(11.9f, 0, 0)},
    {9.0f, Vector3f(-2, 0, 0), Vector3f(6, 0, 0)},
    {12.05f, Vector3f(2, 0, 0), Vector3f(0.1f, 0, 0)},
    {24.0f, Vector3f(-2, 0, 0), Vector3f(0, 0, 0)},
  };
  for (const auto &tc : atc) {
    RunTo(tmBoot + ectDelay(tc.fSeconds));
    EXPECT_EQ(pen->en_hbo.Get()->bo_vVelocity, tc.vVelocity) << tc.fSeconds;
    // A step moves the body 2 / 60, about 0.033, so the tolerance allows for a reversal or a stop
    // one step off, but not two.
    ExpectNear(Position(pen) - _qvPlaced.v, tc.vOffset, 0.05f, "position");
  }
  // Each leg counts from the step that began it.
  EXPECT_EQ(Pending(pen, &tm), _pfStartMoving);
  // Legs begin at 0 and at about 6, 12 and 18 seconds, so the pending call is due at about 24. A
  // call may run up to a step late and the next leg counts from there, so the lateness adds up;
  // hence a tolerance of several steps.
  EXPECT_NEAR(timToSeconds(tm - tmBoot), 24.0f, 4.0f * MTS_STEP);
}

TEST_F(Platform, AScriptReversesAtOnceAndRestartsTheLeg) {
  CDeclaredGlobal *pdg = mdFindGlobal("CPlatformEntity::StartMoving");
  ASSERT_NE(pdg, nullptr);
  CDataType_Function *pdtf = static_cast<CDataType_Function *>(pdg->dg_dtlType.GetDataType());
  ASSERT_NE(pdtf, nullptr);
  EXPECT_TRUE(pdtf->dt_ulFlags & DTF_WORLDDATA);
  // The function that a script finds by name and the one the platform schedules for itself are the
  // same thunk.
  EXPECT_EQ(pdg->GetThunk(), _pfStartMoving);

  CPlatformEntity *pen = PlacePlatform(_qvPlaced);
  pen->OnBoot();
  RunTo(Now() + ectDelay(2.0f));
  const Time tmCall = Now();
  pen->StartMoving();
  // StartMoving turns the sign round, and the velocity is the sign times (2, 0, 0): from 1 to -1
  // here.
  EXPECT_EQ(pen->en_fSign, -1.0f);
  EXPECT_EQ(pen->en_hbo.Get()->bo_vVelocity, Vector3f(-2, 0, 0));
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfStartMoving);
  // A full leg from the call, about 8 seconds after boot. The reversal that booting had scheduled
  // for 6 seconds is no longer the pending one.
  EXPECT_EQ(tm, tmCall + ectDelay(6.0f));
}

TEST_F(Platform, AClientFollowsTheServersLegAndSnapsWhenTheDirectionDiffers) {
  CPlatformEntity *pen = PlacePlatform(_qvPlaced);
  // The twin is never booted: its direction, velocity and scheduled reversal come from Sync alone.
  CPlatformEntity *penTwin = PlacePlatform(_qvPlaced);
  const Time tmBoot = Now();
  pen->OnBoot();
  RunTo(tmBoot + ectDelay(2.0f));
  // The first update in mid-leg: the leg ends when the server's does.
  Sync(pen, penTwin);
  EXPECT_TRUE(penTwin->en_bSynced);
  EXPECT_EQ(penTwin->en_fSign, 1.0f);
  EXPECT_NEAR(penTwin->en_fFTimeLeft, 6.0f - timToSeconds(Now() - tmBoot), 1e-4f);
  // RunTo may stop up to a step before 2 seconds, so the round value 4 needs a step of tolerance,
  // while the line above uses the real clock and can be strict.
  EXPECT_NEAR(penTwin->en_fFTimeLeft, 4.0f, MTS_STEP);
  EXPECT_EQ(Position(penTwin), Position(pen));
  EXPECT_EQ(penTwin->en_hbo.Get()->bo_vVelocity, Vector3f(2, 0, 0));
  Time tm;
  EXPECT_EQ(Pending(penTwin, &tm), _pfStartMoving);
  // About 4 seconds after the update, not a full leg after it, which would be 8 seconds after
  // boot.
  EXPECT_NEAR(timToSeconds(tm - tmBoot), 6.0f, 1e-3f);
  RunTo(tmBoot + ectDelay(6.05f));
  // No update came since the first one: the twin reversed through its own scheduled call.
  EXPECT_EQ(penTwin->en_fSign, -1.0f);
  // Same direction: the update changes nothing.
  penTwin->en_hbo.Get()->SetAbsolutePlacement(QuatVect::Identity());
  Sync(pen, penTwin);
  // The twin's body was put at the origin by hand and stays there. Had the update placed it, it
  // would be at the server's position.
  EXPECT_EQ(Position(penTwin), Vector3f(0, 0, 0));

  // The server reversed by a script: the client snaps and reverses at once.
  RunTo(tmBoot + ectDelay(7.0f));
  // About a second into the way back, so the sign goes from -1 to 1 while the twin still has -1.
  // That difference is what makes the next update snap.
  pen->StartMoving();
  const Time tmSnap = Now();
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_fSign, 1.0f);
  EXPECT_EQ(Position(penTwin), Position(pen));
  EXPECT_EQ(penTwin->en_hbo.Get()->bo_vVelocity, Vector3f(2, 0, 0));
  EXPECT_EQ(Pending(penTwin, &tm), _pfStartMoving);
  // The server has only just begun its leg, so the time left it sends is the full 6 seconds.
  EXPECT_EQ(tm, tmSnap + ectDelay(6.0f));
}

TEST_F(Platform, ReceivedValuesNoServerSendsAreIgnoredForTheUpdate) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Only -1 and 1 are directions. The first four rows break that rule with a finite placement; the
  // last two have a proper sign but a placement that is not finite, so each check is met on its
  // own.
  const struct {
    FLOAT fSign;
    FLOAT fPlacementX;
  } atc[] = {{0.0f, 1.0f}, {2.0f, 1.0f}, {fNaN, 1.0f}, {-0.5f, 1.0f}, {1.0f, fNaN},
             {-1.0f, std::numeric_limits<FLOAT>::infinity()}};
  CPlatformEntity *penTwin = PlacePlatform(_qvPlaced);
  // One twin serves all rows: a refused update leaves it unsynced and without a leg, so the next
  // row starts from the same state.
  for (const auto &tc : atc) {
    penTwin->en_fNetSign = tc.fSign;
    penTwin->en_qvNetPlacement = QuatVect(Quaternion::Identity(), Vector3f(tc.fPlacementX, 0, 0));
    // A proper time left, so that it cannot be the reason for the refusal.
    penTwin->en_fFTimeLeft = 2.0f;
    penTwin->ApplyReceivedState(0);
    EXPECT_FALSE(penTwin->en_bSynced) << tc.fSign;
    // The sign of a platform that has not started yet, not one taken from the update.
    EXPECT_EQ(penTwin->en_fSign, -1.0f) << tc.fSign;
    EXPECT_EQ(Position(penTwin), _qvPlaced.v) << tc.fSign;
    EXPECT_EQ(Pending(penTwin), nullptr) << tc.fSign;
  }
  // A time left that is no number, or too long, ends the leg a full leg
  // from now at the latest.
  for (const FLOAT fLeft : {fNaN, 100.0f}) {
    // Makes the next update count as a first one. Otherwise the second pass would find the twin
    // already moving in direction 1 and change nothing.
    penTwin->en_bSynced = FALSE;
    penTwin->en_fNetSign = 1.0f;
    penTwin->en_qvNetPlacement = _qvPlaced;
    penTwin->en_fFTimeLeft = fLeft;
    penTwin->ApplyReceivedState(0);
    Time tm;
    EXPECT_EQ(Pending(penTwin, &tm), _pfStartMoving);
    // Both cases end at the same limit: 100 is cut to the 6 seconds of a leg, and NaN, which no
    // comparison would catch by itself, gives 6 as well.
    EXPECT_EQ(tm, Now() + ectDelay(6.0f));
  }
}

TEST_F(Platform, StoredValuesNoFileHoldsAreRepairedAfterReading) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CPlatformProperties &pp = *new (mdTypeOf<CPlatformProperties>()) CPlatformProperties;
  // The first row has a bad type and NaN, and gets the box, the default time of 3 and a size of 1.
  // The second has only a bad type: its 2.0 is kept, so the values are repaired one by one. The
  // third is valid and stays as it is.
  const struct {
    SLONG slType;
    FLOAT fValue;
    PrimitiveType prtExpected;
    FLOAT fTimeExpected;
    FLOAT fSizeExpected;
  } atc[] = {
    {9, fNaN, PRT_BOX, 3.0f, 1.0f},
    {-1, 2.0f, PRT_BOX, 2.0f, 2.0f},
    {PRT_CONE, 4.0f, PRT_CONE, 4.0f, 4.0f},
  };
  for (const auto &tc : atc) {
    pp.ep_pdPrimitive.pd_prtType = (PrimitiveType)tc.slType;
    pp.ep_pdPrimitive.pd_fSizeY = tc.fValue;
    pp.ep_fTime = tc.fValue;
    pp.ep_vVelocity = Vector3f(tc.fValue, 0, 0);
    pp.mdPostRead();
    EXPECT_EQ(pp.ep_pdPrimitive.pd_prtType, tc.prtExpected) << tc.slType;
    EXPECT_EQ(pp.ep_fTime, tc.fTimeExpected) << tc.slType;
    EXPECT_EQ(pp.ep_pdPrimitive.pd_fSizeY, tc.fSizeExpected) << tc.slType;
    // Asks only for a finite velocity, not for a particular one.
    EXPECT_TRUE(std::isfinite(pp.ep_vVelocity.x)) << tc.slType;
  }
  obDeleteObject(&pp);
  CPlatformEntity *pen = PlacePlatform(_qvPlaced);
  pen->en_fSign = 3.0f;
  pen->en_fFTimeLeft = fNaN;
  pen->mdPostRead();
  // With -1 the next StartMoving, which turns the sign round, sends the platform forward.
  EXPECT_EQ(pen->en_fSign, -1.0f);
  EXPECT_EQ(pen->en_fFTimeLeft, 0.0f);
}

TEST_F(Platform, ADeletedPlatformLeavesAForeignRiderWhereItWas) {
  CPlatformEntity *pen = PlacePlatform(_qvPlaced);
  CPlatformEntity *penOther = PlacePlatform(QuatVect::Identity());
  CPrimitiveRenderable *preRider = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  // The rider belongs to another platform and only hangs on this one's body. That difference of
  // owner separates it from the platform's own renderable, which goes with the platform.
  preRider->as_penOwner = penOther;
  preRider->SetParent(pen->en_hbo.Get());
  preRider->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  preRider->Activate();
  const QuatVect qvRider = preRider->GetAbsolutePlacement();
  // The body at (1, 2, 3) plus the relative (0, 1, 0).
  EXPECT_EQ(qvRider.v, Vector3f(1, 3, 3));
  // Copied before the deletion, since pen may not be read afterwards; the handle can still be
  // asked and then gives null.
  const Handle<CPrimitiveRenderable> hreOwn = pen->en_hre;
  wldFindEntityProperties(pen)->DeleteEntity();
  EXPECT_EQ(hreOwn.Get(), nullptr);
  EXPECT_EQ(preRider->as_pasParent, nullptr);
  // Once detached, the rider's absolute placement has to be the one it had through the body.
  // Keeping the relative one instead would leave it at (0, 1, 0).
  EXPECT_EQ(preRider->GetAbsolutePlacement(), qvRider);
  // The test made the rider, so it deletes it, while the rider's owner still exists.
  preRider->DeleteSubtree();
}
