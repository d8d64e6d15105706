// A puppet's answers to the entity framework: health colour, the push of a
// damage, how long it lingers and how far it is seen once dead, the kills
// it is worth, and where it looks and shoots from and is aimed at.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Stats/GameStats.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Physics/Rays/LOSRequestTypes.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

namespace {

using PuppetEntityOps = PuppetDamageFixture;

TEST_F(PuppetEntityOps, HealthColourFollowsTheShareOfTheMaximum) {
  struct SCase {
    SLONG slHealth, slMax;
    BOOL bAlive;
    COLOR col;
  };
  const SCase acases[] = {
    {20, 100, TRUE, 0xFFFF0000UL},  {50, 100, TRUE, 0xFFFFFF00UL},  {80, 100, TRUE, 0xFF00FF00UL},
    {25, 100, TRUE, 0xFFFFFF00UL},  {75, 100, TRUE, 0xFF00FF00UL},  {80, 100, FALSE, 0xFFFFFFFFUL},
    {50, 0, TRUE, 0xFFFF0000UL},    {-10, 100, TRUE, 0xFFFF0000UL},
  };
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  const ULONG ulFlagsSaved = pen->en_pnfNetFlags;
  for (const SCase &c : acases) {
    pen->en_slHealthMax.Set(c.slMax);
    pen->en_slHealth.Set(c.slHealth);
    pen->en_pnfNetFlags = c.bAlive ? (ulFlagsSaved | PNF_ALIVE) : (ulFlagsSaved & ~(ULONG)PNF_ALIVE);
    EXPECT_EQ(pen->GetHealthColor(), c.col) << c.slHealth << "/" << c.slMax << " alive " << c.bAlive;
  }
  pen->en_pnfNetFlags = ulFlagsSaved;
}

TEST(PuppetDamageImpulse, StrengthIsClampedAndScaledByType) {
  struct SCase {
    EDamageType dmt;
    SLONG slAmount;
    FLOAT fStrength;
  };
  const SCase acases[] = {
    {DMT_BLUNT, 8000, 5000.0f},   {DMT_SAWING, 8000, 500.0f},   {DMT_EXPLOSION, 4000, 6000.0f},
    {DMT_DROWNING, 300, 30.0f},   {DMT_IMPACT, 100, 150.0f},    {DMT_BULLET, -20, 0.0f},
    {DMT_FALLING, 4000, 0.0f},    {DMT_KICKING, 4000, 0.0f},    {DMT_HEAT, 4000, 0.0f},
    {DMT_COLD, 4000, 0.0f},       {DMT_KILLER, 4000, 0.0f},
  };
  for (const SCase &c : acases) {
    EXPECT_FLOAT_EQ(CPuppetEntity::GetDamageImpulseStrength(c.dmt, c.slAmount), c.fStrength)
      << c.dmt << " " << c.slAmount;
  }
}

TEST_F(PuppetEntityOps, ADeadPuppetLingersAndIsSeenFarOnlyJustAfterDeath) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  ASSERT_EQ(pen->en_pre, nullptr);
  SetTime(100.0f);
  EXPECT_FLOAT_EQ(pen->GetRemovalDelay(), 8.0f);  // alive, long dead in the past
  const ULONG ulFlagsSaved = pen->en_pnfNetFlags;
  pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  pen->en_tmDeath = Time{(SQUAD)(98.0 * 4294967296.0)};
  EXPECT_FLOAT_EQ(pen->GetRemovalDelay(), 8.0f);
  EXPECT_FLOAT_EQ(pen->GetVisibilityDistance(), 1000.0f);
  SetTime(101.5f);
  EXPECT_FLOAT_EQ(pen->GetRemovalDelay(), 2.0f);
  EXPECT_FLOAT_EQ(pen->GetVisibilityDistance(), 0.0f);  // no model to show
  pen->en_pnfNetFlags = ulFlagsSaved;
}

TEST_F(PuppetEntityOps, KillsCountWhatASpawnerTemplateStandsFor) {
  CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
  wldAddEntity(pspn);
  pspn->en_ctTotal = 4;
  struct SCase {
    BOOL bTemplate, bDeathSpawner, bDoubles, bForced, bEvil, bCounts;
    EGameDifficulty gd;
    INDEX ctGiven, ctCounted;
  };
  const SCase acases[] = {
    {TRUE, FALSE, TRUE, FALSE, TRUE, TRUE, GD_BROVIK, 1, 8},
    {TRUE, FALSE, TRUE, FALSE, TRUE, TRUE, GD_NORMAL, 1, 4},
    {TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, GD_BROVIK, 1, 4},
    {TRUE, TRUE, TRUE, FALSE, TRUE, TRUE, GD_BROVIK, 3, 0},  // a death spawner's spawnee counts when forced
    {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, GD_BROVIK, 3, 3},
    {FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, GD_BROVIK, 5, 1},
    {FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, GD_NORMAL, 1, 0},  // only evil puppets count
    {FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, GD_NORMAL, 1, 0},
  };
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  const EGameDifficulty gdSaved = gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty;
  for (const SCase &c : acases) {
    pspn->en_bDeathSpawner = c.bDeathSpawner;
    pspn->en_bDoubleInBrovik = c.bDoubles;
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = c.gd;
    pen->en_henSpawner = c.bTemplate ? Handle<CEntity>(pspn) : Handle<CEntity>();
    pen->en_baAlignment = c.bEvil ? BA_EVIL : BA_GOOD;
    pen->dtp_ppp->pp_mppMiscPuppetParams.mpp_bCountsAsKill = c.bCounts;
    CLevelStats ls;
    ls.ls_ctKills.Set(10);
    pen->CountKill(ls, c.ctGiven, c.bForced);
    EXPECT_EQ(ls.ls_ctKills.Get(), 10 + c.ctCounted)
      << "template " << c.bTemplate << " death spawner " << c.bDeathSpawner << " forced " << c.bForced;
  }
  pen->en_henSpawner = Handle<CEntity>();
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = gdSaved;
}

