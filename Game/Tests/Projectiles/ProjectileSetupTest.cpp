// A projectile's set-up and boot: the records' defaults, the launch speed
// and direction, the body's gravity and the model's shadow, the messages of
// a set-up that cannot go on, the explosion its boot schedules, and what it
// answers the replication.
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Launches projectiles from varied parameters and shots and compares what the set-up left behind:
// velocity and placement, the parts hung on the model, the log lines and the think that the boot
// schedules. Launch runs the set-up and then the boot, unless its last argument is FALSE, which
// lets a test look at the state between the two or call OnBoot itself. A set-up that cannot go on
// leaves an entity without model or body, which can still be asked for its replication values and
// deleted.
constexpr FLOAT PST_PI = 3.14159265358979f;
#define PST_NO_DEFAULT_FILE "Temp/Projectiles/NoDefault.mdl"

// The parameters start each test with default values apart from their model, and the tests change
// them before Launch. They are released before the base fixture closes its world, since they hold
// that model.
class ProjectileSetup : public ProjectileWorldFixture {
protected:
  Ptr<CBaseProjectileParams> ps_pbp;
  void SetUp(void) override {
    ProjectileWorldFixture::SetUp();
    ps_pbp = NewProjectileParams(NewProjectileModel({}));
  }
  void TearDown(void) override {
    ps_pbp = nullptr;
    ProjectileWorldFixture::TearDown();
    if (filFileExists(PST_NO_DEFAULT_FILE)) {
      CExceptionContext ec;
      filDeleteFile_t(ec, PST_NO_DEFAULT_FILE);
    }
  }
  CBaseProjectileProperties *ShotAt(const Vector3f &v, const Quaternion &q = Quaternion::Identity()) {
    return NewShot(QuatVect(q, v));
  }
};

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f) << strWhat;
}
}  // namespace

TEST_F(ProjectileSetup, NewRecordsHoldTheirDefaults) {
  const CBaseProjectileParams &bp = *ps_pbp;
  EXPECT_EQ(bp.bp_fFlyingSpeed, 30.0f);
  EXPECT_EQ(bp.bp_fLifeTime, 5.0f);
  EXPECT_EQ(bp.bp_fDamageHotspot, 8.0f);
  EXPECT_EQ(bp.bp_fDamageHotspotMax, 8.0f);
  EXPECT_EQ(bp.bp_fDamageFalloff, 16.0f);
  EXPECT_EQ(bp.bp_fDamageFalloffMax, 16.0f);
  EXPECT_TRUE(bp.bp_bExplodesOnFirstTouch);
  EXPECT_TRUE(bp.bp_bExplodesOnPuppets);
  // With -1 the shot pierces nothing: the boot test sees it explode at an evil puppet, where a
  // value of 1 lets it through.
  EXPECT_EQ(bp.bp_slPiercingPowerMin, -1);
  EXPECT_EQ(bp.bp_slPiercingPowerMax, -1);
  EXPECT_EQ(bp.bp_fSeekingConeDeg, 30.0f);
  EXPECT_TRUE(bp.bp_bCollideWithOwner);
  EXPECT_EQ(bp.bp_dtDirectDamageType, DMT_IMPACT);
  const CBaseProjectileProperties *pbpp = ShotAt(Vector3f(0, 1, 0));
  // This marks that the parameters' speed is to be taken. 0 could not serve, because it is a
  // launch speed in its own right: the projectile then starts at rest.
  EXPECT_EQ(pbpp->bpp_fLaunchVelocity, -1.0f);
  // This multiplier and the inflictor's are multiplied together at launch, so 1 in both leaves the
  // damage unchanged.
  EXPECT_EQ(pbpp->bpp_fDamageMultiplier, 1.0f);
  EXPECT_EQ(pbpp->bpp_diInflictor.di_fDamageMultiplier, 1.0f);
  EXPECT_EQ(pbpp->bpp_iSpawnee, -1);
}

