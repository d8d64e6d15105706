// A ride's seats: found by index and name, placed at their attachments, and
// chosen by where a viewer looks; a ride offers to be entered while upright.
#include "Game/Tests/Puppet/Rides/RideTestSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

class Seats : public RideFixture {};

constexpr FLOAT PI = MTH_PI;

TEST_F(Seats, AreFoundByIndexAndNameAndAnUnknownNameIsAnError) {
  // The parameters go to the file and back before the ride is made, so every check of a seat below
  // also checks what the file kept.
  CPuppetEntity *penRide =
    NewRide(WriteRideParams(NewRideParams({{"Driver", Vector3f(0, 1, 0)}, {"Gunner", Vector3f(0, 2, 1)}})));
  penRide->en_idPuppet = IDENT("Buggy");
  EXPECT_TRUE(penRide->HasSeats());
  EXPECT_EQ(penRide->GetSeatCount(), 2);
  const struct {
    INDEX iSeat;
    const char *strName;
  } aSeats[] = {{0, "Driver"}, {1, "Gunner"}};
  for (const auto &s : aSeats) {
    ASSERT_NE(penRide->GetSeat(s.iSeat), nullptr);
    EXPECT_EQ(penRide->GetSeat(s.iSeat)->psd_idSeatName, IDENT(s.strName));
    EXPECT_EQ(penRide->FindSeatIndex(IDENT(s.strName)), s.iSeat);
    // The pointers are compared, so both look-ups must give the same record and not two equal
    // ones.
    EXPECT_EQ(penRide->GetSeatData(IDENT(s.strName)), penRide->GetSeat(s.iSeat));
    EXPECT_EQ(penRide->GetSeatAttachment(IDENT(s.strName)), IDENT((std::string(s.strName) + "Attachment").c_str()));
    // Names follow the seat: "Driver" has the attachment "DriverAttachment" and its way 0 the
    // attachment "DriverDoor".
    EXPECT_EQ(penRide->GetWayToSeatAttachment(IDENT(s.strName), 0), IDENT((std::string(s.strName) + "Door").c_str()));
  }
  // The ways and everything else of a seat came back from the file.
  const CPuppetSeatData *psd = penRide->GetSeat(1);
  // The types are checked at each level, as nested records read from a file must come back as
  // their own classes and not only with the right values.
  EXPECT_EQ(psd->mdGetDataType(), mdTypeOf<CPuppetSeatData>());
  EXPECT_EQ(psd->psd_idRiderAnimRideNotMoving, IDENT("Sit"));
  EXPECT_EQ(psd->psd_idRidePartToAttachTo, IDENT("Root"));
  ASSERT_EQ(psd->psd_csoWaysToSeat.Count(), 1);
  ASSERT_EQ(psd->psd_csoWaysToSeat[0].wts_csoEnteringAnimSequence.Count(), 1);
  EXPECT_EQ(psd->psd_csoWaysToSeat[0].mdGetDataType(), mdTypeOf<CWayToSeat>());
  EXPECT_EQ(psd->psd_csoWaysToSeat[0].wts_csoEnteringAnimSequence[0].mdGetDataType(), mdTypeOf<CRideAndRiderAnim>());
  EXPECT_EQ(psd->psd_csoWaysToSeat[0].wts_csoEnteringAnimSequence[0].rra_idRiderAnim, IDENT("ClimbIn"));
  // One below the first index, one past the last, and far beyond: each gives null.
  for (const INDEX iSeat : {-1, 2, 100}) EXPECT_EQ(penRide->GetSeat(iSeat), nullptr) << iSeat;
  // An unknown name gives -1 or an empty name, and so does a way outside the seat's single way 0.
  EXPECT_EQ(penRide->FindSeatIndex(IDENT("Roof")), -1);
  EXPECT_EQ(penRide->GetSeatAttachment(IDENT("Roof")), IDENT());
  EXPECT_EQ(penRide->GetWayToSeatAttachment(IDENT("Driver"), 1), IDENT());
  EXPECT_EQ(penRide->GetWayToSeatAttachment(IDENT("Driver"), -1), IDENT());
  // The log is opened only here, so the message must come from GetSeatData, the look-up for which
  // an unknown name is an error.
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(penRide->GetSeatData(IDENT("Roof")), nullptr);
  EXPECT_TRUE(ll.Has("Can't find data for seat 'Roof' in ride 'Buggy'\n")) << ::testing::PrintToString(ll.Lines());

  CPuppetEntity *penPlain = NewRider();
  EXPECT_FALSE(penPlain->HasSeats());
  EXPECT_EQ(penPlain->GetSeatCount(), 0);
  // Having no parameters at all must read the same as having no seats.
  penPlain->en_pppPuppetParams = nullptr;
  EXPECT_EQ(penPlain->GetSeatCount(), 0);
  EXPECT_EQ(penPlain->GetSeat(0), nullptr);
}

