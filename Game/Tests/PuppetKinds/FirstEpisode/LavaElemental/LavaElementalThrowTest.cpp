// The smaller elementals a lava elemental throws: which bone each wound and
// the death throw from, how fast and within which cone, what the
// projectile carries, and the elementals that throw nothing.
#include "Game/Tests/PuppetKinds/FirstEpisode/LavaElemental/LavaElementalWorld.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Makes elementals throw by wounding, killing or asking them directly, and reads the projectiles
// back through Throws, whose list keeps the earlier throws, so later checks index past them. A
// wound takes its bone from the health lost so far, and a death throws from both bones. The throw
// starts at the bone, in a random direction within a cone about the bone's -z axis, and falls back
// to another placement when the bone is missing or broken. The remaining tests cover the cases
// where nothing is thrown: the smallest size, the switches, a client and a missing record.
class LavaElementalThrows : public LavaElementalWorldFixture {};

// The -z axis of a rotation.
Vector3f LetForward(const Matrix33f &m) { return m * Vector3f(0, 0, -1); }

TEST_F(LavaElementalThrows, ALargeOneThrowsBigOnesFromAlternateBonesAtEachWoundAndTwoWhenItDies) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalLarge", LES_NORMAL));
  Steps(5);
  ASSERT_NE(pen->en_pepSmallerLavaElementalProjectile, nullptr);
  ASSERT_NE(pen->en_pepNextSmallerLavaElementalProjectile, nullptr);
  // The bones expected below rest on this maximum. Hits of 10 leave 90, 80 and 70, which is one,
  // two and three whole wounds: an odd count gives "Spawnee2" and an even one "Spawnee1".
  ASSERT_EQ(pen->GetMaxHealth(), 100);
  for (INDEX i = 0; i < 3; i++) Hit(pen, 10);
  EXPECT_EQ(pen->GetHealth(), 70);
  std::vector<SLavaThrow> alt = Throws(pen);
  ASSERT_EQ(alt.size(), 3u);
  const char *astrBones[] = {"Spawnee2", "Spawnee1", "Spawnee2"};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(alt[i].lt_strBone, astrBones[i]) << i;
    EXPECT_EQ(alt[i].lt_pen->en_fLaunchVelocity, 40.0f);
    EXPECT_EQ(alt[i].lt_pen->en_fFireingPower, 1.0f);
    EXPECT_EQ(alt[i].lt_pen->en_diInflictor.di_henInflictor.Get(), pen);
  }
  pen->Kill(Vector3f(0, 0, -1), DMT_PUNCH, nullptr);
  ASSERT_FALSE(pen->TestFlag16());
  alt = Throws(pen);
  // Three wound throws from before and two from the death. The killing blow adds no wound throw of
  // its own.
  ASSERT_EQ(alt.size(), 5u);
  EXPECT_EQ(alt[3].lt_strBone, "Spawnee1");
  EXPECT_EQ(alt[4].lt_strBone, "Spawnee2");
  EXPECT_EQ(alt[4].lt_pen->en_fLaunchVelocity, 40.0f);
}

TEST_F(LavaElementalThrows, TheProjectileCarriesTheBigElementalsFilesAndTheFoe) {
  RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9702);
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalLarge", LES_NORMAL));
  // Kept to compare at the end, where the elemental must still hold this very record after two
  // throws.
  CVQ1LavaElementalProjectileProperties *pepp = pen->en_pepSmallerLavaElementalProjectile;
  ASSERT_NE(pepp, nullptr);
  // No such files here: the references stay empty and the throw still goes.
  EXPECT_EQ(pepp->ep_pppPuppetParams.Get(), nullptr);
  Hit(pen, 10);
  ASSERT_EQ(Throws(pen).size(), 1u);
  EXPECT_EQ(Throws(pen)[0].lt_pen->en_henFoe.Get(), nullptr);

  // With a foe manager that has a foe, the next one is sent at it.
  CBrainEntity *pbr = pen->GetBrain();
  ASSERT_NE(pbr, nullptr);
  CFoeManagerEntity *pfm = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  CPwtEventTarget *penFoe = NewWall(Vector3f(5, 0.5f, 0), Vector3f(1, 1, 1));
  pfm->en_henFoe = penFoe;
  // Attached by hand and only for the next hit. The foe is put on the projectile at the throw, so
  // it can still be read there after the manager is deleted.
  pbr->en_henFoeManager = pfm;
  Hit(pen, 10);
  pbr->en_henFoeManager = nullptr;
  obDeleteObject(pfm);
  const std::vector<SLavaThrow> alt = Throws(pen);
  ASSERT_EQ(alt.size(), 2u);
  // Index 1 is the second throw; the first was made without a manager and has no foe.
  EXPECT_EQ(alt[1].lt_pen->en_henFoe.Get(), penFoe);
  // The same record serves every throw.
  EXPECT_EQ(pen->en_pepSmallerLavaElementalProjectile, pepp);
}

