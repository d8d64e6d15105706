// A puppet in a test world as the spawn source of a spawner: the turn to the
// launch direction, the release without animation, the prepare and looping
// spawn animations whose events release, and the end of the sequence.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Puppet/Support/RecordingPuppet.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Puppet/AnimEvents/PuppetActionAnimEvents.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {
using VS = std::vector<std::string>;

// Notes the delay of every think it schedules; turns at the test's speed
// from the test's current look.
class CSpsPuppet : public CPuppetEntity {
public:
  // Delay and function of each scheduled think, oldest first. Entries stay after the think has
  // run, so a test that wants a fresh list clears it.
  std::vector<std::pair<FLOAT, FFunctionThunk>> sp_aThinks;
  // At the default of 0 the puppet cannot turn, and the wait for the turn shrinks to
  // PUPPET_THINK_ASAP. Tests that leave it alone therefore start releasing without a turning
  // delay.
  FLOAT sp_fRotationSpeed = 0.0f;
  Vector3f sp_vCurrentLook = Vector3f(0, 0, 0);
  // While this is FALSE the base class supplies the look and sp_vCurrentLook is ignored.
  BOOL sp_bOwnCurrentLook = FALSE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSpsPuppet>(); }
  // Notes the think and still passes it to the base class, so the sequence really runs when the
  // world ticks.
  CSMEntry *ScheduleThink(FLOAT fDelay, FFunctionThunk pfThink) override {
    sp_aThinks.push_back({fDelay, pfThink});
    return CPuppetEntity::ScheduleThink(fDelay, pfThink);
  }
  FLOAT GetMaxRotationSpeed(void) override { return sp_fRotationSpeed; }
  Vector3f GetDesiredLookDirEul(void) override {
    return sp_bOwnCurrentLook ? sp_vCurrentLook : CPuppetEntity::GetDesiredLookDirEul();
  }
  // Counts thinks that were scheduled, whether or not they have run or were cancelled since.
  INDEX CountThinks(FFunctionThunk pfThink) const {
    INDEX ct = 0;
    for (const auto &[fDelay, pf] : sp_aThinks) ct += pf == pfThink ? 1 : 0;
    return ct;
  }
};

// Keeps the placements it is asked to spawn at.
class CSpsSpawner : public CSpawnerEntity {
public:
  std::vector<QuatVect> ss_aqvReleased;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSpsSpawner>(); }
  // The base class is not called, so a release leaves just a placement here and the length of the
  // list is the number of releases.
  void OnSpawnSourceReady(const QuatVect &qvPlacement) override { ss_aqvReleased.push_back(qvPlacement); }
};

constexpr SDeclRecord _adrSpawnSourceTest[] = {
  mdStruct<CSpsPuppet>("CSpsPuppet").Base("CPuppetEntity"),
  mdStruct<CSpsSpawner>("CSpsSpawner").Base("CSpawnerEntity"),
};

// The two-bone model ("Arm" one unit above the origin) without a
// mechanism, with "Prepare" of half a second and "Spawn" of one second
// whose release event for "Arm" comes at 0.2 s.
Ptr<CModelConfiguration> SpawningModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  pmc->mc_psklSkeletion = tbmSkeleton();
  CAnimSet *pas = mdlNewAnimSet();
  // Frames 0 to 4 are five frames, which at ten a second last 0.5 s; frames 0 to 9 below last 1 s.
  atsAddAnimation(pas, "Prepare", 0, 4, 10.0f);
  CAnimation *pan = atsAddAnimation(pas, "Spawn", 0, 9, 10.0f);
  pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
  CPuppetReleaseSpawneeAnimEvent *pae = new (mdTypeOf<CPuppetReleaseSpawneeAnimEvent>()) CPuppetReleaseSpawneeAnimEvent;
  // Frame 2 at ten frames a second is the release time of 0.2 s.
  pae->ae_fFrame = 2.0f;
  pae->psae_idAttachment = IDENT("Arm");
  pan->an_paehHolder->aeh_caeEvents.Add(pae);
  // The set is filled by hand, so the step that follows a read is called here, after the last
  // animation and event are in.
  pas->mdPostRead();
  pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  return pmc;
}

