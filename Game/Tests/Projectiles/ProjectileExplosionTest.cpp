// A projectile's explosion: direct and area damage with the owner's and the
// difficulty's rules, the surface it explodes on, the spawnee it brings,
// and the removal that lets its trail die out.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The explosion is called directly instead of flying a projectile into something. Shot makes a
// projectile from the shared parameters, HitOn or Explode sets it off, and the boxes keep the
// damages they receive in pb_admg. A case that needs other parameters changes pe_pbp before it
// calls Shot.
class ProjectileExplosion : public ProjectileHitWorld {
protected:
  Ptr<CBaseProjectileParams> pe_pbp;
  CGitNetwork pe_net;

  void SetUp(void) override {
    ProjectileHitWorld::SetUp();
    pe_pbp = NewProjectileParams(NewProjectileModel({}));
    pe_pbp->bp_slDirectDamage = 100;
    pe_pbp->bp_slAreaDamage = 50;
    // Within the hot spot of 2 the blast deals its whole 50, which the bystander checks count on.
    pe_pbp->bp_fDamageHotspot = pe_pbp->bp_fDamageHotspotMax = 2.0f;
    pe_pbp->bp_fDamageFalloff = pe_pbp->bp_fDamageFalloffMax = 6.0f;
  }
  void TearDown(void) override {
    // A failed ASSERT leaves a test at once, so the interface may still point at pe_net here. It
    // has to be cleared before that member is destroyed.
    netSetNetworkInterface(nullptr);
    pe_pbp = nullptr;
    ProjectileHitWorld::TearDown();
  }
  // A projectile at the position fired by the owner (none: nobody), not booted.
  template<class T = CBaseProjectileEntity> T *Shot(const Vector3f &vPosition, CEntity *penOwner = nullptr) {
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), vPosition));
    pbpp->bpp_diInflictor.di_henInflictor = penOwner;
    pbpp->bpp_idDamageInflictorWeapon = IDENT("RocketLauncher");
    return Launch<T>(pe_pbp.Get(), pbpp, FALSE);
  }
  // The explosion of a hit on the entity's first hull at the point.
  static void HitOn(CBaseProjectileEntity *pen, CEntity *penHit, CHull *phu, const Vector3f &vPoint) {
    // The three vectors are the same for each hit and lie along Z, so callers put the point on a
    // box's +Z face: for a 1 m box at z = -10 that is z = -9.5.
    pen->DoExplosion(Handle<CAspect>(phu), Handle<CEntity>(penHit), vPoint, Vector3f(0, 0, 1), Vector3f(0, 0, -30),
                     Vector3f(0, 0, -1));
  }
  // Counts entries instead of adding amounts, so a damage sent with amount 0 can be told from none
  // sent at all.
  static INDEX Count(const CPjtBox *pen, EDamageType dmt) {
    INDEX ct = 0;
    for (const CDamage &dmg : pen->pb_admg) ct += dmg.dmg_eType == dmt ? 1 : 0;
    return ct;
  }
  // The seconds from now to the projectile's pending deletion; -1 without.
  FLOAT SecondsToDeletion(CBaseProjectileEntity *pen) {
    Time tm;
    // -1 cannot be mistaken for a real delay, as a client without a trail gets a deletion due in 0
    // s.
    if (PendingThink(pen, &tm) != &mdMethodThunk<&SBaseEntity::ScriptDelete>) return -1.0f;
    return timToSeconds(tm - tim_tmCurrentTime);
  }
  // A trail whose effect loops for the seconds.
  static CEffectRenderable *NewTrail(CBaseProjectileEntity *pen, FLOAT fSeconds) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = FXLT_LOOPING;
    pef->ef_fEffectLifeTime = 0.0f;
    CAtomicParticleEffect *ppe = new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect;
    // With a lifetime of 0 the start delay alone sets how long the effect takes to die: 5 gives a
    // GetDyingTime of about 5, which the trail test asserts before it relies on it.
    ppe->pe_fStartDelay = fSeconds;
    pef->ef_cpeParticleEffects.Add(ppe);
    CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
    per->SetEffect(pef, 1.0f, 1.0f);
    per->StartEffect(0);
    pen->en_preTrail = per;
    return per;
  }
};