TEST_F(LavaElementalThrows, EveryThrowLeavesWithinTheConeAboutTheBonesMinusZ) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  // The cone's half angle is 1.0367256 radians, about 59.4 degrees, with a cosine of about 0.509.
  // A larger cosine means closer to the axis, so being inside the cone is a lower bound, eased a
  // little for rounding.
  const FLOAT fLimit = std::cos(1.0367256f) - 1e-5f;
  FLOAT fWidest = 1.0f;
  // Asks for the throws directly, so health and wounds play no part and 200 samples come from one
  // elemental.
  for (INDEX i = 0; i < 200; i++) pen->SpawnSmallerElemental(IDENT(i % 2 == 0 ? "Spawnee1" : "Spawnee2"));
  const std::vector<SLavaThrow> alt = Throws(pen);
  ASSERT_EQ(alt.size(), 200u);
  for (INDEX i = 0; i < 200; i++) {
    ASSERT_EQ(alt[i].lt_strBone, i % 2 == 0 ? "Spawnee1" : "Spawnee2");
    EXPECT_EQ(alt[i].lt_pen->en_fLaunchVelocity, 20.0f);
    // No step runs between the throws and this reading, so the bone still has the pose it was
    // thrown from.
    const Vector3f vBone = LetForward(pen->en_pre->GetBoneAbsoluteMatrix(IDENT(alt[i].lt_strBone.c_str())).Rotation());
    const Vector3f vThrow = LetForward(mthQuaternionToMatrix(alt[i].lt_pen->en_qvNetPlacement.q));
    const FLOAT fCos = Dot(vBone, vThrow);
    EXPECT_GE(fCos, fLimit) << i;
    fWidest = std::min(fWidest, fCos);
  }
  // The cone is used, not only its axis.
  EXPECT_LT(fWidest, 0.7f);
}

TEST_F(LavaElementalThrows, TheConeDrawsTwoNumbersInTurn) {
  // The same seed is set twice: first to see the two raw numbers, then to let the cone draw the
  // same two. This fixes both how many numbers are drawn and their order.
  mthSetRandomSeed(7u, 9u);
  const FLOAT fR1 = mthRndF();
  const FLOAT fR2 = mthRndF();
  mthSetRandomSeed(7u, 9u);
  const FLOAT fCos = std::cos(1.0367256f);
  const Vector3f v = mthRandomDirectionInCone(fCos);
  // The first number moves the cosine evenly from the rim to the axis: 0 gives 0.509, 0.5 gives
  // about 0.755 and 1 gives the axis itself. Even steps in the cosine spread the directions evenly
  // over the cone's cap.
  const FLOAT fC = fCos + (1.0f - fCos) * fR1;
  const FLOAT fS = std::sqrt(1.0f - fC * fC);
  // The second number is the turn about the z axis, and fS is the distance from that axis which
  // keeps the direction at length one.
  const FLOAT fPhi = 2.0f * 3.14159265f * fR2;
  EXPECT_NEAR(v.z, fC, 1e-6f);
  EXPECT_NEAR(v.x, fS * std::cos(fPhi), 1e-5f);
  EXPECT_NEAR(v.y, fS * std::sin(fPhi), 1e-5f);
  // The launch turns the negated direction by the bone.
  const Vector3f vLaunch = vq1LavaLaunchDirection(Matrix33f::Identity(), Vector3f(0, 0, 1));
  // The cone opens about +z while a bone faces along -z, hence the negation. With an unturned
  // bone, +z must come out as exactly -z.
  EXPECT_EQ(vLaunch, Vector3f(0, 0, -1));
}

TEST_F(LavaElementalThrows, ASmallOneNeverThrowsWhateverItsSwitches) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalSmall", LES_NORMAL));
  EXPECT_EQ(pen->en_pepSmallerLavaElementalProjectile, nullptr);
  // The switch stays on, so it is the absent record alone that stops the throws.
  EXPECT_TRUE(pen->en_bSpawnOnWound);
  Hit(pen, 10);
  Hit(pen, 10);
  pen->SpawnSmallerElemental(IDENT("Spawnee1"));
  pen->Kill(Vector3f(0, 0, -1), DMT_PUNCH, nullptr);
  EXPECT_TRUE(Throws(pen).empty());
  // Having no record is normal for the smallest size, so even the direct call must raise no guard.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(LavaElementalThrows, SwitchedOffItThrowsNeitherOnWoundNorOnDeath) {
  // The hit is worth one throw and the death two. Row two shows that the death adds nothing when
  // switched off, row three that the wound adds nothing.
  const struct {
    BOOL bWound, bDeath;
    size_t ctThrows;
  } aCases[] = {{FALSE, FALSE, 0}, {TRUE, FALSE, 1}, {FALSE, TRUE, 2}};
  for (const auto &c : aCases) {
    CVQ1LavaElementalPuppetProperties *ppr = NewElementalProperties("LavaElementalBig", LES_NORMAL);
    ppr->ep_bSpawnOnWound = c.bWound;
    ppr->ep_bSpawnOnDeath = c.bDeath;
    CVQ1LavaElementalPuppetEntity *pen = NewElemental(ppr);
    // Only the throws added from here on are compared.
    const size_t ctBefore = Throws(pen).size();
    Hit(pen, 10);
    pen->Kill(Vector3f(0, 0, -1), DMT_PUNCH, nullptr);
    EXPECT_EQ(Throws(pen).size() - ctBefore, c.ctThrows) << c.bWound << c.bDeath;
  }
}