TEST_F(ProjectileSetup, ItLeavesAlongItsForwardAxisAtTheLaunchSpeed) {
  const Quaternion qTurned = mthAnglesToQuaternion(Vector3f(PST_PI / 2, 0, 0));  // heading 90: along -X
  const struct {
    const char *strCase;
    Quaternion q;
    FLOAT fLaunch;
    Vector3f vVelocity;
  } acases[] = {
    {"-1 takes the parameters' speed", Quaternion::Identity(), -1.0f, Vector3f(0, 0, -30)},
    {"0 is used as it is", Quaternion::Identity(), 0.0f, Vector3f(0, 0, 0)},
    {"another speed as it is", qTurned, 12.0f, Vector3f(-12, 0, 0)},
    {"a zero rotation is the identity", Quaternion(0, 0, 0, 0), 10.0f, Vector3f(0, 0, -10)},
  };
  for (const auto &c : acases) {
    CBaseProjectileProperties *pbpp = ShotAt(Vector3f(0, 2, 0), c.q);
    pbpp->bpp_fLaunchVelocity = c.fLaunch;
    CBaseProjectileEntity *pen = Launch(ps_pbp.Get(), pbpp);
    ASSERT_NE(pen->en_pbo, nullptr) << c.strCase;
    // The body moves by the first velocity, the second is the replicated one and the third is what
    // seeking turns, so a launch has to set them alike.
    ExpectNear(pen->en_pbo->GetLinearVelocity(), c.vVelocity, c.strCase);
    ExpectNear(pen->en_vNetVelocity, c.vVelocity, c.strCase);
    ExpectNear(pen->en_vLastDesiredVelocty, c.vVelocity, c.strCase);
    EXPECT_EQ(pen->en_fLaunchVelocity, c.fLaunch == -1.0f ? 30.0f : c.fLaunch) << c.strCase;
    // Looking at x and w picks out the zero rotation: the identity has a w of 1 and the turned one
    // about 0.71, so neither is mistaken for it.
    EXPECT_NEAR(std::fabs(Dot(pen->GetPlacement().q, c.q.x == 0 && c.q.w == 0 ? Quaternion::Identity() : c.q)), 1.0f,
                1e-5f) << c.strCase;
    ExpectNear(pen->GetPlacement().v, Vector3f(0, 2, 0), c.strCase);
    pen->Delete();
  }
}

// The pitch is taken out of the rotation and the velocity is made from what is left, so the
// projectile flies at the full 30 m/s. Flattening a pitched velocity would have left 30 x cos 0.4,
// about 27.6.
TEST_F(ProjectileSetup, AHorizontalProjectileLosesThePitchAndKeepsHeadingAndBank) {
  ps_pbp->bp_bHorizontalProjectile = TRUE;
  const Vector3f vAngles(0.7f, 0.4f, 0.3f);
  CBaseProjectileProperties *pbpp = ShotAt(Vector3f(0, 2, 0), mthAnglesToQuaternion(vAngles));
  CBaseProjectileEntity *pen = Launch(ps_pbp.Get(), pbpp);
  const Vector3f vGot = mthMatrixToAngles(mthQuaternionToMatrix(pen->en_qvNetPlacement.q));
  EXPECT_NEAR(vGot.x, 0.7f, 1e-4f);
  EXPECT_NEAR(vGot.y, 0.0f, 1e-4f);
  EXPECT_NEAR(vGot.z, 0.3f, 1e-4f);
  // It flies level, along its heading.
  const Vector3f v = pen->en_vNetVelocity;
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
  ExpectNear(v, mthAnglesToDirection(Vector3f(0.7f, 0, 0)) * 30.0f, "velocity");
}

