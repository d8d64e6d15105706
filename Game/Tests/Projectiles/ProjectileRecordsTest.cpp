// What a projectile reads and hands on: parameter and properties records
// through their files and copies, the values a damaged record cannot mean,
// who is credited with a shot, and the replicated placement and velocity.
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
// Makes projectiles in a small test world and checks what becomes of the values they are given. A
// shot comes from NewShot, is changed by hand and goes to Launch, after which the entity's own
// fields are compared. Damaged values such as NaN, infinity or unknown flags are sent through
// mdPostRead, Launch or ApplyNetState to see what replaces them. Repair warnings are remembered
// between calls, so a test that counts them relies on gmForgetValueRepairReports having run first.
constexpr FLOAT PRT_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT PRT_INF = std::numeric_limits<FLOAT>::infinity();
#define PRT_PARAMS_FILE "Temp/Projectiles/Records.ep"

// The parameters are let go before the base fixture closes its world, and resFreeUnusedStock comes
// after both, when this fixture no longer holds them. The memory of reported repairs is cleared at
// both ends, so that no test loses a warning to the one before it.
class ProjectileRecords : public ProjectileWorldFixture {
protected:
  Ptr<CBaseProjectileParams> pr_pbp;
  void SetUp(void) override {
    ProjectileWorldFixture::SetUp();
    gmForgetValueRepairReports();
    pr_pbp = NewProjectileParams(NewProjectileModel({}));
  }
  void TearDown(void) override {
    pr_pbp = nullptr;
    ProjectileWorldFixture::TearDown();
    gmForgetValueRepairReports();
    resFreeUnusedStock();
    if (filFileExists(PRT_PARAMS_FILE)) {
      CExceptionContext ec;
      filDeleteFile_t(ec, PRT_PARAMS_FILE);
    }
  }
};
}  // namespace

TEST_F(ProjectileRecords, ParametersGoThroughTheirFileAndCopiesOwnTheirGraph) {
  Ptr<CBaseProjectileParams> pbp(new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams);
  pbp->bp_fLifeTime = 2.5f;
  pbp->bp_ulFlags = PF_FALLING;
  pbp->bp_dtDirectDamageType = DMT_EXPLOSION;
  pbp->bp_slPiercingPowerMax = 40;
  pbp->bp_vFakeRotationVelocityMax = Vector3f(1, 2, 3);
  pbp->bp_bExtensiveTunnelingCheck = TRUE;
  pbp->ba_pgrTrailPowerOverVelocity = new (mdTypeOf<CValueGraph>()) CValueGraph(0.5f);
  CGraph *pgr = pbp->ba_pgrTrailPowerOverVelocity;
  // The second pointer takes hold before the first lets go on the next line. In the other order
  // the count would reach zero and the record would be destroyed before it was written.
  Ptr<CResource> pres(pbp.Get());
  pbp = nullptr;
  (void)pgr;
  tstWriteResourceFile(PRT_PARAMS_FILE, pres);
  Ptr<CBaseProjectileParams> pbpRead = ObtainProjectileParams(PRT_PARAMS_FILE);
  ASSERT_NE(pbpRead.Get(), nullptr);
  EXPECT_EQ(pbpRead->bp_fLifeTime, 2.5f);
  EXPECT_EQ(pbpRead->bp_ulFlags, (ULONG)PF_FALLING);
  EXPECT_EQ(pbpRead->bp_dtDirectDamageType, DMT_EXPLOSION);
  EXPECT_EQ(pbpRead->bp_slPiercingPowerMax, 40);
  EXPECT_EQ(pbpRead->bp_vFakeRotationVelocityMax, Vector3f(1, 2, 3));
  EXPECT_TRUE(pbpRead->bp_bExtensiveTunnelingCheck);
  // What the file did not change keeps its default.
  EXPECT_EQ(pbpRead->bp_fFlyingSpeed, 30.0f);
  EXPECT_TRUE(pbpRead->bp_bExplodesOnFirstTouch);
  ASSERT_NE(pbpRead->ba_pgrTrailPowerOverVelocity, nullptr);
  EXPECT_EQ(pbpRead->ba_pgrTrailPowerOverVelocity->Evaluate(3.0f), 0.5f);
  // A copy has a graph of its own.
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pbpRead->mdGetDataType(), pbpRead.Get());
  Ptr<CBaseProjectileParams> pbpCopy(static_cast<CBaseProjectileParams *>(mp.mp_pvObject));
  ASSERT_NE(pbpCopy.Get(), nullptr);
  ASSERT_NE(pbpCopy->ba_pgrTrailPowerOverVelocity, nullptr);
  // The equal values checked next would also be found if both records shared one graph, so the
  // addresses have to differ as well.
  EXPECT_NE(pbpCopy->ba_pgrTrailPowerOverVelocity, pbpRead->ba_pgrTrailPowerOverVelocity);
  EXPECT_EQ(pbpCopy->ba_pgrTrailPowerOverVelocity->Evaluate(1.0f), 0.5f);
  EXPECT_EQ(pbpCopy->bp_fLifeTime, 2.5f);
  // Other parameters in the file are not projectile parameters.
  EXPECT_EQ(ObtainProjectileParams("").Get(), nullptr);
}