TEST_F(LavaElementalThrows, AClientThrowsNothingItself) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  const SNetworkState nsSaved = netGetState();
  // Starts from a default state instead of a copy of the current one and sets only the two flags
  // that make it a client.
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  pen->SpawnSmallerElemental(IDENT("Spawnee1"));
  netSetState(nsSaved);
  EXPECT_TRUE(Throws(pen).empty());
}

TEST_F(LavaElementalThrows, WithoutItsProjectileRecordItGuardsOnceAndThrowsNothing) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  obDeleteObject(pen->en_pepSmallerLavaElementalProjectile);
  // The elemental owns this record, so the pointer must be cleared after the delete or it would be
  // left pointing at freed memory.
  pen->en_pepSmallerLavaElementalProjectile = nullptr;
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  pen->SpawnSmallerElemental(IDENT("Spawnee1"));
  pen->SpawnSmallerElemental(IDENT("Spawnee2"));
  // Two attempts, one report: the second fails silently, so a wounded elemental cannot flood the
  // log.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_TRUE(Throws(pen).empty());
}

TEST_F(LavaElementalThrows, AMissingBoneThrowsFromTheModelsOrigin) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  pen->SpawnSmallerElemental(IDENT("NoSuchBone"));
  const std::vector<SLavaThrow> alt = Throws(pen);
  ASSERT_EQ(alt.size(), 1u);
  // Only the position is compared, as the direction is random within the cone.
  EXPECT_LT(Length(alt[0].lt_pen->en_qvNetPlacement.v - pen->en_pre->GetAbsolutePlacement().v), 1e-4f);
}

TEST_F(LavaElementalThrows, ABoneThatIsNoNumberThrowsFromTheElementalsOwnPlacement) {
  lew_bBrokenBone = TRUE;
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  // Makes sure that the bone really gives a position that is not finite; otherwise the fallback
  // would not be tested.
  ASSERT_FALSE(std::isfinite(pen->en_pre->GetBoneAbsoluteMatrix(IDENT("Spawnee1")).m03));
  pen->SpawnSmallerElemental(IDENT("Spawnee1"));
  const std::vector<SLavaThrow> alt = Throws(pen);
  ASSERT_EQ(alt.size(), 1u);
  const QuatVect qvOwn = pen->GetPlacement();
  const QuatVect &qvThrow = alt[0].lt_pen->en_qvNetPlacement;
  EXPECT_LT(Length(qvThrow.v - qvOwn.v), 1e-4f);
  // With the bone unusable, the cone is taken about the elemental's own -z axis, within the same
  // limit.
  const FLOAT fCos = Dot(LetForward(mthQuaternionToMatrix(qvOwn.q)), LetForward(mthQuaternionToMatrix(qvThrow.q)));
  EXPECT_GE(fCos, std::cos(1.0367256f) - 1e-5f);
}

TEST_F(LavaElementalThrows, TheWoundBoneFollowsTheWholeWoundCount) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  // The count is the health lost divided by the wound damage, rounded down. At 91 of 100 it is 9 /
  // 10, so 0 and "Spawnee1"; at 90 it is 1 and "Spawnee2"; at 75 it is 2 and at 70 it is 3. The
  // last two rows lose 2147483646 and 2147483645, even and odd, which a count in single precision
  // floats could not tell apart.
  const struct {
    SLONG slWounded, slMax, slHealth;
    const char *strBone;
  } aCases[] = {
    {10, 100, 100, "Spawnee1"}, {10, 100, 91, "Spawnee1"}, {10, 100, 90, "Spawnee2"},
    {10, 100, 75, "Spawnee1"},  {10, 100, 70, "Spawnee2"},
    // More health than the most counts no wound.
    {10, 100, 110, "Spawnee1"},
    // No wound damage to count by.
    {0, 100, 90, "Spawnee1"},   {-5, 100, 90, "Spawnee1"},
    {1, 2147483647, 1, "Spawnee1"}, {1, 2147483647, 2, "Spawnee2"},
  };
  for (const auto &c : aCases) {
    // Written to the params object that the elemental refers to, so each row takes effect without
    // making a new elemental.
    ppp->pp_phpHealth.php_slWoundedDamage = c.slWounded;
    pen->SetMaxHealth(c.slMax);
    pen->en_slHealth.Set(c.slHealth);
    EXPECT_STREQ(pen->GetWoundSpawnBone().GetName(), c.strBone) << c.slWounded << " " << c.slHealth;
  }
}

}  // namespace