TEST_F(Seats, SitAtTheirAttachmentsAndRidersClimbInUpright) {
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(1, 1, 0)}}), Vector3f(0, 0, 0));
  // The ride turned a quarter about the vertical and tipped on its side.
  const Quaternion qRide = mthAnglesToQuaternion(Vector3f(PI / 2, 0, 0.5f));
  penRide->SetPlacement(QuatVect(qRide, Vector3f(10, 0, 0)));
  // The door is added to the finished model by hand, with a heading and a pitch of its own, so
  // that its angles differ from the ride's.
  CModelConfigChild *pmccDoor =
    penRide->GetModelRenderable()->GetModelConfiguration()->mc_pmcchChildrenHolder->AddChild(IDENT("DriverDoor"));
  pmccDoor->mcc_qvTargetOffset = QuatVect(mthAnglesToQuaternion(Vector3f(0.3f, 0.2f, 0)), Vector3f(0, 0, 2));
  const Matrix34f mSeat = penRide->GetSeatMatrix(IDENT("Driver"));
  // The seat's place is given relative to the ride, so the ride's rotation and then its position
  // are applied to it.
  const Vector3f vExpected = QuatVect(qRide, Vector3f(10, 0, 0)).ToMatrix() * Vector3f(1, 1, 0);
  EXPECT_NEAR(Length(mSeat.Translation() - vExpected), 0.0f, 1e-4f);
  const Matrix33f mRot = mSeat.Rotation();
  // The rotation must be free of scale and shear: each column has length 1, and the pairs 0-1, 1-2
  // and 2-0 are at right angles.
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_NEAR(Length(mRot.Column(i)), 1.0f, 1e-5f) << i;
    EXPECT_NEAR(Dot(mRot.Column(i), mRot.Column((i + 1) % 3)), 0.0f, 1e-5f) << i;
  }
  // The way's door takes the ride's heading and its own, keeps the pitch
  // and drops the banking.
  const QuatVect qvDoor = penRide->GetWayToSeatPlacement(IDENT("Driver"), 0);
  const Vector3f vDoorAngles = mthQuaternionToAngles(qvDoor.q);
  // The ride's rotation times the door's is the full result; heading and pitch are compared with
  // it, banking with zero.
  const Vector3f vFullAngles = mthQuaternionToAngles(qRide * pmccDoor->mcc_qvTargetOffset.q);
  EXPECT_NEAR(vDoorAngles.z, 0.0f, 1e-4f);
  EXPECT_NEAR(vDoorAngles.x, vFullAngles.x, 1e-4f);
  EXPECT_NEAR(vDoorAngles.y, vFullAngles.y, 1e-4f);
  // Without the attachment the ride's own placement stands in.
  const Matrix34f mNone = penRide->GetSeatMatrix(IDENT("Roof"));
  EXPECT_NEAR(Length(mNone.Translation() - Vector3f(10, 0, 0)), 0.0f, 1e-4f);
}

