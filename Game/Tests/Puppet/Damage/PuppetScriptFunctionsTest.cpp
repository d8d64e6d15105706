// Level scripts on a puppet: its script functions are found by name and open
// to level content, all but the shut-downs and the remote halves, and act on
// the puppet.
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {
// Runs a world chunk with the puppet as its variable "puppet".
BOOL pstRunOnPuppet(CTestLuaInterface &tli, CPuppetEntity *pen, const char *strChunk) {
  CStaticStackArray<SScriptVariable> asv;
  SScriptVariable &sv = asv.Push();
  sv.sv_idName = IDENT("puppet");
  sv.sv_vntValue = CVariant::FromHandle(CMetaHandle(pen, pen->mdGetDataType()));
  return tli->RunChunkWithVariables(strChunk, &asv, 0);
}
}  // namespace

TEST_F(PuppetDamageFixture, LevelScriptsReachThePuppetsFunctionsButNotItsShutDownsOrRemoteHalves) {
  const struct {
    const char *strName;
    BOOL bLevelContent;
  } aCases[] = {
    {"ReportDamage", TRUE}, {"GetLastDamage", TRUE}, {"GetLastDamager", TRUE}, {"GetTimeFromLastDamage", TRUE},
    {"DropDead", TRUE}, {"GetHealth", TRUE}, {"SetHealth", TRUE}, {"GetNominalHealth", TRUE},
    {"ReceiveHealth", TRUE}, {"IsAlive", TRUE}, {"IsDestroyed", TRUE}, {"BeInvulnerable", TRUE},
    {"MarkAsMiniBoss", TRUE}, {"AllowRecharging", TRUE}, {"FadeOut", TRUE}, {"StartCorpseBurnOutEffect", TRUE},
    {"DisappearCorpseIfPosible", TRUE}, {"StopMoving", TRUE}, {"PlayAnim", TRUE}, {"PlayAnimNet", TRUE},
    {"SelfDelete", TRUE}, {"ChangeState", TRUE}, {"PlayAnimNetRemote", FALSE}, {"StopAnimNetRemote", FALSE},
    {"OnShutDown", FALSE}, {"OnLocalShutDown", FALSE},
  };
  for (const auto &c : aCases) {
    CExceptionContext ec;
    // Found on a puppet kind through the puppet's own method list.
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, mdTypeOf<CDmgTestPuppet>(), TRUE);
    ASSERT_NE(pdg, nullptr) << c.strName << ": " << ec.GetText();
    EXPECT_EQ(mdIsCallableFromLevelContent(pdg), c.bLevelContent) << c.strName;
  }
}

TEST_F(PuppetDamageFixture, ALevelScriptReportsDamageAndDropsThePuppetDead) {
  CDmgTestPuppet *pen = NewPuppet(100, 20);
  // Turned a quarter round the vertical axis: the push is given in its own frame.
  pen->dtp_qvPlacement = QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 1.5707964f), Vector3f(1, 2, 3));
  CTestLuaInterface tli(SENV_WORLD);
  // Not while the puppet is being deleted.
  pen->en_bBeingDeleted = TRUE;
  EXPECT_TRUE(pstRunOnPuppet(tli, pen, "puppet:DropDead(0, 0, -2)"));
  pen->en_bBeingDeleted = FALSE;
  EXPECT_NE(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  ASSERT_TRUE(pstRunOnPuppet(tli, pen, "assert(puppet:GetHealth() == 100 and puppet:IsAlive()) puppet:ReportDamage()"));
  EXPECT_NE(pen->en_plfLocalFlags & PLF_REPORT_DAMAGE, 0u);
  ASSERT_TRUE(pstRunOnPuppet(tli, pen, "puppet:DropDead(0, 0, -2)"));
  EXPECT_FALSE(pen->en_pnfNetFlags & PNF_ALIVE);
  EXPECT_EQ(pen->en_slHealth.Get(), 0);
  // The kill used the report up and names the puppet itself as the damager.
  EXPECT_EQ(pen->en_plfLocalFlags & PLF_REPORT_DAMAGE, 0u);
  EXPECT_EQ(pen->en_henLastDamager.Get(), pen);
  const Vector3f vExpected = pen->dtp_qvPlacement.q.Rotate(Vector3f(0, 0, -2));
  EXPECT_NEAR(pen->en_vAccuDamageDir.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(pen->en_vAccuDamageDir.z, vExpected.z, 1e-5f);
  EXPECT_NEAR(LengthSquared(vExpected - Vector3f(0, 0, -2)), 8.0f, 1e-4f);
  ASSERT_TRUE(pstRunOnPuppet(tli, pen, "assert(not puppet:IsAlive() and puppet:GetLastDamager() == puppet)"));
  // A dead puppet is not dropped again.
  pen->en_vAccuDamageDir = Vector3f(0, 0, 0);
  ASSERT_TRUE(pstRunOnPuppet(tli, pen, "puppet:DropDead(5, 0, 0)"));
  EXPECT_EQ(pen->en_vAccuDamageDir, Vector3f(0, 0, 0));
}

TEST_F(PuppetDamageFixture, ALevelScriptSetsHealthAndStopsThePuppetUnlessItIsBeingDeleted) {
  CDmgTestPuppet *pen = NewPuppet(100, 0);
  CTestLuaInterface tli(SENV_WORLD);
  ASSERT_TRUE(pstRunOnPuppet(tli, pen, "puppet:SetHealth(250) puppet:ReceiveHealth(-50, false) "
                                       "assert(puppet:GetHealth() == 200 and puppet:GetNominalHealth() == 250)"));
  EXPECT_EQ(pen->en_slHealthMax.Get(), 250);
  const struct {
    BOOL bBeingDeleted;
    EMoveType mtAfter;
  } aCases[] = {{TRUE, MT_GOAL_POINT}, {FALSE, MT_NONE}};
  for (const auto &c : aCases) {
    pen->en_mtMoveType = MT_GOAL_POINT;
    pen->en_bBeingDeleted = c.bBeingDeleted;
    EXPECT_TRUE(pstRunOnPuppet(tli, pen, "puppet:StopMoving()"));
    pen->en_bBeingDeleted = FALSE;
    EXPECT_EQ(pen->en_mtMoveType, c.mtAfter) << c.bBeingDeleted;
  }
}
