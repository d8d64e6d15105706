// The moving brush's reactions: a bounce backing it up, touch and block
// damage, health, the bull, stone debris, linked markers with more
// restrictive spawn flags, teleports to stop markers, and a client
// following the server's path time.

#include "Game/Tests/WorldObjects/MovingBrushes/MovingBrushTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushStones.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <cstring>
#include <set>

namespace {

// Fixture for the tests that drive a realized brush directly through its contact, damage, event
// and network calls. LoopBrush supplies the usual brush; ContactWith and DamageOf build the
// arguments that OnTouch, OnBlocked and ReceiveDamage take.
class MovingBrushEntity : public MovingBrushFixture {
protected:
  CPrimitiveHull *mbe_phu = nullptr;  // stands for the other side of contacts

  void TearDown(void) override {
    // Only a test that made a contact has a hull. It was created here with new, so it is deleted
    // here, before the base fixture takes its own set-up down.
    if (mbe_phu != nullptr) mbe_phu->DeleteSubtree();
    MovingBrushFixture::TearDown();
  }
  // A brush on a two-marker loop 10 m long each way, 2 s per leg.
  CVQ1MovingBrushEntity *LoopBrush(void (*pfSetUp)(CVQ1MovingBrushProperties *) = nullptr) {
    // pfSetUp runs after the speed is set and before Realize, so it can override the 2 s and the
    // path is laid out from its values. It is a plain function pointer, so only lambdas without
    // captures fit. ep_fSpeed is the time of a leg, not a velocity: 2.0 takes 2 s for the 10 m,
    // and the loop lasts 4 s.
    auto *pmp1 = Marker(Vector3f(0, 0, 0));
    auto *pmp2 = Marker(Vector3f(10, 0, 0));
    Link({pmp1, pmp2, pmp1});
    CVQ1MovingBrushProperties *pbp = Brush(pmp1);
    pbp->ep_fSpeed = 2.0f;
    if (pfSetUp != nullptr) pfSetUp(pbp);
    return Realize(pbp);
  }
  SContactNotification ContactWith(CEntity *penOther, const Vector3f &vPoint) {
    // One hull serves every contact of a test. Each call gives it a new owner, which also changes
    // the owner seen through notifications returned earlier, so a contact has to be used before
    // the next one is made.
    if (mbe_phu == nullptr) {
      mbe_phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      mbe_phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
    }
    // A null owner is allowed: the bounce test blocks the brush with a contact that belongs to no
    // entity.
    mbe_phu->as_penOwner = penOther;
    SContactNotification cn;
    cn.cn_phuOther = mbe_phu;
    cn.cn_vPoint = vPoint;
    cn.cn_vNormal = Vector3f(1, 0, 0);
    return cn;
  }
  static CDamage DamageOf(EDamageType eType, SLONG slAmount, CEntity *penInflictor = nullptr) {
    CDamage dmg;
    dmg.dmg_eType = eType;
    dmg.dmg_slAmount = slAmount;
    dmg.dmg_henInflictor = penInflictor;
    return dmg;
  }
};

// Copies the bits instead of casting the pointer, which would break the aliasing rules of C++.
FLOAT FloatOfBits(ULONG ul) {
  FLOAT f;
  memcpy(&f, &ul, sizeof(f));
  return f;
}

}  // namespace

TEST_F(MovingBrushEntity, ABounceBacksTheBrushUpForAHundredAndOneMilliseconds) {
  // The bounce depends on the block action, so it is set in the properties before the brush is
  // realized.
  CVQ1MovingBrushEntity *pen = LoopBrush([](CVQ1MovingBrushProperties *pbp) { pbp->ep_ebaAction = BA_BOUNCE; });
  ASSERT_NE(pen, nullptr);
  pen->StartMoving();
  StepSeconds(0.5f);
  // The later path times are compared with this value, so the test does not depend on where
  // exactly the brush stands after half a second.
  const FLOAT fBefore = pen->en_fCurrentPathDuration;
  // The blocker ahead of the brush, which travels along +x.
  pen->OnBlocked(ContactWith(nullptr, PositionOf(pen) + Vector3f(1, 0, 0)));
  EXPECT_EQ(pen->en_tmBounceEndTime, Now() + timFromSeconds(MBR_BOUNCE_TIME));
  // Two steps of 0.05 s back, then on again.
  const FLOAT afExpected[] = {fBefore - 0.05f, fBefore - 0.1f, fBefore - 0.05f};
  // The world steps by 0.05 s. The steps at 0.05 s and 0.10 s fall before the end of the bounce at
  // 0.101 s and take path time away; the one at 0.15 s lies past it and adds again, which leaves
  // the brush 0.05 s short of where it was blocked.
  for (FLOAT fExpected : afExpected) {
    StepWorld();
    EXPECT_NEAR(pen->en_fCurrentPathDuration, fExpected, 1e-4f);
  }
  EXPECT_EQ(pen->en_tmBounceEndTime, MBR_TIME_NONE);
  // A second block from behind while bouncing cancels the bounce.
  pen->OnBlocked(ContactWith(nullptr, PositionOf(pen) + Vector3f(1, 0, 0)));
  pen->OnBlocked(ContactWith(nullptr, PositionOf(pen) - Vector3f(1, 0, 0)));
  EXPECT_EQ(pen->en_tmBounceEndTime, MBR_TIME_NONE);
}