// Seven members of the parameters and three of the shot are spoiled, which makes the ten warnings
// counted below: one for each member, however many of its bits or components are wrong. mdPostRead
// repairs in place, so the same objects are compared afterwards.
TEST_F(ProjectileRecords, ValuesADamagedRecordCannotMeanTakeSafeOnesWithOneWarningEach) {
  CBaseProjectileParams &bp = *pr_pbp;
  bp.bp_fLifeTime = PRT_NAN;
  bp.bp_fFlyingSpeed = PRT_INF;
  bp.bp_fDamageFalloffMax = -PRT_INF;
  bp.bp_fSeekingConeDeg = PRT_NAN;
  bp.bp_vFakeRotationVelocityMin = Vector3f(PRT_NAN, 0, 0);
  // With all the bits set, the repair keeps the two known flags and drops the rest, rather than
  // falling back to no flags.
  bp.bp_ulFlags = 0xFFFFFFFFUL;
  bp.bp_dtDirectDamageType = (EDamageType)10;
  CBaseProjectileProperties *pbpp = NewShot(QuatVect::Identity());
  pbpp->bpp_fFireingPower = PRT_NAN;
  pbpp->bpp_fLaunchVelocity = PRT_INF;
  pbpp->bpp_fStretch = PRT_NAN;
  {
    CLogLines ll(LL_WARNING);
    bp.mdPostRead();
    pbpp->mdPostRead();
    EXPECT_EQ(ll.Lines().size(), 10u);
    EXPECT_TRUE(ll.Has("Member bp_fLifeTime of CBaseProjectileParams holds a value that cannot be used; it takes its "
                       "default.\n"));
    EXPECT_TRUE(ll.Has("Member bp_dtDirectDamageType of CBaseProjectileParams holds a value that cannot be used; it "
                       "takes DMT_IMPACT.\n"));
  }
  EXPECT_EQ(bp.bp_fLifeTime, 5.0f);
  EXPECT_EQ(bp.bp_fFlyingSpeed, 30.0f);
  EXPECT_EQ(bp.bp_fDamageFalloffMax, 16.0f);
  EXPECT_EQ(bp.bp_fSeekingConeDeg, 30.0f);
  EXPECT_EQ(bp.bp_vFakeRotationVelocityMin, Vector3f(0, 0, 0));
  EXPECT_EQ(bp.bp_ulFlags, (ULONG)(PF_FALLING | PF_SEEK_TARGET));
  EXPECT_EQ(bp.bp_dtDirectDamageType, DMT_IMPACT);
  EXPECT_EQ(pbpp->bpp_fFireingPower, 0.0f);
  // -1 is not a speed but the mark for taking the parameters' flying speed, so an infinite launch
  // velocity ends as an ordinary launch.
  EXPECT_EQ(pbpp->bpp_fLaunchVelocity, -1.0f);
  EXPECT_EQ(pbpp->bpp_fStretch, 1.0f);
  // Defined values stay, every defined damage type among them; repeats are not reported again.
  for (EDamageType dt : {DMT_NONE, DMT_FALLING, DMT_EXPLOSION, DMT_BURNING, DMT_SPIKESTAB, DMT_DAMAGER}) {
    bp.bp_dtDirectDamageType = dt;
    bp.mdPostRead();
    EXPECT_EQ(bp.bp_dtDirectDamageType, dt);
  }
  CLogLines ll(LL_WARNING);
  // This member was already reported above and the memory has not been cleared since, so the value
  // is repaired to 5 again without a second line in the log.
  bp.bp_fLifeTime = PRT_NAN;
  bp.mdPostRead();
  EXPECT_EQ(bp.bp_fLifeTime, 5.0f);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(ProjectileRecords, APowerThatIsNotANumberCountsAsNoneAndLargerPowersStay) {
  // NaN and infinity become 0, while 10 and -0.5 pass through unchanged: what counts is that the
  // number is finite, not that it lies between 0 and 1.
  for (FLOAT fPower : {PRT_NAN, PRT_INF, 10.0f, -0.5f}) {
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 3, 0)));
    pbpp->bpp_fFireingPower = fPower;
    CBaseProjectileEntity *pen = Launch(pr_pbp.Get(), pbpp);
    EXPECT_EQ(pen->en_fFireingPower, std::isfinite(fPower) ? fPower : 0.0f) << fPower;
    pen->Delete();
  }
}

