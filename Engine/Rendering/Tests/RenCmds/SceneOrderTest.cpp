// The frame's lists run in their orders, and every command is freed.
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Appends its name when executed and "~name" when destroyed.
class CSceneOrderCmd : public CRenCmd {
public:
  // The string must outlive the command, because the destructor writes to it as well. The tests
  // keep it as a local and let renRenderScene free the commands before it goes out of scope.
  std::string *soc_pstrLog;
  std::string soc_strName;
  CSceneOrderCmd(std::string *pstrLog, const char *strName) : soc_pstrLog(pstrLog), soc_strName(strName) {}
  ~CSceneOrderCmd() override { *soc_pstrLog += "~" + soc_strName + " "; }
  void Execute(void) override { *soc_pstrLog += soc_strName + " "; }
};

// Nobody keeps the pointer after Submit: the frame owns the command from there, and renRenderScene
// destroys it.
static void AddSceneOrderCmd(std::string &strLog, const char *strName, ULONG ulKind) {
  CSceneOrderCmd *prc = renNewRenCmd<CSceneOrderCmd>(&strLog, strName);
  prc->Activate();
  prc->SetListKind(ulKind);
  prc->Submit();
}

class RenSceneOrder : public ::testing::Test {
protected:
  BOOL so_bPrebaked = FALSE;
  // The switch is global and the tests overwrite it, so its value is put back after each one.
  void SetUp(void) override { so_bPrebaked = ren_bPrebakedDynamicLights; }
  void TearDown(void) override { ren_bPrebakedDynamicLights = so_bPrebaked; }
};

// Shadow buffers run before the global list although g1 was submitted first. Destruction ignores
// the lists and goes backwards through the order of submission, g1 s1 g2 s2 n, which gives ~n ~s2
// ~g2 ~s1 ~g1. The command of kind RCL_NONE never executes, yet it is freed with the rest.
TEST_F(RenSceneOrder, GlobalCommandsRunLastToFirstAndShadowBuffersFirstToLast) {
  std::string strLog;
  ren_bPrebakedDynamicLights = FALSE;
  AddSceneOrderCmd(strLog, "g1", RCL_GLOBAL);
  AddSceneOrderCmd(strLog, "s1", RCL_SHADOWBUFFERS);
  AddSceneOrderCmd(strLog, "g2", RCL_GLOBAL);
  AddSceneOrderCmd(strLog, "s2", RCL_SHADOWBUFFERS);
  AddSceneOrderCmd(strLog, "n", RCL_NONE);
  renRenderScene();
  EXPECT_EQ(strLog, "s1 s2 g2 g1 ~n ~s2 ~g2 ~s1 ~g1 ");
  EXPECT_EQ(ren_rfFrame.rf_lrcAll.Count(), 0);
  EXPECT_EQ(ren_rfFrame.rf_lrcGlobal.Count(), 0);
  EXPECT_EQ(ren_rfFrame.rf_lrcShadowBuffers.Count(), 0);
}

TEST_F(RenSceneOrder, PrebakedDynamicLightsSkipTheShadowBuffersButFreeThem) {
  std::string strLog;
  ren_bPrebakedDynamicLights = TRUE;
  AddSceneOrderCmd(strLog, "s1", RCL_SHADOWBUFFERS);
  AddSceneOrderCmd(strLog, "g1", RCL_GLOBAL);
  renRenderScene();
  // No plain "s1" appears, only "~s1": a skipped list must still release its commands.
  EXPECT_EQ(strLog, "g1 ~g1 ~s1 ");
  EXPECT_EQ(ren_rfFrame.rf_lrcShadowBuffers.Count(), 0);
}

TEST_F(RenSceneOrder, WithdrawKeepsTheOthersInOrder) {
  std::string strLog;
  CSceneOrderCmd *aprc[3];
  for (INDEX i = 0; i < 3; i++) {
    aprc[i] = renNewRenCmd<CSceneOrderCmd>(&strLog, i == 0 ? "a" : i == 1 ? "b" : "c");
    aprc[i]->Activate();
    aprc[i]->SetListKind(RCL_SHADOWBUFFERS);
    aprc[i]->Submit();
  }
  // Withdrawing stops the execution only. The command stays submitted, so "a" is missing from the
  // run but is freed last, as the first one submitted.
  aprc[0]->Withdraw();
  EXPECT_TRUE(aprc[0]->IsSubmitted());
  // With the switch on, the shadow buffer list would be skipped and neither b nor c would be
  // logged.
  ren_bPrebakedDynamicLights = FALSE;
  renRenderScene();
  EXPECT_EQ(strLog, "b c ~c ~b ~a ");
}

}  // namespace
