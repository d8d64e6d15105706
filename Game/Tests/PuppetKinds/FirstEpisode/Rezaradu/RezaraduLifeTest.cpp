// The boss's life up to the fight: the undrawn, invulnerable wait, the
// trigger that starts it once, the five-second rise from size 1.25, the
// start of the fight, and a size that rebuilds nothing when it stays.
#include "Game/Tests/PuppetKinds/FirstEpisode/Rezaradu/RezaraduWorld.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include <gtest/gtest.h>

namespace {
using RezaraduLife = RezaraduWorldFixture;
}  // namespace

TEST_F(RezaraduLife, ItWaitsUndrawnAndInvulnerableAndATriggerStartsItOnce) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_TRUE(pen->IsInvulnerable());
  ASSERT_NE(pen->en_pre, nullptr);
  // The model exists from the start; this flag is what keeps it out of the game's picture.
  EXPECT_NE(pen->en_pre->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  EXPECT_EQ(pen->GetCollisionCategoryName(), IDENT("ignoreall"));
  EXPECT_EQ(pen->en_preRezaradu.Get(), nullptr);
  EXPECT_NE(pen->en_pgppWindProjectileParams.Get(), nullptr);
  // Other events change nothing.
  EActivate eeActivate;
  // HandleEvent returns 0 for an event it does not take and 1 for one it does.
  EXPECT_EQ(pen->HandleEvent(eeActivate), 0);
  EXPECT_FALSE(pen->en_bTriggered);

  ETrigger ee;
  EXPECT_EQ(pen->HandleEvent(ee), 1);
  EXPECT_TRUE(pen->en_bTriggered);
  EXPECT_TRUE(pen->IsStepping());
  CVQ1RezaraduRenderable *pre = pen->en_preRezaradu.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->as_pasParent, pen->en_pre);
  EXPECT_EQ(pen->en_fCurrentSize, REZARADU_RISE_SIZE);
  const Time tmRise = pen->en_tmGrowthStart;
  Time tmBoss;
  EXPECT_EQ(Pending(pen, &tmBoss), &mdMethodThunk<&CVQ1RezaraduPuppetEntity::StartBoss>);
  // The fight is planned for 3 s after the trigger, while the rise takes 5 s, so the two overlap.
  EXPECT_EQ(tmBoss, Now() + ectDelay(3.0f));

  Ticks(pen, 10);
  // A second trigger is still answered with 1, but the same renderable and the same start time
  // show that no second rise began.
  EXPECT_EQ(pen->HandleEvent(ee), 1);
  EXPECT_EQ(pen->en_preRezaradu.Get(), pre);
  EXPECT_EQ(pen->en_tmGrowthStart, tmRise);
  // Ten ticks are half a second: at 2.25 per second the size is near 1.25 + 1.125 = 2.375.
  EXPECT_GT(pen->en_fCurrentSize, REZARADU_RISE_SIZE);
}

TEST_F(RezaraduLife, TheRiseLastsFiveSecondsThenTheBossFightsFromTheBaseSize) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  ETrigger ee;
  pen->HandleEvent(ee);
  const Time tmStart = Now();
  // "Raise" ends after 3 s: the fight starts, the boss still grows.
  Ticks(pen, 61);
  // 61 ticks are 3.05 s, one tick past the planned StartBoss.
  EXPECT_FALSE(pen->IsInvulnerable());
  EXPECT_EQ(pen->GetCollisionCategoryName(), IDENT("rezaradu"));
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), pen);
  EXPECT_EQ(plf_pwie->en_strBossName, CString("Rezaradu"));
  // The fight starts 3 s after the trigger and the first wind is due 10 s into it, which makes 13
  // s.
  EXPECT_NEAR(timToSeconds(pen->en_tmWindNextFire - tmStart), 13.0f, 0.051f);
  while (pen->en_tmGrowthStart != REZARADU_NO_TIME && Now() < tmStart + simSecondsToTime(6.0)) Tick(pen);
  // (12.5 - 1.25) / 2.25 per second = 5 s, give or take one tick.
  EXPECT_NEAR(timToSeconds(Now() - tmStart), 5.0f, 0.051f);
  EXPECT_EQ(pen->en_fCurrentSize, REZARADU_BASE_SIZE);
  EXPECT_FLOAT_EQ(pen->en_preRezaradu.Get()->re_fStretch, 1.0f);
}