// The rows separate a hit of 0 from no hit at all. With 0.9 the touch still calls for damage,
// truncated to 0, while the block makes no call; 10.7 deals 10 both ways.
TEST_F(MovingBrushEntity, TouchAndBlockDamageAreTruncatedAndBlockDamageBelowOneDealsNone) {
  CVQ1MovingBrushEntity *pen = LoopBrush();
  ASSERT_NE(pen, nullptr);
  CBrushTestPuppet *penPuppet = NewPuppet();
  const struct {
    FLOAT c_fDamage;
    INDEX c_ctTouch;
    SLONG c_slTouch;
    INDEX c_ctBlock;
    SLONG c_slBlock;
  } acCases[] = {
    {0.0f, 0, -1, 0, -1},
    {0.9f, 1, 0, 0, -1},  // a touch deals 0, a block nothing
    {1.0f, 1, 1, 1, 1},
    {10.7f, 1, 10, 1, 10},
  };
  for (const auto &c : acCases) {
    penPuppet->btp_ctDamage = 0;
    // An amount of -1 is one that no hit here deals, so finding it afterwards shows that the
    // puppet was not damaged.
    penPuppet->btp_slLastAmount = -1;
    pen->en_fTouchDamage = c.c_fDamage;
    pen->OnTouch(ContactWith(penPuppet, Vector3f(0, 0, 0)));
    EXPECT_EQ(penPuppet->btp_ctDamage, c.c_ctTouch) << c.c_fDamage;
    EXPECT_EQ(penPuppet->btp_slLastAmount, c.c_slTouch) << c.c_fDamage;
    // The last type is not reset between rows, so it says something only where a hit has arrived.
    if (c.c_ctTouch > 0) { EXPECT_EQ(penPuppet->btp_eLastType, DMT_CRUSHING); }
    // The same puppet takes both kinds of damage, so the record of the touch is cleared before the
    // block is judged.
    penPuppet->btp_ctDamage = 0;
    penPuppet->btp_slLastAmount = -1;
    pen->en_fBlockDamage = c.c_fDamage;
    pen->OnBlocked(ContactWith(penPuppet, Vector3f(0, 0, 0)));
    EXPECT_EQ(penPuppet->btp_ctDamage, c.c_ctBlock) << c.c_fDamage;
    EXPECT_EQ(penPuppet->btp_slLastAmount, c.c_slBlock) << c.c_fDamage;
  }
}