TEST_F(ProjectileSetup, FallingAndSeekingCastShadowsAndOnlyFallingFalls) {
  const struct {
    ULONG ulFlags;
    BOOL bShadow, bGravity;
  } acases[] = {
    {0, FALSE, FALSE},
    {PF_FALLING, TRUE, TRUE},
    {PF_SEEK_TARGET, TRUE, FALSE},
    {PF_FALLING | PF_SEEK_TARGET, TRUE, TRUE},
  };
  // Without a frequency the seeking cases would log that it is 0, as the test of failing set-ups
  // shows.
  ps_pbp->bp_fSeekFrequency = 0.5f;
  for (const auto &c : acases) {
    ps_pbp->bp_ulFlags = c.ulFlags;
    CBaseProjectileEntity *pen = Launch(ps_pbp.Get(), ShotAt(Vector3f(0, 3, 0)));
    ASSERT_NE(pen->en_pbo, nullptr) << c.ulFlags;
    EXPECT_EQ((pen->en_pre->as_ulFlags & ASF_CAST_SHADOW) != 0, (bool)c.bShadow) << c.ulFlags;
    // The flag switches gravity off, so the comparison is turned round: a clear flag means that
    // the projectile falls.
    EXPECT_EQ((pen->en_pbo->as_ulFlags & ASF_NOGRAVITY) == 0, (bool)c.bGravity) << c.ulFlags;
    EXPECT_EQ(pen->en_pbo->bo_fFrictionMultiplier, (c.ulFlags & PF_SEEK_TARGET) ? 0.0f : 1.0f) << c.ulFlags;
    EXPECT_EQ(pen->en_pre->re_mlMirrorLevel, ML_EFFECTS);
    EXPECT_NE(pen->en_pre->as_ulFlags & ASF_VIS_DONT_CLASSIFY, 0u);
    pen->Delete();
  }
  // Only the falling one comes down.
  ps_pbp->bp_ulFlags = PF_FALLING;
  CBaseProjectileEntity *penFalling = Launch(ps_pbp.Get(), ShotAt(Vector3f(0, 3, 0)));
  // The falling projectile got its gravity at launch, so clearing the shared flag now affects the
  // next launch and not that one.
  ps_pbp->bp_ulFlags = 0;
  CBaseProjectileEntity *penStraight = Launch(ps_pbp.Get(), ShotAt(Vector3f(5, 3, 0)));
  Ticks(4);
  EXPECT_LT(penFalling->GetPlacement().v.y, 2.95f);
  EXPECT_NEAR(penStraight->GetPlacement().v.y, 3.0f, 1e-3f);
}

// Two of the cases stop before a model or body is made. The third, seeking without a frequency,
// logs its message but carries on and gets both.
TEST_F(ProjectileSetup, ASetUpThatCannotGoOnSaysWhyAndLeavesAnInertProjectile) {
  // A model without the mechanism, in a file, so that the message names it.
  Ptr<CResource> presNoDefault;
  {
    SPrjModel pm;
    pm.pm_bDefault = FALSE;
    pm.pm_fBigSize = 1.0f;
    Ptr<CModelConfiguration> pmc = NewProjectileModel(pm);
    CResource *pmesh = pmc->GetMesh(0);
    CResource *pmth = pmc->mc_pmthMechanisms.Get();
    // The new pointer has to take the model before pmc lets go of it on the next line, or the
    // model would be destroyed.
    Ptr<CResource> pres(pmc.Get());
    pmc = nullptr;
    presNoDefault = tstWriteResourceFile(PST_NO_DEFAULT_FILE, pres, {pmesh, pmth});
  }
  ASSERT_NE(presNoDefault.Get(), nullptr);
  Ptr<CBaseProjectileParams> pbpNoDefault =
    NewProjectileParams(dynamic_cast<CModelConfiguration *>(presNoDefault.Get()));
  ps_pbp->bp_ulFlags = PF_SEEK_TARGET;  // without a seek frequency
  const struct {
    const char *strCase;
    CBaseProjectileParams *pbp;
    const char *strMessage;  // null: nothing
    BOOL bModel, bBody;
  } acases[] = {
    {"no parameters", nullptr, nullptr, FALSE, FALSE},
    {"no mechanism", pbpNoDefault.Get(),
     "Projectile's model \"" PST_NO_DEFAULT_FILE "\" doesn't have required mechanism: \"Default\".\n", FALSE, FALSE},
    {"seeking without frequency", ps_pbp.Get(),
     "Projectile CBaseProjectileEntity has target seeking ability but seek frequency is 0\n", TRUE, TRUE},
  };
  for (const auto &c : acases) {
    CLogLines ll(LL_INFO);
    CBaseProjectileEntity *pen = Launch(c.pbp, ShotAt(Vector3f(0, 3, 0)));
    // Copied before anything else is asked of the projectile, so the lines are those of the launch
    // alone.
    const std::vector<std::string> astr = ll.Lines();
    if (c.strMessage == nullptr) {
      EXPECT_TRUE(astr.empty()) << c.strCase;
    } else {
      ASSERT_EQ(astr.size(), 1u) << c.strCase;
      EXPECT_EQ(astr[0], c.strMessage) << c.strCase;
    }
    EXPECT_EQ(pen->en_pre != nullptr, (bool)c.bModel) << c.strCase;
    EXPECT_EQ(pen->en_pbo != nullptr, (bool)c.bBody) << c.strCase;
    // Without a model the update value is 0, whereas the behaviour below stays dynamic even then.
    EXPECT_EQ(pen->GetNetUpdateValue(), c.bModel ? 6 : 0) << c.strCase;
    EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC) << c.strCase;
    pen->Delete();
  }
}