TEST_F(PuppetEntityOps, MultiSpawnerTemplatesCountNothing) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  pen->en_baAlignment = BA_EVIL;
  pen->en_bMultiSpawnerTemplate = TRUE;
  CLevelStats ls;
  pen->CountKill(ls, 1, TRUE);
  EXPECT_EQ(ls.ls_ctKills.Get(), 0);
}

TEST_F(PuppetEntityOps, LineOfSightUsesTheViewAndShootPoints) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  ASSERT_EQ(pen->en_pre, nullptr);
  pen->dtp_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 0, 3));
  auto &pbp = pen->dtp_ppp->pp_pbpBody;
  pbp.pbp_vViewOrigin = Vector3f(0, 1.5f, 0);
  pbp.pbp_vViewTarget = Vector3f(0, 1, 0);
  pbp.pbp_vShootTarget = Vector3f(0, 2, 0);
  const Vector3f vEyes = pen->GetLOSPlacement(LRP_LOOK).v;
  EXPECT_NEAR(vEyes.y, 1.5f, 1e-5f);
  EXPECT_NEAR(vEyes.x, 1.0f, 1e-5f);
  EXPECT_NEAR(vEyes.z, 3.0f, 1e-5f);
  EXPECT_NEAR(pen->GetLOSTargetPoint(LRP_LOOK).y, 1.0f, 1e-5f);
  EXPECT_NEAR(pen->GetLOSTargetPoint(LRP_SHOOT).y, 2.0f, 1e-5f);
  EXPECT_NEAR(pen->GetLOSTargetPoint(LRP_SHOOT).x, 1.0f, 1e-5f);
}

TEST_F(PuppetEntityOps, PuppetPropertiesOpenTheMeshEditor) {
  CPuppetProperties *pep = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  CString strCommand;
  CVariantList vl;
  vl.vl_avnt.Push() = CVariant::FromIndex(7);  // an argument already given stays first
  EXPECT_TRUE(pep->GetExecutionCommand_EDT(strCommand, vl));
  obDeleteObject(pep);
  EXPECT_STREQ(strCommand.ConstData(), "Command.SwitchToEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 2);
  EXPECT_EQ(GetVariantInt(vl.vl_avnt[0]), 7);
  EXPECT_STREQ(vl.vl_avnt[1].GetString().ConstData(), "Mesh editor");
}

TEST_F(PuppetEntityOps, TheEditorFindsTheCommandByNameOnEveryPuppetsProperties) {
  CPuppetProperties *apep[] = {new (mdTypeOf<CPuppetProperties>()) CPuppetProperties,
                               new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties};
  for (CPuppetProperties *pep : apep) {
    SCOPED_TRACE(pep->mdGetDataType()->GetNameText());
    CString strCommand;
    CVariantList vl;
    CStaticStackArray<CVariant> avnt;
    avnt.Push(CVariant::FromMetaPointer(CMetaPointer(mdTypeOf<CString>(), &strCommand)));
    avnt.Push(CVariant::FromMetaPointer(CMetaPointer(mdTypeOf<CVariantList>(), &vl)));
    CExceptionContext ec;
    const CVariant vnt =
      vmGenericFunctionCall(ec, CMetaPointer(pep->mdGetDataType(), pep), "GetExecutionCommand_EDT", &avnt, TRUE);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(GetVariantInt(vnt), 1);
    EXPECT_STREQ(strCommand.ConstData(), "Command.SwitchToEditor");
    ASSERT_EQ(vl.vl_avnt.Count(), 1);
    EXPECT_STREQ(vl.vl_avnt[0].GetString().ConstData(), "Mesh editor");
    // Without somewhere to write the command the call does not run.
    CExceptionContext ecMissing;
    avnt.Pop();
    vmGenericFunctionCall(ecMissing, CMetaPointer(pep->mdGetDataType(), pep), "GetExecutionCommand_EDT", &avnt, TRUE);
    EXPECT_TRUE(ecMissing.HasException());
    obDeleteObject(pep);
  }
}

}  // namespace