// Damage breaks the brush once it reaches the health: 9 against 10 does not, 10 does. Only
// piercing, impact and explosion count normally, so a kick of 1000 leaves a brush of health 0
// whole. With c_bByDamager the choice turns round: 1 point of DMT_DAMAGER breaks it and 1000 of
// piercing do not.
TEST_F(MovingBrushEntity, HealthBreaksTheBrushOnlyForTheDamageThatCounts) {
  const struct {
    FLOAT c_fHealth;
    BOOL c_bByDamager;
    EDamageType c_eType;
    SLONG c_slAmount;
    BOOL c_bBreaks;
  } acCases[] = {
    {-1.0f, FALSE, DMT_PIERCING, 1000, FALSE},  // indestructible
    {0.0f, FALSE, DMT_PIERCING, 1, TRUE},
    {0.0f, FALSE, DMT_IMPACT, 1, TRUE},
    {0.0f, FALSE, DMT_EXPLOSION, 1, TRUE},
    {0.0f, FALSE, DMT_KICKING, 1000, FALSE},
    {0.0f, FALSE, DMT_DAMAGER, 1000, FALSE},
    {0.0f, TRUE, DMT_PIERCING, 1000, FALSE},
    {0.0f, TRUE, DMT_DAMAGER, 1, TRUE},
    {10.0f, FALSE, DMT_PIERCING, 9, FALSE},
    {10.0f, FALSE, DMT_PIERCING, 10, TRUE},
  };
  for (const auto &c : acCases) {
    // Each row needs its own brush, because a broken one has lost its body and its visible model.
    // No debris is asked for, so the breaking leaves no stones behind for the following rows.
    CVQ1MovingBrushEntity *pen = LoopBrush([](CVQ1MovingBrushProperties *pbp) { pbp->ep_ctDebrises = 0; });
    ASSERT_NE(pen, nullptr);
    pen->en_fHealth = c.c_fHealth;
    pen->en_bBlowupByDamager = c.c_bByDamager;
    // CanBeDestroyed is not the same as being breakable: at health 0 it answers FALSE, though a
    // single point of the right damage still breaks the brush.
    EXPECT_EQ(pen->CanBeDestroyed(), c.c_fHealth > 0.0f);
    CDamage dmg = DamageOf(c.c_eType, c.c_slAmount);
    pen->ReceiveDamage(dmg);
    EXPECT_EQ(pen->IsDestroyed(), c.c_bBreaks) << c.c_fHealth << " " << c.c_eType;
    EXPECT_EQ(pen->GetModelRenderable()->IsHidden(), c.c_bBreaks);
    EXPECT_EQ(pen->GetBody() == nullptr, c.c_bBreaks);
  }
}

// The puppet's identifier decides here, not the amount of damage. The first attacker deals 100
// against a health of 5 and achieves nothing, as its name differs by one trailing character; the
// bull breaks the brush with 1 point of a type that would not count otherwise.
TEST_F(MovingBrushEntity, ABrushBlownUpByTheBullBreaksOnlyForVazeveziWhoDiesWithIt) {
  CVQ1MovingBrushEntity *pen = LoopBrush([](CVQ1MovingBrushProperties *pbp) {
    pbp->ep_ctDebrises = 0;
    pbp->ep_fHealth = 5.0f;
    pbp->ep_bBlowupByBull = TRUE;
  });
  ASSERT_NE(pen, nullptr);
  CBrushTestPuppet *penOther = NewPuppet();
  penOther->en_idPuppet = IDENT("Vazezevi_");
  CDamage dmgOther = DamageOf(DMT_PIERCING, 100, penOther);
  pen->ReceiveDamage(dmgOther);
  EXPECT_FALSE(pen->IsDestroyed());
  EXPECT_EQ(penOther->btp_ctDamage, 0);

  CBrushTestPuppet *penBull = NewPuppet();
  penBull->en_idPuppet = IDENT("Vazezevi");
  // Any damage of the bull counts, a kick too.
  CDamage dmgBull = DamageOf(DMT_KICKING, 1, penBull);
  dmgBull.dmg_vDirection = Vector3f(0, 0, -1);
  pen->ReceiveDamage(dmgBull);
  EXPECT_TRUE(pen->IsDestroyed());
  // The hit the bull takes in return equals its health, 1. The test puppet only records hits, so
  // its health still reads 1 afterwards.
  EXPECT_EQ(penBull->GetHealth(), 1);
  EXPECT_EQ(penBull->btp_ctDamage, 1);
  EXPECT_EQ(penBull->btp_slLastAmount, 1);
  EXPECT_EQ(penBull->btp_eLastType, DMT_CRUSHING);
}