// A projectile whose mechanism has no name (made as the base class it is
// the same size as).
class CPstNamelessProjectile : public CBaseProjectileEntity {
public:
  IDENT GetMechanismName(void) override { return IDENT(); }
};
// The object is constructed in storage obtained for the base class, so a data member that made it
// larger must stop the build.
static_assert(sizeof(CPstNamelessProjectile) == sizeof(CBaseProjectileEntity));

TEST_F(ProjectileSetup, AnEmptyMechanismNameIsReported) {
  CLogLines ll(LL_INFO);
  CPstNamelessProjectile *pen = LaunchEntity(new (mdTypeOf<CBaseProjectileEntity>()) CPstNamelessProjectile,
                                             ps_pbp.Get(), ShotAt(Vector3f(0, 3, 0)), TRUE);
  // The empty name ends the set-up before there is a model, and this one message is all that is
  // logged.
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(ll.Lines()[0], "Invalid projectile mechanism\n");
  EXPECT_EQ(pen->en_pre, nullptr);
  pen->Delete();
}

// The think is ScriptExplode in all the cases and its time is what differs: now for a hit that
// stops the shot, 2.5 s later for no hit or an evil puppet that is pierced. Piercing does not help
// against the wall, nor against the good puppet even with a power of 5.
TEST_F(ProjectileSetup, BootSchedulesTheExplosionAtOnceForAPointBlankShotElseAfterTheLifeTime) {
  CPwtWalkerPuppet *penEvil = NewWalker(NewWalkerProperties(Vector3f(3, 0.6f, -3)));
  penEvil->en_baAlignment = BA_EVIL;
  CPwtWalkerPuppet *penGood = NewWalker(NewWalkerProperties(Vector3f(-3, 0.6f, -3)));
  penGood->en_baAlignment = BA_GOOD;
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 2, -8), Vector3f(4, 4, 1));
  ps_pbp->bp_fLifeTime = 2.5f;
  const struct {
    const char *strCase;
    CEntity *penHit;
    SLONG slPiercing;
    BOOL bAtOnce;
  } acases[] = {
    {"nothing hit", nullptr, -1, FALSE},
    {"a wall", penWall, -1, TRUE},
    {"an evil puppet", penEvil, -1, TRUE},
    {"a piercing shot, a wall", penWall, 1, TRUE},
    {"a piercing shot, a good puppet", penGood, 5, TRUE},
    {"a piercing shot, an evil puppet", penEvil, 1, FALSE},
  };
  for (const auto &c : acases) {
    // The maximum stays at its default of -1, so the minimum is what switches piercing on here.
    ps_pbp->bp_slPiercingPowerMin = c.slPiercing;
    CBaseProjectileProperties *pbpp = ShotAt(Vector3f(0, 3, 0));
    pbpp->bpp_henImmediatellyHit = Handle<CEntity>(c.penHit);
    CBaseProjectileEntity *pen = Launch(ps_pbp.Get(), pbpp);
    Time tm{0};
    EXPECT_EQ(PendingThink(pen, &tm), &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>) << c.strCase;
    EXPECT_EQ(tm, Now() + stmDelayToTime(c.bAtOnce ? 0.0f : 2.5f)) << c.strCase;
    pen->Delete();
  }
}

