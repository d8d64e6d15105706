// Projectiles spawned through a puppet in a test world: what the projectile
// is told (shooter, weapon, power, what it hits at once), how a weapon's
// spawn point is pulled back in front of what stands in the way, and that
// only the machine owning the simulation spawns.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// Spawns projectiles from a puppet in a test world and checks what they carry, where they appear
// and what they hit at once. SetUp makes one parameter object and one shooter; the tests then go
// through the shooter's spawning methods, a script call by name or a tool creator, and find the
// results by scanning the world's entity list. Tests that loop over cases expect exactly one
// projectile per case, so they must call RemoveProjectiles at the end of each. AheadOfEyes
// measures spawn points from the shooter's eyes, where the line that pulls a weapon's spawn point
// back begins.
class ProjectileSpawning : public PuppetWorldFixture {
protected:
  CPwtWalkerPuppet *ps_penShooter = nullptr;
  Ptr<CEntityParams> ps_pgpp;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    RegisterClass("CGenericProjectileEntity", "CGenericProjectileProperties", 9120);
    // Projectile parameters whose model flies a small box.
    CGenericProjectileParams *pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
    pgpp->bp_pmcModel = tstBoxMechanismModel(0.2f);
    ps_pgpp = Ptr<CEntityParams>(pgpp);
    ps_penShooter = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, 0)));
  }
  void TearDown(void) override {
    // As a member, the reference would otherwise last until the fixture's destructor, which runs
    // after TearDown. It is given up while the base fixture's set-up still stands.
    ps_pgpp = nullptr;
    PuppetWorldFixture::TearDown();
  }
  static std::vector<CGenericProjectileEntity *> Projectiles(void) {
    std::vector<CGenericProjectileEntity *> apen;
    CWorld *pwo = wldGetCurrentWorld();
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CGenericProjectileEntity *>(pwo->wo_cenEntities[i]);
      // The list holds entities of other classes and can still hold projectiles already marked for
      // deletion. Skipping the marked ones lets RemoveProjectiles find an empty result straight
      // after its Delete calls.
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
  // Deletes the projectiles made so far: what they do in flight is not
  // the spawning's business.
  static void RemoveProjectiles(void) {
    // Projectiles returns a vector of its own, so deleting here does not disturb the list being
    // walked. A failed ASSERT on the next line leaves only this helper, not the test that called
    // it.
    for (CGenericProjectileEntity *pen : Projectiles()) pen->Delete();
    ASSERT_TRUE(Projectiles().empty());
  }
  // A placement at that distance from the shooter's eyes in the direction.
  QuatVect AheadOfEyes(FLOAT fDistance, const Vector3f &vDir = Vector3f(0, 0, -1)) {
    // The eyes are read anew at each call, so the result follows a shooter that has moved. vDir
    // must have unit length for fDistance to be the true distance.
    const Vector3f vEye = ps_penShooter->GetOriginPlacement(0).v;
    return QuatVect(Quaternion::Identity(), vEye + vDir * fDistance);
  }
};
}  // namespace

TEST_F(ProjectileSpawning, TheProjectileCarriesTheShootersHitDescription) {
  ps_penShooter->en_idPuppet = IDENT("Gunner");
  ps_penShooter->en_baAlignment = BA_EVIL;
  // The character class comes from the fixture's pwf_ppp, while the name and the alignment are set
  // on the shooter itself.
  pwf_ppp->pp_idCharacterClass = IDENT("Soldier");
  // Stands well away from the spawn point at (1, 2, 3), so the entity hit at once can come only
  // from the argument.
  CPwtWalkerPuppet *penTarget = NewWalker(NewWalkerProperties(Vector3f(5, 0.6f, 5)));
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  ps_penShooter->SpawnProjectile(ps_pgpp, qv, 0.25f, 40.0f, penTarget, IDENT("Cannon"));
  const auto apen = Projectiles();
  ASSERT_EQ(apen.size(), 1u);
  const CGenericProjectileEntity *pen = apen[0];
  EXPECT_EQ(pen->en_pbppProjectileParams.Get(), ps_pgpp.Get());
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(pen->en_fFireingPower, 0.25f);
  EXPECT_EQ(pen->en_fLaunchVelocity, 40.0f);
  EXPECT_EQ(pen->en_idDamageInflictorWeapon, IDENT("Cannon"));
  EXPECT_EQ(pen->en_henImmediatellyHit.Get(), penTarget);
  const CDamageInflictor &di = pen->en_diInflictor;
  EXPECT_EQ(di.di_henInflictor.Get(), ps_penShooter);
  EXPECT_EQ(di.di_idCharacter, IDENT("Gunner"));
  EXPECT_EQ(di.di_idCharacterClass, IDENT("Soldier"));
  EXPECT_EQ(di.di_iAlignment, (SLONG)BA_EVIL);
  EXPECT_EQ(di.di_fDamageMultiplier, 1.0f);
  // pwf_ppp belongs to the fixture, so the class set for this test is taken out again.
  pwf_ppp->pp_idCharacterClass = IDENT();
}