TEST_F(MovingBrushEntity, WithoutDestructionEntriesTheBrushBreaksIntoTwelveOfTheFourStones) {
  EXPECT_EQ(Brush(nullptr)->ep_ctDebrises, 12);
  const char *const astrNames[] = {"Stone_01.mdl", "Stone_02.mdl", "Stone_03.mdl", "Stone_04.mdl"};
  for (INDEX i = 0; i < MBR_STONE_MODELS; i++) {
    const char *str = mbr_astrStoneModels[i];
    // Compares the tail of the path only; the folder is checked on its own below.
    EXPECT_STREQ(str + strlen(str) - strlen(astrNames[i]), astrNames[i]);
    EXPECT_NE(strstr(str, "Models/Generic/Debris/Stones/"), nullptr);
  }
  // The stones are drawn from the global random state. A fixed seed makes the draw repeatable, and
  // the saved state is put back right after planning so that other code finds its sequence
  // undisturbed.
  const SRandomState rsSaved = mth_rsRandom;
  mthSetRandomSeed(0x2545F491u, 0x9E3779B9u);
  // A 2 x 1 x 3 box turned a quarter about y, 12 stones of a sixth of the
  // volume... cube factor 2.
  const Box3f box(Vector3f(-1, 0, -1.5f), Vector3f(1, 1, 1.5f));
  // The quarter turn swaps the horizontal extents: the 3 m along z now lie along x, 5 - 1.5 to 5 +
  // 1.5, and the 2 m along x lie along z, -1 to 1.
  const QuatVect qv(Quaternion(0, 0.7071068f, 0, 0.7071068f), Vector3f(5, 0, 0));
  std::vector<SMovingBrushStone> ambs;
  mbrPlanStones(box, qv, 12, 2.0f, 0.0f, ambs);
  mth_rsRandom = rsSaved;
  ASSERT_EQ(ambs.size(), 12u);
  // The box holds 6 cubic metres, 0.5 for each stone; 0.5 to the power 0.333 is about 0.794, and
  // the factor 2 makes it about 1.588. The exponent has to be 0.333 and not an exact third, as the
  // difference would exceed the tolerance of EXPECT_FLOAT_EQ.
  const FLOAT fSize = std::pow(6.0f / 12.0f, 0.333f) * 2.0f;
  std::set<INDEX> siModels;
  for (const SMovingBrushStone &mbs : ambs) {
    EXPECT_GE(mbs.mbs_iModel, 0);
    EXPECT_LT(mbs.mbs_iModel, MBR_STONE_MODELS);
    siModels.insert(mbs.mbs_iModel);
    EXPECT_FLOAT_EQ(mbs.mbs_fStretch, 0.5f * fSize);
    // Within the inner 80 % of the turned box (x 3.5..6.5, z -1..1).
    EXPECT_GE(mbs.mbs_vPosition.x, 3.5f + 0.1f * 3.0f - 1e-4f);
    // A tenth of the extent is kept free on each side: x runs from 3.8 to 6.2.
    EXPECT_LE(mbs.mbs_vPosition.x, 6.5f - 0.1f * 3.0f + 1e-4f);
    EXPECT_GE(mbs.mbs_vPosition.z, -1.0f + 0.1f * 2.0f - 1e-4f);
    EXPECT_LE(mbs.mbs_vPosition.y, 0.9f + 1e-4f);
    // Thrown up and forward around (1, 2, 3).
    EXPECT_NEAR(mbs.mbs_vLaunchVelocity.y, 2.0f, fSize + 1e-4f);
    // The launch velocity strays from its middle by no more than the stone size, so z lies within
    // about 1.41 to 4.59.
    EXPECT_NEAR(mbs.mbs_vLaunchVelocity.z, 3.0f, fSize + 1e-4f);
    EXPECT_LE(std::fabs(mbs.mbs_vLaunchRotationEul.x), MTH_PI);
  }
  EXPECT_GT(siModels.size(), 1u);
  // The vector still holds the twelve stones, so this also shows that planning none empties it.
  mbrPlanStones(box, qv, 0, 1.0f, 0.0f, ambs);
  EXPECT_TRUE(ambs.empty());
}

TEST_F(MovingBrushEntity, AMarkerWithMoreRestrictiveSpawnFlagsLeavesTheBrushWithoutAPath) {
  auto *pmp1 = Marker(Vector3f(0, 0, 0));
  auto *pmp2 = Marker(Vector3f(10, 0, 0));
  Link({pmp1, pmp2, pmp1});
  // The brush has bits 0x1 and 0x2, this marker only 0x1, so the marker lacks a flag that the
  // brush carries. It is the second in the chain: one such marker anywhere along it costs the
  // brush its whole path, its first target included.
  pmp2->ep_ulSpawnFlags = 0x1;
  CVQ1MovingBrushProperties *pbp = Brush(pmp1);
  pbp->ep_ulSpawnFlags = 0x3;
  // Has to exist before Realize, which is where the warning is written.
  CLogLines ll(LL_ALL);
  CVQ1MovingBrushEntity *pen = Realize(pbp);
  ASSERT_NE(pen, nullptr);
  const CString strExpected = CString::PrintF(
    "VQ1 moving brush (id = %1) will not work correctly because linked marker (id = %2) has more restrictive spawn "
    "flags!\n",
    pen->en_ulEntityID, pmp2->ep_ulEntityID);
  EXPECT_TRUE(ll.Has(strExpected.ConstData())) << ::testing::PrintToString(ll.Lines());
  EXPECT_EQ(pen->en_penTarget.Get(), nullptr);
  EXPECT_FLOAT_EQ(pen->en_fTotalPathDuration, 0.0f);
  EXPECT_FALSE(pen->en_bValidMarker);
  pen->HandleEvent(EStart());
  pen->StartMoving();
  StepSeconds(1.0f);
  EXPECT_NEAR(Length(PositionOf(pen)), 0.0f, 1e-5f);
}

