// The terms on the foe: its direction from the puppet's facing, its
// distance, and what it is and does.
#include "Game/Tests/AI/Behaviors/Terms/TermsSupport.h"
#include "Game/AI/Behaviors/Terms/FoeTerms.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Constants.h"

namespace {

class FoeTerms : public TermsFixture {};

TEST_F(FoeTerms, ADefaultFoeAngleHoldsOnlyExactlyBehindThePuppet) {
  // A new term has both heading limits at -180 and the pitch open from -90 to 90, so a single
  // heading passes.
  CBAVTFoeAngle vt;
  EXPECT_EQ(vt.mdGetName(), CString("Foe angle (-180<H<-180 -90<P<90)"));
  // The puppet looks along negative z. Straight behind could be called 180 or -180, and the term
  // has to settle on -180 for the default to hold. A foe 0.01 to the side at 10 is about 0.06
  // degrees off and already fails, so the limits have no tolerance.
  const struct {
    Vector3f vFoe;
    BOOL bTrue;
  } aCases[] = {
    {Vector3f(0, 0, 10), TRUE},       // behind: wraps to -180
    {Vector3f(0, 3, 10), TRUE},       // behind and above
    {Vector3f(0.01f, 0, 10), FALSE},  // a little to the side
    {Vector3f(-0.01f, 0, 10), FALSE},
    {Vector3f(0, 0, -10), FALSE},     // in front
    {Vector3f(10, 0, 0), FALSE},
  };
  for (const auto &c : aCases) {
    GiveFoeAt(c.vFoe);
    EXPECT_EQ(IsTrue(vt), c.bTrue) << c.vFoe.x << " " << c.vFoe.y << " " << c.vFoe.z;
  }
}

TEST_F(FoeTerms, TheFoeAngleIsRelativeToThePuppetsHeadingAndPitchAndNeedsAFoe) {
  CBAVTFoeAngle vt;
  vt.fa_fHeadingMin = 80.0f;
  vt.fa_fHeadingMax = 100.0f;
  vt.fa_fPitchMin = -10.0f;
  vt.fa_fPitchMax = 10.0f;
  EXPECT_FALSE(IsTrue(vt));  // no foe
  GiveFoeAt(Vector3f(-10, 0, 0));  // to the left: heading +90
  EXPECT_TRUE(IsTrue(vt));
  // Turned left by 90 degrees the puppet faces the foe.
  tf_pen->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(MTH_PI / 2, 0, 0)), Vector3f(0, 0, 0)));
  // The foe has not moved; its heading relative to the puppet went from 90 to 0, which leaves 80
  // to 100 and falls within -5 to 5.
  EXPECT_FALSE(IsTrue(vt));
  vt.fa_fHeadingMin = -5.0f;
  vt.fa_fHeadingMax = 5.0f;
  EXPECT_TRUE(IsTrue(vt));
  // Looking up by 45 degrees it sees the foe 45 degrees below.
  tf_pen->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(MTH_PI / 2, MTH_PI / 4, 0)), Vector3f(0, 0, 0)));
  // The relative pitch is now -45, outside -10 to 10. The limits set next leave one degree on
  // either side for rounding in the rotation.
  EXPECT_FALSE(IsTrue(vt));
  vt.fa_fPitchMin = -46.0f;
  vt.fa_fPitchMax = -44.0f;
  EXPECT_TRUE(IsTrue(vt));
}

TEST_F(FoeTerms, AFoeStraightAboveHasTheDirectionHeadingZero) {
  CBAVTFoeAngle vt;
  // Equal limits let only a heading of exactly 0 pass, so a computed heading of 90 cannot slip
  // through.
  vt.fa_fHeadingMin = 0.0f;
  vt.fa_fHeadingMax = 0.0f;
  vt.fa_fPitchMin = 80.0f;
  vt.fa_fPitchMax = 90.0f;
  // Off to the left by 1 m: within 0.99999 of straight up the heading is 0.
  GiveFoeAt(Vector3f(-1, 1000, 0));
  // The upward part of the direction is 1000 / sqrt(1000001), about 0.9999995, which is above
  // 0.99999.
  EXPECT_TRUE(IsTrue(vt));
  // Here it is 10 / sqrt(101), about 0.995, so the heading stays at 90. The pitch of about 84
  // degrees is within its limits, so the heading alone makes the term false.
  GiveFoeAt(Vector3f(-1, 10, 0));
  EXPECT_FALSE(IsTrue(vt));
  vt.fa_fPitchMin = -90.0f;
  vt.fa_fPitchMax = -80.0f;
  GiveFoeAt(Vector3f(-1, -1000, 0));
  EXPECT_TRUE(IsTrue(vt));
}