TEST_F(RezaraduLife, AnUnchangedSizeKeepsMechanismPlacementAndStretch) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss(Vector3f(3, 40, -2));
  // The address is kept to tell a rebuild: as long as the size stays, ApplySize must leave this
  // very object in place.
  CMechanism *pmch = pen->en_pmch;
  ASSERT_NE(pmch, nullptr);
  const QuatVect qv = pen->GetPlacement();
  for (INDEX i = 0; i < 3; i++) pen->ApplySize();
  EXPECT_EQ(pen->en_pmch, pmch);
  EXPECT_EQ(pen->GetPlacement(), qv);
  EXPECT_EQ(pen->en_pre->GetStretch(), Vector3f(12.5f, 12.5f, 12.5f));
  // A new size builds a new mechanism where the boss stands.
  pen->en_fCurrentSize = 25.0f;
  pen->ApplySize();
  // Only null is ruled out here, because a rebuilt mechanism may land at the old address.
  // en_fBuiltSize is what proves the rebuild.
  EXPECT_NE(pen->en_pmch, nullptr);
  EXPECT_EQ(pen->en_fBuiltSize, 25.0f);
  EXPECT_EQ(pen->en_pre->GetStretch(), Vector3f(25, 25, 25));
  EXPECT_NEAR(pen->GetPlacement().v.y, 40.0f, 1e-4f);
}

TEST_F(RezaraduLife, OnlyTheHeadingTurnsAtAHundredDegreesASecond) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  Tick(nullptr);
  // All three angles are wished for, so the zeros checked below show that the other two are
  // ignored and not merely unset.
  pen->en_vDesiredLookDirEul = Vector3f(1.0f, 0.5f, 0.3f);
  pen->LerpToDesiredVelocityAndLook();
  Vector3f vAngles = mthQuaternionToAngles(pen->GetPlacement().q);
  // A hundred degrees are 1.7453 radians; one step of 0.05 s turns about 0.087 of them.
  EXPECT_NEAR(vAngles.x, 1.7453294f * 0.05f, 1e-4f);
  EXPECT_NEAR(vAngles.y, 0.0f, 1e-5f);
  EXPECT_NEAR(vAngles.z, 0.0f, 1e-5f);
  // Placing the boss resets its wish; the brain gives it every step.
  for (INDEX i = 0; i < 20; i++) {
    // Twenty more steps could turn 1.75 radians, but the wish of 1.0 is reached after about twelve
    // in all. The rest must hold the heading there without overshooting.
    pen->en_vDesiredLookDirEul = Vector3f(1.0f, 0.5f, 0.3f);
    pen->LerpToDesiredVelocityAndLook();
  }
  vAngles = mthQuaternionToAngles(pen->GetPlacement().q);
  EXPECT_NEAR(vAngles.x, 1.0f, 1e-4f);
}

TEST_F(RezaraduLife, WhatTheTwistersSpinIsAddedFoundAndRemovedByHandle) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss();
  CVQ1RezaraduPuppetEntity *apenSpun[3] = {NewBoss(), NewBoss(), NewBoss()};
  // The list takes handles to any entity; further bosses serve here only as three distinct ones.
  const Handle<CEntity> hA = apenSpun[0], hB = apenSpun[1], hC = apenSpun[2];
  EXPECT_FALSE(pen->IsSpinnedEntity(hA));
  for (const Handle<CEntity> &h : {hA, hB, hC}) pen->AddSpinnedEntity(h);
  EXPECT_TRUE(pen->IsSpinnedEntity(hB));
  // The first goes, the last takes its place; an absent one changes nothing.
  pen->RemoveSpinnedEntity(hA);
  // Removal does not keep the order: C moves from the end into A's slot. A loop that removes while
  // it walks upwards would skip the entity moved in.
  ASSERT_EQ(pen->en_ahenSpinnedEntities.Count(), 2);
  EXPECT_EQ(pen->en_ahenSpinnedEntities[0], hC);
  EXPECT_EQ(pen->en_ahenSpinnedEntities[1], hB);
  pen->RemoveSpinnedEntity(hA);
  EXPECT_EQ(pen->en_ahenSpinnedEntities.Count(), 2);
  // B is the last entry now, so nothing has to move into its place and the list only shrinks.
  pen->RemoveSpinnedEntity(hB);
  ASSERT_EQ(pen->en_ahenSpinnedEntities.Count(), 1);
  EXPECT_EQ(pen->en_ahenSpinnedEntities[0], hC);
  EXPECT_FALSE(pen->IsSpinnedEntity(hB));
}