// The same shot is launched twice, first under a default network state, which has authority, and
// then as a connected client. The client takes over the inflictor but none of the other values
// checked, and it launches at the parameters' speed.
TEST_F(ProjectileSetup, OnlyTheGameWithAuthorityTakesTheShotsValues) {
  CPwtWalkerPuppet *penHit = NewWalker(NewWalkerProperties(Vector3f(3, 0.6f, -3)));
  const SNetworkState nsSaved = netGetState();
  for (BOOL bClient : {FALSE, TRUE}) {
    SNetworkState ns;
    if (bClient) {
      ns.ns_bInterface = TRUE;
      ns.ns_bConnectedClient = TRUE;
    }
    netSetState(ns);
    CBaseProjectileProperties *pbpp = ShotAt(Vector3f(0, 3, 0));
    pbpp->bpp_fFireingPower = 0.5f;
    pbpp->bpp_fLaunchVelocity = 20.0f;
    pbpp->bpp_fDamageMultiplier = 3.0f;
    pbpp->bpp_diInflictor.di_fDamageMultiplier = 2.0f;
    pbpp->bpp_henImmediatellyHit = Handle<CEntity>(penHit);
    pbpp->bpp_idDamageInflictorWeapon = IDENT("Rocket");
    CBaseProjectileEntity *pen = Launch(ps_pbp.Get(), pbpp, FALSE);
    // Put back straight after the launch, so that the checks and the deletion run under the state
    // the test found.
    netSetState(nsSaved);
    EXPECT_EQ(pen->en_fFireingPower, bClient ? 0.0f : 0.5f) << bClient;
    EXPECT_EQ(pen->en_fLaunchVelocity, bClient ? 30.0f : 20.0f) << bClient;
    // With authority, 3 from the shot times 2 from its inflictor makes 6.
    EXPECT_EQ(pen->en_fDamageMultiplier, bClient ? 0.0f : 6.0f) << bClient;
    EXPECT_EQ(pen->en_henImmediatellyHit.Get(), bClient ? nullptr : penHit) << bClient;
    EXPECT_EQ(pen->en_idDamageInflictorWeapon, bClient ? IDENT() : IDENT("Rocket")) << bClient;
    // Who fired is everyone's to know.
    EXPECT_EQ(pen->en_diInflictor.di_fDamageMultiplier, 2.0f) << bClient;
    pen->Delete();
  }
}