// The viewer stands at the origin looking down -z; the allowed distance is
// 10.
TEST_F(Seats, TheSeatToUseIsNearAndInTheMiddleOfTheView) {
  plf_ggp.ggp_fAllowedPlayerDistanceFromSeat = 10.0f;
  const FLOAT fSin30 = 0.5f, fCos30 = std::sqrt(3.0f) / 2.0f;
  const QuatVect qvViewer(Quaternion::Identity(), Vector3f(0, 0, 0));
  const struct {
    // The ride stands at the origin, so the seat's place on it is also its place in the world.
    Vector3f vSeat;
    ULONG ulFlags;
    BOOL bUsable;
    // The score adds nearness, 1 minus distance over allowed distance, to how central the seat is:
    // 1 straight ahead, 0 at the cone's edge. The cone's angle shrinks from 80 degrees by 60 times
    // the distance ratio. At half way that is 50 degrees, and a seat 30 degrees off gets 0.5 +
    // (0.866 - 0.643) / (1 - 0.643), about 1.125. Straight ahead at distance 2 it is 0.8 + 1 =
    // 1.8.
    FLOAT fScore;
  } acases[] = {
    // At the allowed distance straight ahead: ratio 1, the cone 20 degrees.
    {Vector3f(0, 0, -10), 0, TRUE, 1.0f},
    // Half way, 30 degrees off: inside the 50-degree cone there.
    {Vector3f(5 * fSin30, 0, -5 * fCos30), 0, TRUE,
     0.5f + (fCos30 - std::cos(1.3962635f - 0.5f * 1.0471976f)) / (1 - std::cos(1.3962635f - 0.5f * 1.0471976f))},
    // At the viewer the seat has no direction, so it is in no cone.
    {Vector3f(0, 0, 0), 0, FALSE, 0},
    {Vector3f(0, 0, -10.5f), 0, FALSE, 0},
    {Vector3f(0, 0, 10), 0, FALSE, 0},
    // 30 degrees off at the allowed distance is outside the 20-degree cone.
    {Vector3f(10 * fSin30, 0, -10 * fCos30), 0, FALSE, 0},
    {Vector3f(0, 0, -2), SF_WAY_POINT_SEAT, FALSE, 0},
    {Vector3f(0, 0, -2), SF_PLAYER_CANT_SEAT, FALSE, 0},
    {Vector3f(0, 0, -2), SF_PUPPETS_CANT_SEAT, TRUE, 1.8f},
  };
  for (const auto &c : acases) {
    CPuppetEntity *penRide = NewRide(NewRideParams({{"Seat", c.vSeat, c.ulFlags}}));
    Handle<CEntity> henRide;
    IDENT idSeat;
    // The score goes in as the one to beat and comes out as the new best, so it has to start at 0
    // in each case.
    FLOAT fBest = 0.0f;
    const BOOL bUsable = penRide->FindSeatToUse(qvViewer, henRide, idSeat, fBest);
    // The ride is filled in whether or not a seat is usable, so callers must go by the returned
    // value and not by this handle.
    EXPECT_EQ(henRide.Get(), penRide);
    EXPECT_EQ(bUsable, c.bUsable) << c.vSeat.x << " " << c.vSeat.z << " " << c.ulFlags;
    if (c.bUsable) {
      EXPECT_EQ(idSeat, IDENT("Seat"));
      EXPECT_NEAR(fBest, c.fScore, 1e-4f) << c.vSeat.x << " " << c.vSeat.z;
    } else {
      // Without a usable seat the score that was passed in stays untouched.
      EXPECT_EQ(fBest, 0.0f);
    }
    penRide->Delete();
  }
}

TEST_F(Seats, TheBestSeatOfAllRidesWinsAndTakenSeatsAreNotOffered) {
  plf_ggp.ggp_fAllowedPlayerDistanceFromSeat = 10.0f;
  const QuatVect qvViewer(Quaternion::Identity(), Vector3f(0, 0, 0));
  CPuppetEntity *penNear =
    NewRide(NewRideParams({{"Far", Vector3f(0, 0, -10)}, {"Near", Vector3f(0, 0, -3)}}), Vector3f(0, 0, 0));
  CPuppetEntity *penOther = NewRide(NewRideParams({{"Middle", Vector3f(0, 0, -5)}}), Vector3f(0, 0, 0));
  Handle<CEntity> henRide;
  IDENT idSeat;
  FLOAT fBest = 0.0f;
  // "Far" is listed first and scores 0 + 1 = 1.0; "Near" scores 0.7 + 1 = 1.7 and replaces it.
  EXPECT_TRUE(penNear->FindSeatToUse(qvViewer, henRide, idSeat, fBest));
  EXPECT_EQ(idSeat, IDENT("Near"));
  EXPECT_NEAR(fBest, 1.7f, 1e-4f);
  // The same best score: the other ride's seats do not beat it.
  EXPECT_FALSE(penOther->FindSeatToUse(qvViewer, henRide, idSeat, fBest));
  EXPECT_EQ(idSeat, IDENT("Near"));
  // A rider on the near seat leaves the far one.
  CPuppetEntity *penRider = NewRider();
  penRider->MountRide(IDENT("Near"), Handle<CPuppetEntity>(penNear));
  // Reset on purpose: against the old 1.7 the far seat with its 1.0 would lose although it is
  // free.
  fBest = 0.0f;
  EXPECT_TRUE(penNear->FindSeatToUse(qvViewer, henRide, idSeat, fBest));
  EXPECT_EQ(idSeat, IDENT("Far"));
  EXPECT_NEAR(fBest, 1.0f, 1e-4f);
  // Without an allowed distance no seat is usable.
  for (const FLOAT fAllowed : {0.0f, -1.0f}) {
    plf_ggp.ggp_fAllowedPlayerDistanceFromSeat = fAllowed;
    // Starting from -100, even a very poor seat would beat the score. FALSE therefore means that
    // the seat was ruled out, not outscored.
    fBest = -100.0f;
    EXPECT_FALSE(penOther->FindSeatToUse(qvViewer, henRide, idSeat, fBest));
    EXPECT_EQ(henRide.Get(), penOther);
  }
}