// The launch follows the inflictor to its operator and from there to the operator's puppet. Credit
// moves to that puppet when both links are present; if either is missing it stays with the turret.
// The character name is kept from the shot in all three cases.
TEST_F(ProjectileRecords, AnOperatedPuppetsShotIsCreditedToThePuppetThatOperatesIt) {
  CPwtWalkerPuppet *penTurret = NewWalker(NewWalkerProperties(Vector3f(3, 0.6f, 0)));
  CPwtWalkerPuppet *penGunner = NewWalker(NewWalkerProperties(Vector3f(-3, 0.6f, 0)));
  CBrainEntity *pbr = new (mdTypeOf<CLcpOperatorBrain>()) CLcpOperatorBrain;
  wldAddEntity(pbr);
  const struct {
    const char *strCase;
    CEntity *penOperator;
    CPuppetEntity *penOperatorPuppet;
    CEntity *penCredited;
  } acases[] = {
    {"not operated", nullptr, nullptr, penTurret},
    {"an operator without a puppet", pbr, nullptr, penTurret},
    {"an operator with its puppet", pbr, penGunner, penGunner},
  };
  for (const auto &c : acases) {
    // Both links are written in each round, so a case never inherits the operator or puppet of the
    // one before.
    penTurret->en_henOperator = Handle<CEntity>(c.penOperator);
    pbr->en_henPuppet = Handle<CPuppetEntity>(c.penOperatorPuppet);
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 3, 0)));
    pbpp->bpp_diInflictor.di_henInflictor = Handle<CEntity>(penTurret);
    pbpp->bpp_diInflictor.di_idCharacter = IDENT("Turret");
    CBaseProjectileEntity *pen = Launch(pr_pbp.Get(), pbpp);
    EXPECT_EQ(pen->en_diInflictor.di_henInflictor.Get(), c.penCredited) << c.strCase;
    EXPECT_EQ(pen->en_diInflictor.di_idCharacter, IDENT("Turret")) << c.strCase;
    pen->Delete();
  }
  penTurret->en_henOperator = Handle<CEntity>();
  pbr->en_henPuppet = Handle<CPuppetEntity>();
}