TEST_F(ProjectileSetup, ItsTrailFlyingSoundAndLightHangOnTheModel) {
  CModelConfiguration *pmc = ps_pbp->bp_pmcModel.Get();
  Ptr<CStaticSound> pss = sndtestStaticSound(1.0f);
  Ptr<CEffect> pef(new (mdTypeOf<CEffect>()) CEffect);
  CWeightedSound *pws = tstAddSchemeTerm(pmc, "Flying", pss.Get(), pef.Get());
  pws->ws_fVolume = 0.5f;
  pws->ws_fPitch = 1.5f;
  pws->ws_ulSoundFlags = SCF_3D | SCF_LOOPING;
  ps_pbp->bp_fFlyingSoundFallOff = 40.0f;  // the hot spot stays the game's
  // The model's stretch is this times the shot's 1.5, so 3 on each axis, while the trail effect
  // below gets the 2 alone.
  ps_pbp->bp_fStretch = 2.0f;
  ps_pbp->bp_pflpFastLightParams = Ptr<CFastLightParams>(new (mdTypeOf<CFastLightParams>()) CFastLightParams);
  ps_pbp->bp_vFastLightOffset = Vector3f(0, 0.5f, 0);
  CBaseProjectileProperties *pbpp = ShotAt(Vector3f(0, 3, 0));
  pbpp->bpp_fFireingPower = 0.25f;
  pbpp->bpp_fStretch = 1.5f;
  // Not booted yet: the parts exist, but the sound has to be silent until OnBoot is called below.
  CBaseProjectileEntity *pen = Launch(ps_pbp.Get(), pbpp, FALSE);
  EXPECT_EQ(pen->en_pre->GetStretch(), Vector3f(3, 3, 3));

  CEffectRenderable *per = pen->en_preTrail;
  ASSERT_NE(per, nullptr);
  EXPECT_EQ(per->as_pasParent, pen->en_pre);
  EXPECT_EQ(per->GetOwner(), pen);
  EXPECT_EQ(per->er_ei.GetEffect(), pef.Get());
  EXPECT_EQ(per->er_ei.ei_fEffectStretch, 2.0f);
  EXPECT_EQ(per->er_ei.ei_fEffectPower, 0.25f);

  CSoundSource *pssSource = pen->en_pssFlying;
  ASSERT_NE(pssSource, nullptr);
  EXPECT_EQ(pssSource->as_pasParent, pen->en_pre);
  EXPECT_EQ(pen->en_pbsFlyingSound.Get(), pss.Get());
  EXPECT_EQ(pen->en_ulSoundFlags, (ULONG)(SCF_3D | SCF_LOOPING));
  const CSoundChannel &sc = *pssSource->ss_pscChannel;
  EXPECT_EQ(sc.sc_fVolume, 0.5f);
  EXPECT_EQ(sc.sc_fPitch, 1.5f);
  EXPECT_EQ(sc.sc_fFallOff, 40.0f);
  EXPECT_EQ(sc.sc_fHotSpot, plf_ggp.ggp_fProjectileDefFlyingSoundHotSpot);
  // It plays once the projectile boots.
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), nullptr);
  pen->OnBoot();
  EXPECT_EQ(sc.sc_pbsPlaying.Get(), pss.Get());

  CFastLightRenderable *pflre = pen->en_preFastLight;
  ASSERT_NE(pflre, nullptr);
  EXPECT_EQ(pflre->as_pasParent, pen->en_pre);
  EXPECT_EQ(pflre->GetRelativePlacement().v, Vector3f(0, 0.5f, 0));
  EXPECT_EQ(pflre->flre_tmStart, pen->en_tmSpawnTime);

  // The trail outlives the other parts, but not the projectile.
  Box3f box;
  pen->GetBoundingBox(box);
  // With a trail, the projectile's box is the model's box widened to take in the trail's.
  Box3f boxBoth = pen->en_pre->GetBoundingBox();
  boxBoth.Include(per->GetBoundingBox());
  EXPECT_EQ(box, boxBoth);
  // The handle does not keep the trail alive and reads null once it is gone. That lets the last
  // line check the deletion, when the raw pointer could no longer be followed.
  const Handle<CAspect> hasTrail(per);
  pen->DestroyParts();
  EXPECT_EQ(pen->en_preTrail, per);
  EXPECT_EQ(pen->en_pssFlying, nullptr);
  EXPECT_EQ(pen->en_preFastLight, nullptr);
  pen->Delete();
  EXPECT_EQ(hasTrail.Get(), nullptr);
}

// The animations on the model decide which entry is newest. The parameters name just Grow, and
// Alive is picked up by its own name when the model has it, ending up as the newest entry.
TEST_F(ProjectileSetup, TheGrowAnimationPlaysOnceAndAliveLoopsOverIt) {
  const struct {
    BOOL bAlive;
    std::vector<std::string> astrNewest;
  } acases[] = {
    {FALSE, {"Grow@0/0"}},
    {TRUE, {"Alive@-1/1"}},
  };
  for (const auto &c : acases) {
    // Each case gets a new model, as animations added to a shared one would still be there in the
    // next.
    Ptr<CModelConfiguration> pmc = NewProjectileModel({});
    if (c.bAlive) {
      tstAddAnimations(pmc, {{"Grow", 9}, {"Alive", 9}});
    } else {
      tstAddAnimations(pmc, {{"Grow", 9}});
    }
    Ptr<CBaseProjectileParams> pbp = NewProjectileParams(pmc.Get());
    pbp->bp_idGrowAnimation = IDENT("Grow");
    CBaseProjectileEntity *pen = Launch(pbp.Get(), ShotAt(Vector3f(0, 3, 0)));
    // This has to be an assertion, because the next line reads the queue through the instance.
    ASSERT_NE(pen->en_pre->GetModelInstance(), nullptr);
    EXPECT_EQ(tstNewestAnimState(&pen->en_pre->GetModelInstance()->mi_aqAnimQueue), c.astrNewest) << c.bAlive;
    pen->Delete();
  }
}