TEST_F(MovingBrushEntity, ATeleportGoesToTheNextStopMarkerWithinFiftySegments) {
  // The markers stand 1 m and 1 s apart, so the path time and the x position of a marker both
  // equal its index.
  for (INDEX ctMarkers : {60, 5}) {
    std::vector<CVQ1MovingBrushMarkerProperties *> apmp;
    for (INDEX i = 0; i < ctMarkers; i++) apmp.push_back(Marker(Vector3f((FLOAT)i, 0, 0)));
    std::vector<CVQ1MovingBrushMarkerProperties *> apmpLoop = apmp;
    apmpLoop.push_back(apmp[0]);
    Link(apmpLoop);
    // Without one in 50 segments of the long loop; the short one stops at
    // its fourth marker.
    if (ctMarkers == 5) apmp[3]->ep_bStopMoving = TRUE;
    CVQ1MovingBrushEntity *pen = Realize(Brush(apmp[0]));
    ASSERT_NE(pen, nullptr);
    const UBYTE ubCounter = pen->en_ubTeleportMovingBrushCounter;
    pen->HandleEvent(ETeleportMovingBrush());
    if (ctMarkers == 60) {
      EXPECT_EQ(pen->en_ubTeleportMovingBrushCounter, ubCounter);
      EXPECT_FLOAT_EQ(pen->en_fCurrentPathDuration, 0.0f);
      EXPECT_NEAR(PositionOf(pen).x, 0.0f, 1e-5f);
    } else {
      // The counter is 8 bits wide; the cast lets the expected value wrap from 255 to 0 as it
      // does.
      EXPECT_EQ(pen->en_ubTeleportMovingBrushCounter, (UBYTE)(ubCounter + 1));
      EXPECT_FLOAT_EQ(pen->en_fCurrentPathDuration, 3.0f);
      EXPECT_NEAR(PositionOf(pen).x, 3.0f, 1e-5f);
      EXPECT_FALSE(pen->en_bMoving);
    }
  }
}

// The path time travels as the raw bits of a float. The client decodes it, keeps the difference to
// its own time as the predicted error, and CorrectClientPathTime then decides: 4.99 against 5.0 is
// left alone, while a whole second either way is replaced by 5.0.
TEST_F(MovingBrushEntity, AClientKeepsASmallPathTimeErrorAndSnapsALargeOne) {
  CVQ1MovingBrushEntity *penServer = LoopBrush([](CVQ1MovingBrushProperties *pbp) { pbp->ep_fSpeed = 10.0f; });
  ASSERT_NE(penServer, nullptr);
  penServer->StartMoving();
  penServer->en_fCurrentPathDuration = 5.0f;
  penServer->PrepareNetSync();
  ULONG ulExpected;
  const FLOAT fFive = 5.0f;
  memcpy(&ulExpected, &fFive, sizeof(ulExpected));
  EXPECT_EQ(penServer->en_ulNetCurrentPathDuration, ulExpected);

  const struct {
    FLOAT c_fClient;
    BOOL c_bSnaps;
  } acCases[] = {{4.99f, FALSE}, {5.0f, FALSE}, {4.0f, TRUE}, {6.0f, TRUE}};
  for (const auto &c : acCases) {
    // Realized without a target and before the client state is set; the path it needs is copied
    // from the server's brush by hand.
    CVQ1MovingBrushEntity *penClient =
      Realize(Brush(nullptr));
    ASSERT_NE(penClient, nullptr);
    // The twin runs the server's path.
    penClient->en_penTarget = penServer->en_penTarget;
    penClient->en_fSpeed = penServer->en_fSpeed;
    penClient->en_fPathDurationToLoopTarget = penServer->en_fPathDurationToLoopTarget;
    penClient->en_fTotalPathDuration = penServer->en_fTotalPathDuration;
    penClient->en_bValidMarker = TRUE;
    SNetworkState nsClient;
    nsClient.ns_bInterface = TRUE;
    nsClient.ns_bConnectedClient = TRUE;
    netSetState(nsClient);
    penClient->StartMoving();
    // Made equal after StartMoving, so that the update brings no change of this counter and the
    // row turns on the path time alone.
    penClient->en_ubMovementStateChangeCounter = penServer->en_ubMovementStateChangeCounter;
    penClient->en_fCurrentPathDuration = c.c_fClient;
    ASSERT_TRUE(netCopyUpdateMembers(penServer, penClient));
    penClient->ApplyReceivedState(0);
    EXPECT_FLOAT_EQ(penClient->en_fNetCurrentPathDuration, 5.0f);
    EXPECT_NEAR(penClient->en_fPredictedPathDurationError, c.c_fClient - 5.0f, 1e-5f);
    EXPECT_EQ(penClient->CorrectClientPathTime(), c.c_bSnaps) << c.c_fClient;
    EXPECT_FLOAT_EQ(penClient->en_fCurrentPathDuration, c.c_bSnaps ? 5.0f : c.c_fClient) << c.c_fClient;
    // A path time that is no number says nothing.
    penClient->en_ulNetCurrentPathDuration = 0x7FC00000UL;
    ASSERT_FALSE(std::isfinite(FloatOfBits(penClient->en_ulNetCurrentPathDuration)));
    penClient->ApplyReceivedState(0);
    EXPECT_FLOAT_EQ(penClient->en_fNetCurrentPathDuration, 5.0f);
    // The network state is global. Without this reset the next row's brush would be realized as a
    // client's, and so would brushes of later tests.
    netSetState(SNetworkState());
  }
}