// PrepareNetState copies the body's placement and velocity into the net fields, and ApplyNetState
// goes the other way, repairing the values before the body gets them. Both directions are driven
// by hand, then the repair on reading, then an entity whose body is gone.
TEST_F(ProjectileRecords, TheReplicatedStateIsTheBodysAndABrokenOneMovesNothingAnywhere) {
  CBaseProjectileEntity *pen = Launch(pr_pbp.Get(), NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 3, 0))));
  const Quaternion qTurned = mthAnglesToQuaternion(Vector3f(0.4f, 0.2f, 0));
  pen->SetPlacement(QuatVect(qTurned, Vector3f(1, 4, 2)));
  pen->SetLinearVelocity(Vector3f(2, 0, -7));
  pen->PrepareNetState();
  EXPECT_EQ(pen->en_qvNetPlacement.v, Vector3f(1, 4, 2));
  // A quaternion and its negative mean the same rotation, so the absolute dot product is compared
  // with 1 instead of the components.
  EXPECT_NEAR(std::fabs(Dot(pen->en_qvNetPlacement.q, qTurned)), 1.0f, 1e-5f);
  EXPECT_EQ(pen->en_vNetVelocity, Vector3f(2, 0, -7));

  const struct {
    const char *strCase;
    Quaternion q;
    Vector3f vVelocity;
    Quaternion qExpected;
    Vector3f vExpected;
    // Warnings are counted per member: in the last case the velocity has two bad components yet
    // adds one warning, and the rotation adds the other. A rotation of length 2 is merely scaled
    // to length 1 and warns of nothing.
    INDEX ctWarnings;
  } acases[] = {
    {"a rotation to normalise", Quaternion(0, 0, 0, 2), Vector3f(0, 1, 0), Quaternion::Identity(), Vector3f(0, 1, 0), 0},
    {"a zero rotation", Quaternion(0, 0, 0, 0), Vector3f(3, 0, 0), Quaternion::Identity(), Vector3f(3, 0, 0), 1},
    {"not a number", Quaternion(PRT_NAN, 0, 0, 1), Vector3f(PRT_NAN, 0, PRT_INF), Quaternion::Identity(),
     Vector3f(0, 0, 0), 2},
  };
  for (const auto &c : acases) {
    // Without this, the zero rotation of the second case would silence the rotation's warning in
    // the third, whose count would then be 1 instead of 2.
    gmForgetValueRepairReports();
    CLogLines ll(LL_WARNING);
    pen->en_qvNetPlacement = QuatVect(c.q, Vector3f(-2, 5, 1));
    pen->en_vNetVelocity = c.vVelocity;
    pen->ApplyNetState();
    EXPECT_NEAR(std::fabs(Dot(pen->GetPlacement().q, c.qExpected)), 1.0f, 1e-5f) << c.strCase;
    EXPECT_EQ(pen->GetPlacement().v, Vector3f(-2, 5, 1)) << c.strCase;
    Vector3f v;
    pen->GetLinearVelocity(v);
    EXPECT_EQ(v, c.vExpected) << c.strCase;
    EXPECT_EQ(INDEX(ll.Lines().size()), c.ctWarnings) << c.strCase;
  }
  // A saved projectile read back is repaired alike.
  pen->en_qvNetPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(PRT_NAN, 0, 0));
  pen->en_vNetVelocity = Vector3f(PRT_INF, 0, 0);
  pen->mdPostRead();
  EXPECT_EQ(pen->en_qvNetPlacement.q, Quaternion(0, 0, 0, 1));
  EXPECT_EQ(pen->en_qvNetPlacement.v, Vector3f(0, 0, 0));
  EXPECT_EQ(pen->en_vNetVelocity, Vector3f(0, 0, 0));
  // Without a body there is nothing to move.
  pen->DestroyParts();
  pen->en_qvNetPlacement = QuatVect(Quaternion::Identity(), Vector3f(9, 9, 9));
  pen->ApplyNetState();
  pen->PrepareNetState();
  // PrepareNetState has no body to read from, so it leaves the 9s in place, while GetPlacement
  // falls back to the origin.
  EXPECT_EQ(pen->en_qvNetPlacement.v, Vector3f(9, 9, 9));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0, 0));
}

TEST_F(ProjectileRecords, ItsBoxTargetPointAndCullDistanceAreItsModelsAndPuppetsIgnoreIt) {
  CBaseProjectileEntity *pen = Launch(pr_pbp.Get(), NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 3, 0))));
  Box3f box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box, pen->en_pre->GetBoundingBox());
  Vector3f vTarget;
  pen->GetTargetPoint(vTarget, FALSE);
  const QuatVect qv = pen->GetPlacement();
  // The box is in the model's own space, so its centre is rotated and then moved by the placement
  // to give a point in the world.
  EXPECT_EQ(vTarget, qv.q.Rotate(box.Center()) + qv.v);
  EXPECT_EQ(pen->GetCullDistance(), pen->en_pre->GetCullDistance());
  EXPECT_EQ(pen->GetModelRenderable(), pen->en_pre);
  EXPECT_EQ(pen->GetCollisionCategory(), IDENT("projectile_solid"));
  EXPECT_EQ(pen->GetMechanismName(), IDENT("Default"));

  // A walker touching a solid hull takes it for a wall, unless it is a projectile's.
  CPwtWalkerPuppet *penWalker = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, 4)));
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 1, 8), Vector3f(1, 1, 1));
  // Both rounds give the walker the same contact with a hull of the same category. The owner is
  // the one difference, so it alone decides whether the touch counts as a wall.
  for (CEntity *penOwner : {(CEntity *)pen, (CEntity *)penWall}) {
    penWalker->en_henTouchedWall = Handle<CEntity>();
    penWalker->en_vWallContact = Vector3f(0, -100, 0);
    // The walker wants to go along +z and the contact normal below points along -z, so the hull
    // stands directly in its way.
    penWalker->en_vDesiredTempoAbs = Vector3f(0, 0, 1);
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->as_penOwner = penOwner;
    phu->SetCollisionType(CCollisionCategory("solid"));
    SContactNotification cn;
    cn.cn_phuOther = phu;
    cn.cn_vNormal = Vector3f(0, 0, -1);
    cn.cn_vPoint = penWalker->GetPlacement().v + Vector3f(0, 0, 0.5f);
    penWalker->OnTouch(cn);
    EXPECT_EQ(penWalker->en_henTouchedWall.Get(), penOwner == pen ? nullptr : penOwner);
    phu->DeleteSubtree();
  }
}