TEST_F(ProjectileSpawning, TheRecordIsFilledForTheCallerWithoutAnEntityToHit) {
  // Null parameters give a null record, so a caller has to test the result before filling it in.
  EXPECT_EQ(ps_penShooter->CreateProjectileProperties(nullptr, QuatVect::Identity(), 1, 1, IDENT("Laser")), nullptr);
  CGenericProjectileProperties *pgpp =
    ps_penShooter->CreateProjectileProperties(ps_pgpp, AheadOfEyes(2), 0.5f, 7.0f, IDENT("Laser"));
  ASSERT_NE(pgpp, nullptr);
  EXPECT_EQ(pgpp->ep_pgppProjectileParams.Get(), ps_pgpp.Get());
  EXPECT_EQ(pgpp->GetAbsolutePlacement().v, AheadOfEyes(2).v);
  EXPECT_EQ(pgpp->bpp_fFireingPower, 0.5f);
  EXPECT_EQ(pgpp->bpp_fLaunchVelocity, 7.0f);
  EXPECT_EQ(pgpp->bpp_idDamageInflictorWeapon, IDENT("Laser"));
  EXPECT_EQ(pgpp->bpp_diInflictor.di_henInflictor.Get(), ps_penShooter);
  // The call has no argument for an entity hit at once, so this stays empty until the caller sets
  // it.
  EXPECT_EQ(pgpp->bpp_henImmediatellyHit.Get(), nullptr);
  // The record is the caller's to delete. Making it puts no projectile into the world, as the next
  // check shows.
  obDeleteObject(pgpp);
  EXPECT_TRUE(Projectiles().empty());
}

TEST_F(ProjectileSpawning, NothingIsSpawnedWithoutParametersOrOnAClientAndNothingIsLogged) {
  // Only the difference from this count matters, so reports made before the test do not disturb
  // it.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CLogLines ll;
  ps_penShooter->SpawnProjectile(nullptr, AheadOfEyes(2), 1, -1, nullptr, IDENT("Rocket"));
  ps_penShooter->SpawnWeaponProjectile(nullptr, AheadOfEyes(2), IDENT("Rocket"));
  EXPECT_TRUE(Projectiles().empty());
  // The state set below replaces the current one, so the old one is kept and put back right after
  // the two refused calls. The spawn at the end then runs on the owning machine again.
  const SNetworkState nsSaved = netGetState();
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  ps_penShooter->SpawnProjectile(ps_pgpp, AheadOfEyes(2), 1, -1, nullptr, IDENT("Rocket"));
  ps_penShooter->SpawnWeaponProjectileBehindCover(ps_pgpp, AheadOfEyes(2), 1, -1, IDENT("Grenade"));
  netSetState(nsSaved);
  EXPECT_TRUE(Projectiles().empty());
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  // The parameters' reference was given back each time.
  ps_penShooter->SpawnProjectile(ps_pgpp, AheadOfEyes(2), 1, -1, nullptr, IDENT("Rocket"));
  EXPECT_EQ(Projectiles().size(), 1u);
}