TEST_F(Seats, ThePlayersBrainTakesTheSeatTheRideOffers) {
  plf_ggp.ggp_fAllowedPlayerDistanceFromSeat = 10.0f;
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Far", Vector3f(0, 0, -8)}, {"Near", Vector3f(0, 0, -4)}}));
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  SRideSeatRef rsr;
  // The brain's search gives the ride, seat and score in one record; at distance 4 of 10 the near
  // seat scores 0.6 + 1 = 1.6, ahead of 1.2 for the far one.
  EXPECT_TRUE(pbr->GetBestFreeSeat(penRide, QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)), rsr));
  EXPECT_EQ(rsr.rsr_henRide.Get(), penRide);
  EXPECT_EQ(rsr.rsr_idSeat, IDENT("Near"));
  EXPECT_NEAR(rsr.rsr_fScore, 1.6f, 1e-4f);
  // Looking away, nothing is offered.
  SRideSeatRef rsrAway;
  // A heading of PI turns the view to +z, which puts both seats behind the viewer.
  EXPECT_FALSE(pbr->GetBestFreeSeat(penRide, QuatVect(mthAnglesToQuaternion(Vector3f(PI, 0, 0)), Vector3f(0, 0, 0)),
                                    rsrAway));
  EXPECT_EQ(rsrAway.rsr_idSeat, IDENT());
  // The test added this brain to the world itself, so it deletes it and flushes, leaving no player
  // brain behind.
  pbr->Delete();
  FlushDeleted();
}

TEST_F(Seats, ARideOffersToBeEnteredWhileUprightAndToBeFixedWhenTipped) {
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}}));
  plf_ggp.ggp_fWheeledVehicleFallOutPitch = 60.0f;
  plf_ggp.ggp_fWheeledVehicleFallOutBanking = 45.0f;
  // The expected texts go through the same translation as the game's, so the comparison holds
  // whichever text the key yields.
  const std::string strEnter = strTranslate("RORUObjectActionMessage.UseButtonToEnter=Press {plcmdUse} to enter");
  const std::string strFix = strTranslate("RORUObjectActionMessage.UseButtonToFix=Press {plcmdUse} to fix");
  // The limits are 60 degrees of pitch and 45 of banking. Cases one degree inside and outside test
  // each limit, and a heading of 170 alone must not count as tipped.
  const struct {
    FLOAT fHeading, fPitch, fBanking;
    bool bUpright;
  } acases[] = {
    {0, 0, 0, true}, {170, 0, 0, true}, {0, 59, 0, true}, {0, -59, 0, true}, {0, 0, 44, true},
    {0, 0, -44, true}, {0, 61, 0, false}, {0, 0, 46, false}, {90, 0, -120, false},
  };
  for (const auto &c : acases) {
    penRide->SetPlacement(
      QuatVect(mthAnglesToQuaternion(Vector3f(c.fHeading, c.fPitch, c.fBanking) * (PI / 180.0f)), Vector3f(0, 0, 0)));
    CString strMessage;
    penRide->GetUsageMessage(strMessage);
    EXPECT_EQ(std::string(strMessage.ConstData()), c.bUpright ? strEnter : strFix)
      << c.fHeading << " " << c.fPitch << " " << c.fBanking;
  }
  // Without seats the puppet says what any entity says.
  CPuppetEntity *penPlain = NewRider();
  CString strPlain, strBase;
  penPlain->GetUsageMessage(strPlain);
  // The qualified name skips the puppet's override and asks the base class directly, which gives
  // the text to compare with.
  penPlain->CBaseEntity::GetUsageMessage(strBase);
  EXPECT_EQ(std::string(strPlain.ConstData()), std::string(strBase.ConstData()));
}

}  // namespace