TEST_F(ProjectileExplosion, TheOwnerTakesTheDirectHitOrTheBlastAsTheGameAndApplyToOwnerSay) {
  struct SCase {
    EGameType gt;
    BOOL bApplyToOwner;
    BOOL bOwnerHit;  // else a stranger is hit
    SLONG slDirect;  // -1: none sent
    SLONG slBlast;   // -1: none sent
  };
  // An owner who is hit takes the blast alone while apply-to-owner is off. With it on he takes the
  // direct hit, and the blast is added in deathmatch but not in single player. A stranger takes
  // both.
  const SCase acases[] = {
    {GT_SINGLEPLAYER, FALSE, TRUE, -1, 50},
    {GT_SINGLEPLAYER, TRUE, TRUE, 100, -1},
    {GT_DEATHMATCH, FALSE, TRUE, -1, 50},
    {GT_DEATHMATCH, TRUE, TRUE, 100, 50},
    {GT_SINGLEPLAYER, FALSE, FALSE, 100, 50},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "game " << c.gt << " apply to owner " << c.bApplyToOwner << " owner hit "
                                    << c.bOwnerHit);
    SetGameType(c.gt);
    pe_pbp->bp_bApplyDamageToOwner = c.bApplyToOwner;
    CPjtBox *penOwner = NewBox(Vector3f(0, 1, -10), Vector3f(1, 1, 1));
    CPjtBox *penStranger = NewBox(Vector3f(0, 1, 10), Vector3f(1, 1, 1));
    CPjtBox *penHit = c.bOwnerHit ? penOwner : penStranger;
    // NewBox appends its hull to pwf_aphuWalls, so the stranger's is last and the owner's second
    // to last. This holds only until the bystander's box is made, hence the lookup before it.
    CHull *phuHit = dynamic_cast<CHull *>(pwf_aphuWalls[pwf_aphuWalls.size() - (c.bOwnerHit ? 2 : 1)]);
    ASSERT_EQ(phuHit->as_penOwner, penHit);
    // A bystander 1.5 m from the impact, inside the hot spot.
    CPjtBox *penBystander = NewBox(penHit->pb_qvPlacement.v + Vector3f(1.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    const Vector3f vImpact = penHit->pb_qvPlacement.v + Vector3f(0, 0, 0.5f);
    CBaseProjectileEntity *pen = Shot(vImpact + Vector3f(0, 0, 0.5f), penOwner);
    HitOn(pen, penHit, phuHit, vImpact);
    ASSERT_EQ(Count(penHit, DMT_IMPACT), c.slDirect >= 0 ? 1 : 0);
    if (c.slDirect >= 0) {
      // Index 0 relies on the direct hit being sent before the blast, which matters in the
      // deathmatch case where the owner receives both.
      const CDamage &dmg = penHit->pb_admg[0];
      EXPECT_EQ(dmg.dmg_slAmount, c.slDirect);
      EXPECT_EQ(dmg.dmg_idWeapon, IDENT("RocketLauncher"));
      EXPECT_EQ(dmg.dmg_hasHitObject.Get(), phuHit);
      EXPECT_EQ(dmg.dmg_henInflictor.Get(), penOwner);
    }
    ASSERT_EQ(Count(penHit, DMT_EXPLOSION), c.slBlast >= 0 ? 1 : 0);
    if (c.slBlast >= 0) { EXPECT_EQ(penHit->Total(DMT_EXPLOSION), c.slBlast); }
    // The owner's rules do not touch others in the blast: the bystander takes the full 50 in each
    // case.
    EXPECT_EQ(penBystander->Total(DMT_EXPLOSION), 50);
    // The next case puts its boxes in the same places, and its blast would meet the old hulls too
    // if they stayed.
    for (CPjtBox *penBox : {penOwner, penStranger, penBystander}) RemoveHulls(penBox);
  }
}

TEST_F(ProjectileExplosion, EasyOverridesOfZeroDealNothingAndMinusOneKeepsTheNormalValue) {
  struct SCase {
    EGameDifficulty gd;
    SLONG slDirectEasy, slAreaEasy;
    SLONG slDirect, slArea;
  };
  // 0 is a real override and -1 means none: on easy, 0 and -1 give 0 direct and the normal 50 for
  // the area. Casual reads the easy values as well, while normal ignores them, even when they are
  // 0.
  const SCase acases[] = {
    {GD_EASY, 0, -1, 0, 50},
    {GD_EASY, -1, 20, 100, 20},
    {GD_CASUAL, 30, 0, 30, 0},
    {GD_NORMAL, 0, 0, 100, 50},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.gd << " easy " << c.slDirectEasy << " " << c.slAreaEasy);
    SetDifficulty(c.gd);
    pe_pbp->bp_slDirectDamageEasy = c.slDirectEasy;
    pe_pbp->bp_slAreaDamageEasy = c.slAreaEasy;
    CPjtBox *penHit = NewBox(Vector3f(0, 1, -10), Vector3f(1, 1, 1));
    // Taken before the bystander's box is made, while the hit box's hull is still the last one.
    CHull *phuHit = dynamic_cast<CHull *>(pwf_aphuWalls.back());
    CPjtBox *penBystander = NewBox(Vector3f(2, 1, -9.5f), Vector3f(0.5f, 0.5f, 0.5f));
    // Fired by nobody, so the rules for owners stay out of the numbers.
    CBaseProjectileEntity *pen = Shot(Vector3f(0, 1, -9.4f));
    HitOn(pen, penHit, phuHit, Vector3f(0, 1, -9.5f));
    // A zero direct hit is sent as well; an area of 0 sends nothing.
    ASSERT_EQ(Count(penHit, DMT_IMPACT), 1);
    EXPECT_EQ(penHit->Total(DMT_IMPACT), c.slDirect);
    EXPECT_EQ(Count(penHit, DMT_EXPLOSION), c.slArea > 0 ? 1 : 0);
    EXPECT_EQ(penHit->Total(DMT_EXPLOSION), c.slArea);
    EXPECT_EQ(Count(penBystander, DMT_EXPLOSION), c.slArea > 0 ? 1 : 0);
    EXPECT_EQ(penBystander->Total(DMT_EXPLOSION), c.slArea);
    for (CPjtBox *penBox : {penHit, penBystander}) RemoveHulls(penBox);
  }
}