TEST_F(ProjectileSpawning, AWeaponsSpawnPointIsPulledBackInFrontOfWhatStandsInTheWay) {
  CPwtWalkerPuppet *penWall = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, -4)));
  Ticks(1);
  // Where the line from the eyes meets the obstacle, and the hull met.
  CLOSRequest lrq;
  const Vector3f vEye = ps_penShooter->GetOriginPlacement(0).v;
  const Vector3f vDir = Normalize(penWall->GetPlacement().v - vEye);
  lrq.lrq_henFromEntity = ps_penShooter;
  // The line is 8 m long and the obstacle stands about 4 m away, so the line runs well past it.
  lrq.TestPoints(vEye, AheadOfEyes(8, vDir).v, IDENT("bullet"), IDENT("bullet"));
  ASSERT_EQ(lrq.lrq_henHitEntity.Get(), penWall);
  CHull *phu = lrq.lrq_phlHitHull.Get();
  ASSERT_NE(phu, nullptr);
  // A copy, not a reference, so it keeps the hull's own category while the loop changes it. It
  // serves the cases that are not solid and restores the hull at the end.
  const CCollisionCategory caOwn = phu->hu_caCategory;
  // An ordinary weapon shot reports the obstacle as hit whatever its category; a shot from behind
  // cover does so only for a solid hull. At 1 m the spawn point lies before the obstacle, so it
  // stays where it was asked for and nothing is hit.
  const struct {
    BOOL bBehindCover;
    BOOL bSolid;       // the obstacle's hull is "solid"
    FLOAT fDistance;   // of the spawn point from the eyes
    BOOL bMoved, bHit;
  } acases[] = {
    {FALSE, FALSE, 8, TRUE, TRUE},
    {FALSE, TRUE, 8, TRUE, TRUE},
    {TRUE, TRUE, 8, TRUE, TRUE},
    // A character's hull still moves a grenade but is not hit at once.
    {TRUE, FALSE, 8, TRUE, FALSE},
    {FALSE, FALSE, 1, FALSE, FALSE},
    {TRUE, TRUE, 1, FALSE, FALSE},
    // At the eyes there is no line to follow.
    {FALSE, TRUE, 0, FALSE, FALSE},
  };
  for (const auto &c : acases) {
    phu->SetCollisionType(c.bSolid ? CCollisionCategory("solid") : caOwn);
    const QuatVect qv = AheadOfEyes(c.fDistance, vDir);
    // The walkers settle between the cases: where the line meets the wall now.
    CLOSRequest lrqNow;
    const Vector3f vEyeNow = ps_penShooter->GetOriginPlacement(0).v;
    lrqNow.lrq_henFromEntity = ps_penShooter;
    lrqNow.TestPoints(vEyeNow, AheadOfEyes(8, vDir).v, IDENT("bullet"), IDENT("bullet"));
    // Half a metre back along the line: an obstacle met 3.5 m from the eyes puts the projectile at
    // 3.0 m. This is measured before the spawn, so the new projectile cannot stand in the line.
    const Vector3f vPulled = lrqNow.lrq_vHitPoint - lrqNow.lrq_vDirection * 0.5f;
    if (c.bBehindCover) {
      ps_penShooter->SpawnWeaponProjectileBehindCover(ps_pgpp, qv, 0.75f, 12.0f, IDENT("Grenade"));
    } else {
      ps_penShooter->SpawnWeaponProjectile(ps_pgpp, qv, IDENT("Rocket"));
    }
    const auto apen = Projectiles();
    ASSERT_EQ(apen.size(), 1u) << c.bBehindCover << c.bSolid << " " << c.fDistance;
    const CGenericProjectileEntity *pen = apen[0];
    const Vector3f vAt = pen->GetPlacement().v;
    const Vector3f vExpected = c.bMoved ? vPulled : qv.v;
    EXPECT_NEAR(Length(vAt - vExpected), 0.0f, 1e-4f) << c.bBehindCover << c.bSolid << " " << c.fDistance;
    EXPECT_EQ(pen->en_henImmediatellyHit.Get(), c.bHit ? penWall : nullptr)
      << c.bBehindCover << c.bSolid << " " << c.fDistance;
    // SpawnWeaponProjectile takes no power and gives 1.0. The call for cover hands its 0.75 on
    // unchanged, whether or not the spawn point was moved.
    EXPECT_EQ(pen->en_fFireingPower, c.bBehindCover ? 0.75f : 1.0f);
    // Without a speed of its own the projectile takes its parameters' one.
    EXPECT_EQ(pen->en_fLaunchVelocity, c.bBehindCover ? 12.0f : 30.0f);
    EXPECT_EQ(pen->en_idDamageInflictorWeapon, IDENT(c.bBehindCover ? "Grenade" : "Rocket"));
    // A leftover would break the count of one in the next case.
    RemoveProjectiles();
  }
  phu->SetCollisionType(caOwn);
}