class SpawnSource : public PuppetWorldFixture {
protected:
  // Away from the origin on purpose: a placement that left out the puppet's own position would
  // miss the expected point.
  const Vector3f SS_POSITION = Vector3f(2, 0, -3);
  CSpsPuppet *ss_pen = nullptr;
  CSpsSpawner *ss_pspn = nullptr;
  CRecordingBrain *ss_pbr = nullptr;

  void SetUp(void) override {
    PuppetWorldFixture::SetUp();
    CPuppetProperties *ppp = NewWalkerProperties(SS_POSITION);
    // The model has to be in the properties before CreateOf builds the puppet from them.
    ppp->ep_pmcInstanceModel = SpawningModel();
    ss_pen = CreateOf<CSpsPuppet>(ppp);
    ss_pen->OnBoot();
    // The loop test counts on this blend time: the spawn animation starts 0.5 - 0.1 = 0.4 s after
    // the prepare one.
    ss_pen->en_fAnimLerpTime = 0.1f;
    ss_pspn = new (mdTypeOf<CSpsSpawner>()) CSpsSpawner;
    ss_pspn->en_sfcSpawnEffectConfig =
      Ptr<CSpawnEffectConfiguration>(new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration);
    CSpawnEffectConfiguration &sfc = *ss_pspn->en_sfcSpawnEffectConfig.Get();
    sfc.sfxc_fSpawnSourceStopChance = -1.0f;  // never stops first
    // Names the attachment for releases made without an animation; with an animation, the event
    // carries the name itself.
    sfc.sfxc_idNoAnimAttachment = IDENT("Arm");
    ss_pbr = memNewTypedObject<CRecordingBrain>(mdTypeOf<CBrainEntity>());
    ss_pbr->en_henPuppet = ss_pen;
    ss_pen->en_henBrain = ss_pbr;
  }
  void TearDown(void) override {
    // The puppet lets go of the brain before the brain is deleted. The base TearDown comes last
    // because the puppet is still used here.
    ss_pen->en_henBrain = nullptr;
    obDeleteObject(ss_pbr);
    // A test that deletes the spawner itself must set ss_pspn to nullptr, or it would be deleted
    // twice.
    if (ss_pspn != nullptr) obDeleteObject(ss_pspn);
    PuppetWorldFixture::TearDown();
  }
  // No tick passes between the requests, so they pile up on the puppet before the first release is
  // served.
  void Request(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) ss_pen->RequestSpawnSource(ss_pspn);
  }
  CAnimQueue *Queue(void) { return &ss_pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue; }
  // Where the spawner is asked to spawn: the attachment "Arm".
  void ExpectAtArm(const QuatVect &qv) {
    // The bone sits one unit above the puppet, so the point is (2, 1, -3).
    const Vector3f vArm = SS_POSITION + Vector3f(0, 1, 0);
    EXPECT_NEAR(qv.v.x, vArm.x, 1e-4f);
    EXPECT_NEAR(qv.v.y, vArm.y, 1e-4f);
    EXPECT_NEAR(qv.v.z, vArm.z, 1e-4f);
    // A quaternion and its negative are the same rotation, so just the size of w is compared; 1
    // means the placement is not turned.
    EXPECT_NEAR(std::fabs(qv.q.w), 1.0f, 1e-4f);
  }
};

}  // namespace
MD_DECLARE_BLOCK("PuppetWorldTest", "SpawnSourceTest", _adrSpawnSourceTest);