TEST_F(ProjectileExplosion, ExplodeTakesTheGroundWithinTheHotSpotElseTheFlightDirection) {
  // A height of 1 is within the hot spot of 2, so the ground's upward normal is used. A height of
  // 5 is beyond it though still inside the falloff of 6, which shows that the hot spot is the
  // limit.
  struct SCase {
    FLOAT fHeight;
    Vector3f vNormal;
  };
  // Launched along -Z: that is the flight direction.
  const SCase acases[] = {
    {1.0f, Vector3f(0, 1, 0)},
    {5.0f, Vector3f(0, 0, -1)},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "height " << c.fHeight);
    CPjtProjectile *pen = Shot<CPjtProjectile>(Vector3f(0, c.fHeight, 0));
    // Explode is given no hit, so the projectile has to find the surface or settle for its flight
    // direction by itself.
    pen->Explode();
    ASSERT_EQ(pen->pp_avEffectNormals.size(), 1u);
    EXPECT_NEAR(Length(pen->pp_avEffectNormals[0] - c.vNormal), 0.0f, 1e-4f);
    EXPECT_FALSE(pen->IsStepping());
  }
}

TEST_F(ProjectileExplosion, AnExplosionIsFinalAndRemovesTheProjectileTwoSecondsLater) {
  CPjtBox *penHit = NewBox(Vector3f(0, 1, -10), Vector3f(1, 1, 1));
  CHull *phuHit = dynamic_cast<CHull *>(pwf_aphuWalls.back());
  CBaseProjectileEntity *pen = Shot(Vector3f(0, 1, -9.4f));
  HitOn(pen, penHit, phuHit, Vector3f(0, 1, -9.5f));
  EXPECT_EQ(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pmch, nullptr);
  EXPECT_NEAR(SecondsToDeletion(pen), 2.0f, 0.01f);
  // Kept before the second round, so that any further damage, direct or blast, would show as a
  // larger count.
  const size_t ctDamages = penHit->pb_admg.size();
  // A later request finds no model and does nothing.
  HitOn(pen, penHit, phuHit, Vector3f(0, 1, -9.5f));
  pen->Explode();
  EXPECT_EQ(penHit->pb_admg.size(), ctDamages);
}