TEST_F(ProjectileSpawning, ASpawnPointInsideAWallIsPlacedHalfAMetreInFrontOfItsFaceAndHitsItAtOnce) {
  // A solid wall 1 m thick whose face towards the shooter is the plane z = -4.
  const FLOAT fFaceZ = -4.0f;
  // Centred at z = -4.5 and 1 m thick, the wall reaches from z = -4 to z = -5, so the three spawn
  // points, at z = -4.05, -4.9 and -4.5, all lie inside it.
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 2, fFaceZ - 0.5f), Vector3f(10, 4, 1));
  Ticks(1);
  const struct {
    const char *strCase;
    BOOL bBehindCover;
    Vector3f vInside;
  } acases[] = {
    {"rocket, just behind the face", FALSE, Vector3f(0, 1, -4.05f)},
    {"rocket, deep and to the side", FALSE, Vector3f(2, 3, -4.9f)},
    {"grenade against a solid wall", TRUE, Vector3f(-1.5f, 0.5f, -4.5f)},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strCase);
    // On the line from the eyes to the spawn point, where it crosses the face.
    const Vector3f vEye = ps_penShooter->GetOriginPlacement(0).v;
    const Vector3f vDir = Normalize(c.vInside - vEye);
    // The factor is the distance along the line to the plane of the face. With the eyes at z = 0
    // and vDir.z = -0.8, it is -4 / -0.8 = 5 m. The division needs a line that is not parallel to
    // the face, which holds as each spawn point lies beyond it.
    const Vector3f vFace = vEye + vDir * ((fFaceZ - vEye.z) / vDir.z);
    // The half metre runs along the line, not straight out from the wall. A slanted shot therefore
    // ends up nearer the face: with vDir.z = -0.8 it is 0.4 m away. How deep the wanted point lay
    // in the wall makes no difference.
    const Vector3f vExpected = vFace - vDir * 0.5f;
    const QuatVect qv(Quaternion::Identity(), c.vInside);
    if (c.bBehindCover) {
      ps_penShooter->SpawnWeaponProjectileBehindCover(ps_pgpp, qv, 1.0f, -1.0f, IDENT("Grenade"));
    } else {
      ps_penShooter->SpawnWeaponProjectile(ps_pgpp, qv, IDENT("Rocket"));
    }
    const auto apen = Projectiles();
    ASSERT_EQ(apen.size(), 1u);
    EXPECT_NEAR(Length(apen[0]->GetPlacement().v - vExpected), 0.0f, 1e-4f);
    EXPECT_EQ(apen[0]->en_henImmediatellyHit.Get(), penWall);
    RemoveProjectiles();
  }
}

TEST_F(ProjectileSpawning, LevelScriptsSpawnThroughThePuppetAndCountItsRounds) {
  for (const char *strName : {"SpawnProjectile", "GetPrimaryAmmo", "SetPrimaryAmmo", "GetSecondaryAmmo",
                              "SetSecondaryAmmo", "ReceiveWeapon", "ReceiveAmmo"}) {
    CExceptionContext ec;
    // Scripts reach these functions by name, so renaming one breaks this lookup. Being found is
    // not enough: each must also be callable from level content.
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, strName, mdTypeOf<CPuppetEntity>(), TRUE);
    ASSERT_NE(pdg, nullptr) << strName;
    EXPECT_TRUE(mdIsCallableFromLevelContent(pdg)) << strName;
  }
  CPwtWalkerPuppet *penTarget = NewWalker(NewWalkerProperties(Vector3f(5, 0.6f, 5)));
  // The cast makes the address agree with the type named beside it, since a pointer to a derived
  // object and one to its base need not be equal.
  const CMetaPointer mpShooter(mdTypeOf<CPuppetEntity>(), static_cast<CPuppetEntity *>(ps_penShooter));
  CStaticStackArray<CVariant> avnt;
  // Arguments are matched by position: parameters, placement, power, launch speed, entity hit at
  // once, weapon. The weapon goes in as a string and arrives on the projectile as an identifier.
  avnt.Push(CVariant::FromResourcePointer(ps_pgpp.Get()));
  avnt.Push(CVariant::FromQuatVect(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3))));
  avnt.Push(CVariant::FromFloat(0.5f));
  avnt.Push(CVariant::FromFloat(30.0f));
  avnt.Push(CVariant::FromHandle(CMetaHandle(penTarget, penTarget->mdGetDataType())));
  avnt.Push(CVariant::FromString("Cannon"));
  CExceptionContext ec;
  vmGenericFunctionCall(ec, mpShooter, "SpawnProjectile", &avnt, TRUE);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  const auto apen = Projectiles();
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_EQ(apen[0]->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(apen[0]->en_fFireingPower, 0.5f);
  EXPECT_EQ(apen[0]->en_fLaunchVelocity, 30.0f);
  EXPECT_EQ(apen[0]->en_henImmediatellyHit.Get(), penTarget);
  EXPECT_EQ(apen[0]->en_idDamageInflictorWeapon, IDENT("Cannon"));
  EXPECT_EQ(apen[0]->en_diInflictor.di_henInflictor.Get(), ps_penShooter);

  // Counts are kept as given, whatever they are.
  const struct {
    const char *strSet, *strGet;
    INDEX ct;
  } acases[] = {{"SetPrimaryAmmo", "GetPrimaryAmmo", 0}, {"SetSecondaryAmmo", "GetSecondaryAmmo", -5},
                {"SetPrimaryAmmo", "GetPrimaryAmmo", 1000000}};
  for (const auto &c : acases) {
    // The count goes in and comes back through calls by name, so its conversion to and from a
    // variant is covered too. A count of -5 comes back as -5 and is not raised to zero.
    CStaticStackArray<CVariant> avntCount;
    avntCount.Push(CVariant::FromIndex(c.ct));
    vmGenericFunctionCall(ec, mpShooter, c.strSet, &avntCount, TRUE);
    const CVariant vnt = vmGenericFunctionCall(ec, mpShooter, c.strGet, nullptr, TRUE);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(GetVariantInt(vnt), c.ct) << c.strSet;
  }
}