TEST_F(FoeTerms, TheFoeDistanceTestsCloserThanWhenPositiveElseGreaterThan) {
  // A positive closer-than value decides alone: with {5, 1} a distance of 0 holds although it is
  // not greater than 1. At 0 or below the greater-than value is used, and a negative one switches
  // that off too, which is why the defaults fail even at 1000. Both comparisons are strict.
  const struct {
    FLOAT fCloser, fGreater, fDistance;
    BOOL bTrue;
  } aCases[] = {
    {-1, -1, 0, FALSE}, {-1, -1, 3, FALSE}, {-1, -1, 1000, FALSE},  // the defaults: never
    {0, 5, 4, FALSE},   {0, 5, 5, FALSE},   {0, 5, 6, TRUE},
    {5, 1, 4, TRUE},    {5, 1, 5, FALSE},   {5, 1, 0, TRUE},        // closer-than wins
    {-1, 0, 0.5f, TRUE}, {-1, 0, 0, FALSE},
  };
  // The distance is split 0.6 and 0.8 over two axes, which keeps its length: 5 becomes (0, 3, 4).
  // A term that ignored height would measure 4 and fail the rows at the limit.
  for (const auto &c : aCases) {
    CBAVTFoeDistance vt;
    vt.fd_fCloserThan = c.fCloser;
    vt.fd_fGreaterThan = c.fGreater;
    // All three axes count.
    GiveFoeAt(Vector3f(0, c.fDistance * 0.6f, c.fDistance * 0.8f));
    EXPECT_EQ(IsTrue(vt), c.bTrue) << c.fCloser << " " << c.fGreater << " " << c.fDistance;
  }
  CBAVTFoeDistance vt;
  vt.fd_fGreaterThan = 5.0f;
  vt.fd_fCloserThan = 0.0f;
  // The name prints greater-than on the left and closer-than on the right as they stand, even when
  // closer-than is not in use.
  EXPECT_EQ(vt.mdGetName(), CString("Foe distance (5<distance<0)"));
  tf_pfm->en_henFoe = nullptr;
  EXPECT_FALSE(IsTrue(vt));
}

TEST_F(FoeTerms, PresenceCandidatesPlayersKnockOutsAndMeleeHitsOfTheFoe) {
  CPuppetEntity *penPlain = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  CPlayerBrainEntity *pbrPlayer = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  CBAVTHasFoe vtHasFoe;
  CBAVTHasFoeCandidate vtCandidate;
  CBAVTFoeIsPlayer vtPlayer;
  CBAVTKnockOut vtKnockOut;
  CBAVTMeleeSuccess vtMelee;
  // penFoe is what the foe manager points to, and penFoePuppet is the puppet given to tf_pbrFoe.
  // In the first row that puppet is knocked out while the manager has no foe, so terms that
  // bypassed the manager would wrongly hold.
  const struct {
    const char *strCase;
    CEntity *penFoe;
    CPuppetEntity *penFoePuppet;
    PuppetState ps;
    BOOL bMelee, bCandidates;
    BOOL bHasFoe, bCandidate, bPlayer, bKnockOut, bMeleeTerm;
  } aCases[] = {
    {"no foe", nullptr, tf_penFoe, LPS_KNOCK_OUT, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
    {"candidates only", nullptr, tf_penFoe, PS_DEFAULT, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE},
    {"standing foe", tf_pbrFoe, tf_penFoe, PS_DEFAULT, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE},
    {"knocked out", tf_pbrFoe, tf_penFoe, LPS_KNOCK_OUT, FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE},
    {"lethal knock-out", tf_pbrFoe, tf_penFoe, LPS_LETHAL_KNOCK_OUT, TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, TRUE},
    {"melee hit", tf_pbrFoe, tf_penFoe, PS_MELEE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, TRUE},
    // A puppet that is not legged is never knocked out or hitting.
    {"not legged", tf_pbrFoe, penPlain, LPS_KNOCK_OUT, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE},
    {"player", pbrPlayer, nullptr, PS_DEFAULT, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    tf_pfm->en_henFoe = c.penFoe;
    tf_pfm->en_bHasFoeCandidates = c.bCandidates;
    tf_pbrFoe->en_henPuppet = c.penFoePuppet;
    // The player row has no puppet to prepare.
    if (c.penFoePuppet != nullptr) {
      c.penFoePuppet->en_psState = c.ps;
      c.penFoePuppet->en_bMeleeHitFoe = c.bMelee;
    }
    EXPECT_EQ(IsTrue(vtHasFoe), c.bHasFoe) << c.strCase;
    EXPECT_EQ(IsTrue(vtCandidate), c.bCandidate) << c.strCase;
    EXPECT_EQ(IsTrue(vtPlayer), c.bPlayer) << c.strCase;
    EXPECT_EQ(IsTrue(vtKnockOut), c.bKnockOut) << c.strCase;
    EXPECT_EQ(IsTrue(vtMelee), c.bMeleeTerm) << c.strCase;
  }
  // Without a foe manager there is nothing to ask.
  tf_pfm->en_henFoe = tf_pbrFoe;
  // Foe and candidates are both present again, so the two false answers below can only come from
  // the missing manager.
  tf_pfm->en_bHasFoeCandidates = TRUE;
  tf_pbr->en_henFoeManager = nullptr;
  EXPECT_FALSE(IsTrue(vtHasFoe));
  EXPECT_FALSE(IsTrue(vtCandidate));
  // The last row left tf_pbrFoe without its puppet; the link is restored before the test ends.
  tf_pbrFoe->en_henPuppet = tf_penFoe;
  // The manager's foe was moved back to tf_pbrFoe above, so it no longer points to the player
  // brain being deleted.
  obDeleteObject(pbrPlayer);
  obDeleteObject(penPlain);
}

}  // namespace