TEST_F(ProjectileExplosion, ALongTrailIsCutToAMinuteAndAClientRemovesAtOnceWithoutDamage) {
  struct SCase {
    BOOL bClient;
    FLOAT fTrail;
    FLOAT fDelay;
    BOOL bMessage;
  };
  // On the server the deletion waits 2 s plus the trail's dying time, cut to 60: 5 gives 7, and 90
  // gives 60 + 2 = 62 with a message. A client adds no 2 s, so 5 stays 5 and no trail means 0.
  const SCase acases[] = {
    {FALSE, 5.0f, 7.0f, FALSE},
    {FALSE, 90.0f, 62.0f, TRUE},
    {TRUE, 5.0f, 5.0f, FALSE},
    {TRUE, 0.0f, 0.0f, FALSE},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "client " << c.bClient << " trail " << c.fTrail);
    pe_net.gn_bClient = c.bClient;
    netSetNetworkInterface(&pe_net);
    CPjtBox *penHit = NewBox(Vector3f(0, 1, -10), Vector3f(1, 1, 1));
    CHull *phuHit = dynamic_cast<CHull *>(pwf_aphuWalls.back());
    CBaseProjectileEntity *pen = Shot(Vector3f(0, 1, -9.4f));
    CEffectRenderable *per = c.fTrail > 0.0f ? NewTrail(pen, c.fTrail) : nullptr;
    if (per != nullptr) {
      ASSERT_NEAR(per->GetDyingTime(), c.fTrail, 0.01f);
    }
    CLogLines ll(LL_ERROR);
    HitOn(pen, penHit, phuHit, Vector3f(0, 1, -9.5f));
    EXPECT_NEAR(SecondsToDeletion(pen), c.fDelay, 0.01f);
    // The message names the trail's own 90 s, not the 60 it is cut to.
    EXPECT_EQ(ll.Has("Projecile \"\" has trail whose dying time is too long (90.0 s)!\n"), c.bMessage);
    // A client's explosion sends no damage, neither the direct hit nor the blast.
    EXPECT_EQ(penHit->pb_admg.empty(), c.bClient);
    EXPECT_EQ(pen->en_preTrail, per);  // it lives on, detached, until the deletion
    netSetNetworkInterface(nullptr);
    RemoveHulls(penHit);
  }
}

TEST_F(ProjectileExplosion, ASpawnerGetsItsSpawneeAtTheExplosionFacingTheClosestPlayer) {
  CPjtSpawner *pspn = new (mdTypeOf<CPjtSpawner>()) CPjtSpawner;
  wldAddEntity(pspn);
  NewPlayer(0, Vector3f(10, 1, 0));
  // The shot faces -Z while the player stands along +X at the same height, so a spawnee that
  // merely kept the projectile's rotation would fail the direction checks below.
  CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pbpp->bpp_henSpawner = pspn;
  pbpp->bpp_iSpawnee = 3;
  CBaseProjectileEntity *pen = Launch(pe_pbp.Get(), pbpp, FALSE);
  pen->Explode();
  ASSERT_EQ(pspn->ps_aspawns.size(), 1u);
  const CPjtSpawner::SSpawn &s = pspn->ps_aspawns[0];
  EXPECT_EQ(s.ps_iSpawnee, 3);
  // The spawnee is placed, not thrown: no launch and no velocity, at the spot where the projectile
  // exploded.
  EXPECT_FALSE(s.ps_bLaunch);
  EXPECT_EQ(Length(s.ps_vVelocity), 0.0f);
  EXPECT_NEAR(Length(s.ps_qvPlacement.v - Vector3f(0, 1, 0)), 0.0f, 1e-3f);
  // Its forward axis (-Z) points at the player, along +X.
  const Vector3f vForward = prjLaunchDirection(s.ps_qvPlacement.q);
  EXPECT_NEAR(vForward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(vForward.y, 0.0f, 1e-4f);
}

}  // namespace