TEST_F(ProjectileSpawning, AThrownToolBecomesAProjectileFacingItsFlight) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const Quaternion qThrown = mthAnglesToQuaternion(Vector3f(0.3f, 0.2f, 0.1f));
  // The launch speed is the length of the velocity and the facing is its direction: (-3, 4, 0)
  // gives 5 and (-0.6, 0.8, 0). A zero velocity has no direction, so the thrown rotation stays and
  // the speed is 0. One that is not a number also keeps the rotation, but takes the parameters'
  // speed of 30.
  const struct {
    const char *strCase;
    BOOL bOwner;
    Vector3f vVelocity;
    FLOAT fLaunchVelocity;
    Quaternion qFacing;
  } acases[] = {
    {"forward", TRUE, Vector3f(0, 0, -5), 5.0f, Quaternion::Identity()},
    {"left and up", TRUE, Vector3f(-3, 4, 0), 5.0f, mthFacingQuaternion(Vector3f(-0.6f, 0.8f, 0))},
    {"dropped", TRUE, Vector3f(0, 0, 0), 0.0f, qThrown},
    {"without an owner", FALSE, Vector3f(0, 0, -2), 2.0f, Quaternion::Identity()},
    {"not a number", TRUE, Vector3f(fNaN, 0, 0), 30.0f, qThrown},
  };
  CGenericProjectileToolEntityCreator tec;
  tec.gptec_pgppProjectileParams = ps_pgpp;
  for (const auto &c : acases) {
    const QuatVect qv(qThrown, Vector3f(1, 2, 3));
    const Handle<CEntity> hen =
      tec.CreateEntity(c.bOwner ? ps_penShooter : nullptr, nullptr, qv, c.vVelocity, Vector3f(0, 1, 0),
                       Vector3f(2, 2, 2));
    const auto apen = Projectiles();
    ASSERT_EQ(apen.size(), 1u) << c.strCase;
    const CGenericProjectileEntity *pen = apen[0];
    EXPECT_EQ(hen.Get(), pen) << c.strCase;
    EXPECT_EQ(pen->en_pbppProjectileParams.Get(), ps_pgpp.Get());
    EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3)) << c.strCase;
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped; a value of 1 means equal facing.
    EXPECT_NEAR(std::fabs(Dot(pen->GetPlacement().q, c.qFacing)), 1.0f, 1e-5f) << c.strCase;
    EXPECT_EQ(pen->en_fLaunchVelocity, c.fLaunchVelocity) << c.strCase;
    // Without an owner the projectile still flies, but names nobody as the one who caused its
    // damage.
    EXPECT_EQ(pen->en_diInflictor.di_henInflictor.Get(), c.bOwner ? ps_penShooter : nullptr) << c.strCase;
    RemoveProjectiles();
  }
}