// With neither animation name set, every release is a think that schedules the next one while
// requests remain. Three requests thus give three manual releases, but the brain hears a single
// "ActionFinished" at the end.
TEST_F(SpawnSource, WithoutSpawnAnimationEachReleaseIsAThinkOfItsOwnUntilTheRequestsAreUsedUp) {
  ASSERT_EQ(ss_pen->en_psState, PS_DEFAULT);
  Request(3);
  Ticks(6);
  ASSERT_EQ(ss_pspn->ss_aqvReleased.size(), 3u);
  for (const QuatVect &qv : ss_pspn->ss_aqvReleased) ExpectAtArm(qv);
  EXPECT_EQ(ss_pen->en_ctSpawnSourceRequests, 0);
  EXPECT_EQ(ss_pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(ss_pbr->rb_astrCalls, VS{"ActionFinished"});
  const FFunctionThunk pfRelease = &mdMethodThunk<&CPuppetEntity::ManuallyReleaseSpawnee>;
  EXPECT_EQ(ss_pen->CountThinks(pfRelease), 3);
  // The list also holds the sequence's other thinks, so those are passed over.
  for (const auto &[fDelay, pf] : ss_pen->sp_aThinks) {
    if (pf == pfRelease) {
      EXPECT_FLOAT_EQ(fDelay, PUPPET_THINK_ASAP);
    }
  }
  // The next request starts the sequence again.
  Request(1);
  Ticks(3);
  EXPECT_EQ(ss_pspn->ss_aqvReleased.size(), 4u);
}

// A release takes one request and asks for one spawn, or does neither. With no request left the
// count is not lowered further: 0 stays 0 and -1 stays -1. Without a spawner the two requests stay
// untouched.
TEST_F(SpawnSource, AReleaseEventServesOneRequestOnlyWhileTheSpawnerIsThere) {
  const struct {
    INDEX ctRequests;
    BOOL bSpawner;
    size_t ctReleased;
    INDEX ctLeft;
  } acases[] = {{2, TRUE, 1, 1}, {1, TRUE, 1, 0}, {0, TRUE, 0, 0}, {-1, TRUE, 0, -1}, {2, FALSE, 0, 2}};
  for (const auto &c : acases) {
    ss_pspn->ss_aqvReleased.clear();
    ss_pen->en_henSpawnerThatUsesUs = c.bSpawner ? ss_pspn : nullptr;
    ss_pen->en_ctSpawnSourceRequests = c.ctRequests;
    ss_pen->ReleaseSpawnee(IDENT("Arm"));
    EXPECT_EQ(ss_pspn->ss_aqvReleased.size(), c.ctReleased) << c.ctRequests << " " << c.bSpawner;
    EXPECT_EQ(ss_pen->en_ctSpawnSourceRequests, c.ctLeft) << c.ctRequests << " " << c.bSpawner;
    // The check on the placement needs an entry, so rows that release nothing skip it.
    if (c.ctReleased == 1) ExpectAtArm(ss_pspn->ss_aqvReleased[0]);
  }
}

// The look holds heading in x and pitch in y, with heading 0 along negative z. (-3, 0, 0) gives a
// heading of half pi, and (0, 1, -1) climbs as much as it advances, so its pitch is a quarter pi.
// A velocity of zero has no direction, so no look is forced.
TEST_F(SpawnSource, ThePuppetLooksAlongTheLaunchVelocityAndAPlainPuppetDoesNotWaitToTurn) {
  const FLOAT fHalfPi = 0.5f * MTH_PI;
  const struct {
    Vector3f vVelocity;
    BOOL bForced;
    Vector3f vLook;
  } acases[] = {
    {Vector3f(0, 5, 0), TRUE, Vector3f(0, fHalfPi, 0)},
    // Nearly straight up still has no heading of its own.
    {Vector3f(0.0001f, 5, 0), TRUE, Vector3f(0, fHalfPi, 0)},
    {Vector3f(0, -0.5f, 0), TRUE, Vector3f(0, -fHalfPi, 0)},
    {Vector3f(-3, 0, 0), TRUE, Vector3f(fHalfPi, 0, 0)},
    {Vector3f(0, 1, -1), TRUE, Vector3f(0, 0.25f * MTH_PI, 0)},
    {Vector3f(0, 0, 0), FALSE, Vector3f(0, 0, 0)},
  };
  // The look follows the launch velocity because this flag is set here; SetUp leaves it alone.
  ss_pspn->en_sfcSpawnEffectConfig->sfxc_bShouldMatchThrowDir = TRUE;
  ss_pen->en_henSpawnerThatUsesUs = ss_pspn;
  for (const auto &c : acases) {
    // The rows share one puppet, so the forced look is cleared; otherwise the last row would find
    // the flags set by the row before.
    ss_pen->en_bUserForcedDesiredLookDir = ss_pen->en_bForceDesiredLookDir = FALSE;
    ss_pen->en_vForcedDesiredLookDirEul = Vector3f(0, 0, 0);
    ss_pen->sp_aThinks.clear();
    ss_pspn->en_vSpawnVelocity = c.vVelocity;
    ss_pen->SpawnSourceStopped();
    EXPECT_EQ(ss_pen->en_bUserForcedDesiredLookDir, c.bForced);
    EXPECT_EQ(ss_pen->en_bForceDesiredLookDir, c.bForced);
    EXPECT_NEAR(ss_pen->en_vForcedDesiredLookDirEul.x, c.vLook.x, 1e-5f) << c.vVelocity.x;
    EXPECT_NEAR(ss_pen->en_vForcedDesiredLookDirEul.y, c.vLook.y, 1e-5f) << c.vVelocity.y;
    EXPECT_EQ(ss_pen->en_vForcedDesiredLookDirEul.z, 0.0f);
    // Exactly one think may follow, and it comes as soon as possible because the puppet's rotation
    // speed is 0.
    ASSERT_EQ(ss_pen->sp_aThinks.size(), 1u);
    EXPECT_EQ(ss_pen->sp_aThinks[0].second, &mdMethodThunk<&CPuppetEntity::OnLookDirMatched>);
    EXPECT_FLOAT_EQ(ss_pen->sp_aThinks[0].first, PUPPET_THINK_ASAP);
  }
}

// Heading and pitch turn at the same time, so the larger difference decides. In the fourth row the
// heading differs by 0.2 and the pitch by 0.5 + 0.5 = 1, which at speed 2 takes 0.5 s. In the last
// row 3 and -3 are 6 apart, but the short way is 2 pi - 6, about 0.28. A speed of zero or less
// gives the shortest think delay instead of a division.
TEST_F(SpawnSource, TheTurnTakesTheLargerWrappedAngleOverTheRotationSpeed) {
  const struct {
    FLOAT fSpeed;
    Vector3f vDesired;
    FLOAT fAddedPitch;
    Vector3f vCurrent;
    FLOAT fSeconds;
  } acases[] = {
    {0.0f, Vector3f(2, 0, 0), 0.0f, Vector3f(0, 0, 0), PUPPET_THINK_ASAP},
    {-1.0f, Vector3f(2, 0, 0), 0.0f, Vector3f(0, 0, 0), PUPPET_THINK_ASAP},
    {2.0f, Vector3f(1, 0, 0), 0.0f, Vector3f(0, 0, 0), 0.5f},
    {2.0f, Vector3f(0, 0.5f, 0), 0.5f, Vector3f(0.2f, 0, 0), 0.5f},
    // Across the wrap the short way round counts.
    {1.0f, Vector3f(3, 0, 0), 0.0f, Vector3f(-3, 0, 0), 2.0f * MTH_PI - 6.0f},
  };
  // From here the current look comes from the table rather than from the base class.
  ss_pen->sp_bOwnCurrentLook = TRUE;
  for (const auto &c : acases) {
    ss_pen->sp_fRotationSpeed = c.fSpeed;
    ss_pen->en_vDesiredLookDirEul = c.vDesired;
    ss_pen->en_fPitchAddedToDesiredLookDirEul = c.fAddedPitch;
    ss_pen->sp_vCurrentLook = c.vCurrent;
    EXPECT_NEAR(ss_pen->GetTimeToReachDesiredLookDir(), c.fSeconds, 1e-5f) << c.fSpeed << " " << c.vDesired.x;
  }
  // The base puppet does not turn at all.
  EXPECT_EQ(ss_pen->CPuppetEntity::GetMaxRotationSpeed(), 0.0f);
}

TEST_F(SpawnSource, TheSpawnAnimationLoopsAfterThePrepareOneUntilItsEventsServeEveryRequest) {
  CSpawnEffectConfiguration &sfc = *ss_pspn->en_sfcSpawnEffectConfig.Get();
  // The names must be set before the first request, since the sequence picks its animations from
  // them.
  sfc.sfxc_idSpawnSourcePrepareAnimation = IDENT("Prepare");
  sfc.sfxc_idSpawnSourceAnimation = IDENT("Spawn");
  Request(3);
  Ticks(1);
  EXPECT_EQ(ss_pen->en_psState, PS_BEING_SPAWN_SOURCE);
  EXPECT_EQ(tstNewestAnimState(Queue()), VS{"Prepare@3/2"});
  // The prepare animation lasts 0.5 s less the blend of 0.1 s: the spawn
  // animation fades in over its end.
  Ticks(9);
  EXPECT_EQ(tstNewestAnimState(Queue()), VS({"Prepare@3/2", "Spawn@3/1"}));
  // The spawn animation has started but its event at 0.2 s is still ahead, so nothing is released
  // yet.
  EXPECT_TRUE(ss_pspn->ss_aqvReleased.empty());
  // One release in each loop of a second: three loops.
  Ticks(20);
  // One loop serves one request; with two left, the puppet has to stay in its state and keep
  // looping.
  EXPECT_EQ(ss_pspn->ss_aqvReleased.size(), 1u);
  EXPECT_EQ(ss_pen->en_psState, PS_BEING_SPAWN_SOURCE);
  Ticks(60);
  ASSERT_EQ(ss_pspn->ss_aqvReleased.size(), 3u);
  for (const QuatVect &qv : ss_pspn->ss_aqvReleased) ExpectAtArm(qv);
  EXPECT_EQ(ss_pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(ss_pen->en_ctSpawnSourceRequests, 0);
  // The spawn animation no longer plays.
  for (const std::string &str : tstNewestAnimState(Queue())) EXPECT_EQ(str.find("Spawn"), std::string::npos);
  EXPECT_EQ(ss_pbr->rb_astrCalls, VS{"ActionFinished"});
  // The events did all the releasing, so no manual release may have been scheduled beside them.
  EXPECT_EQ(ss_pen->CountThinks(&mdMethodThunk<&CPuppetEntity::ManuallyReleaseSpawnee>), 0);
}

// Two requests are still open when the spawner is deleted. The puppet has to notice this on a
// later tick, drop the requests, stop the animation, clear both look flags and tell the brain
// once, or it would stay a spawn source for good.
TEST_F(SpawnSource, ASpawnerThatIsGoneEndsTheSequenceAndTheForcedLook) {
  ss_pspn->en_sfcSpawnEffectConfig->sfxc_idSpawnSourceAnimation = IDENT("Spawn");
  ss_pspn->en_sfcSpawnEffectConfig->sfxc_bShouldMatchThrowDir = TRUE;
  ss_pspn->en_vSpawnVelocity = Vector3f(1, 0, 0);
  Request(2);
  Ticks(3);
  EXPECT_EQ(ss_pen->en_psState, PS_BEING_SPAWN_SOURCE);
  EXPECT_TRUE(ss_pen->en_bForceDesiredLookDir);
  EXPECT_EQ(tstNewestAnimState(Queue()), VS{"Spawn@3/1"});
  obDeleteObject(ss_pspn);
  // Tells TearDown that the spawner is already deleted.
  ss_pspn = nullptr;
  Ticks(20);
  EXPECT_EQ(ss_pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(ss_pen->en_ctSpawnSourceRequests, 0);
  EXPECT_FALSE(ss_pen->en_bForceDesiredLookDir);
  EXPECT_FALSE(ss_pen->en_bUserForcedDesiredLookDir);
  EXPECT_TRUE(tstNewestAnimState(Queue()).empty());
  EXPECT_EQ(ss_pbr->rb_astrCalls, VS{"ActionFinished"});
}

// The state is set by hand with a count of 0, as if a think came after the last request. The
// release must leave the count at 0 and still end the state.
TEST_F(SpawnSource, AReleaseCalledWithNoRequestLeftReleasesNothingAndEndsTheSequence) {
  ss_pen->en_henSpawnerThatUsesUs = ss_pspn;
  ss_pen->SetState(PS_BEING_SPAWN_SOURCE);
  ss_pen->ManuallyReleaseSpawnee();
  EXPECT_TRUE(ss_pspn->ss_aqvReleased.empty());
  EXPECT_EQ(ss_pen->en_ctSpawnSourceRequests, 0);
  EXPECT_EQ(ss_pen->en_psState, PS_DEFAULT);
}