TEST_F(MovingBrushEntity, ATouchSendsTheTouchEventAndStartsTheBrushWhoseMarkerSendsItsEventOnArrival) {
  CBrushTestReceiver *penTouchTarget = NewReceiver();
  CBrushTestReceiver *penMarkerTarget = NewReceiver();
  CBrushTestReceiver *penToucher = NewReceiver();
  auto *pmp1 = Marker(Vector3f(0, 0, 0));
  auto *pmp2 = Marker(Vector3f(2, 0, 0));
  Link({pmp1, pmp2, pmp1});
  pmp2->ep_eetMarkerEvent = EET_TRIGGER;
  CVQ1MovingBrushProperties *pbp = Brush(pmp1);
  pbp->ep_bMoveOnTouch = TRUE;
  pbp->ep_bPlayersOnly = FALSE;
  pbp->ep_eetTouchEvent = EET_START;
  CVQ1MovingBrushEntity *pen = Realize(pbp);
  ASSERT_NE(pen, nullptr);
  // The receivers are entities without properties to link to, so they are set as targets on the
  // realized entities.
  pen->en_henTouchEvent = penTouchTarget;
  EntityOf(pmp2)->en_henMarkerEvent = penMarkerTarget;
  // A character that is not alive is no activator.
  CBrushTestPuppet *penDead = NewPuppet();
  penDead->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  ASSERT_FALSE(penDead->IsAlive());
  pen->OnTouch(ContactWith(penDead, Vector3f(0, 0, 0)));
  EXPECT_EQ(penTouchTarget->btr_ctEvents, 0);
  EXPECT_FALSE(pen->en_bMoving);

  // The toucher is no character at all, which is enough because ep_bPlayersOnly is off.
  pen->OnTouch(ContactWith(penToucher, Vector3f(0, 0, 0)));
  EXPECT_EQ(penTouchTarget->btr_ctEvents, 1);
  EXPECT_EQ(penTouchTarget->btr_iLastEvent, EEID_START);
  EXPECT_TRUE(pen->en_bMoving);
  EXPECT_EQ(pen->en_ubMovementStateChangeCounter, 1);
  // The leg to the second marker takes 1 s, so nothing has arrived at 0.9 s and the event has been
  // sent by 1.1 s.
  StepSeconds(0.9f);
  EXPECT_EQ(penMarkerTarget->btr_ctEvents, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(penMarkerTarget->btr_ctEvents, 1);
  EXPECT_EQ(penMarkerTarget->btr_iLastEvent, EEID_TRIGGER);
  // Stopped by an event, started again by one.
  pen->HandleEvent(EStop());
  EXPECT_FALSE(pen->en_bMoving);
  // Stopping a brush that already stands is no change of movement: the counter goes from 1 to 2
  // for the first stop and stays there.
  pen->HandleEvent(EStop());
  EXPECT_EQ(pen->en_ubMovementStateChangeCounter, 2);
  pen->HandleEvent(ETrigger());
  EXPECT_TRUE(pen->en_bMoving);
}
