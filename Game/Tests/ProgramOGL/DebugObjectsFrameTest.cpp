// The program on the sample level at 640 x 480 with debugging allowed and
// the debug category "Test debug" switched on through the debug
// configuration's reflected members, as the console and the editor reach
// them. A step routine of the test sets a float, a bool and a red point each
// step, and a second point that lives one second. The frame shows the red
// point in the world and the panel's two lines in the top right corner, and
// matches its reference picture (Debug/Tests/Data/); once the routine stops,
// the one-second point is gone a second later while the others stay. After
// the picture a script line starts a benchmark window, "bmkStartBenchmarking(0.5,
// 1)", which ends by itself and logs its report. The program runs in this process, as Vimo does, under SDL's offscreen driver on
// Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Project/Running/ProjectGame.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Debug/Testing/Benchmark.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

DEBUG_CATEGORY(dof_idTestDebug, "Test debug");

constexpr INDEX DOF_SHOT_FRAME = 20;
// The routine's last step, and a second and a half of steps later.
constexpr INDEX DOF_LAST_STEP = 30, DOF_CHECK_FRAME = DOF_LAST_STEP + 15;
constexpr PIX DOF_WIDTH = 640, DOF_HEIGHT = 480;
// The panel: its two lines at the top right.
constexpr PIX DOF_PANEL_X0 = 440, DOF_PANEL_Y1 = 48;
// About where the red point shows.
constexpr PIX DOF_POINT_X = 490, DOF_POINT_Y = 100;

INDEX dof_iFrame = -1;
Vector3f dof_vPoint(0, 0, 0);
BOOL dof_bTimedGone = FALSE, dof_bOthersStayed = FALSE, dof_bSwitchedOn = FALSE;
// The benchmark window the script starts after the picture, and when it
// ended (seconds of real time after the line).
BOOL dof_bBenchmarkStarted = FALSE, dof_bBenchmarkEnded = FALSE;
Time dof_tmBenchmarkLine = {0};
FLOAT dof_fBenchmarkEndSeconds = 0.0f;

// A member of the configuration found by name through its data type.
void *ConfigMember(const char *strMember) {
  CDebugConfig *pdc = dbgGetDebugConfig();
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdc->mdGetDataType());
  if (pdts == nullptr) return nullptr;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    if (stm.stm_idName == IDENT(strMember)) return reinterpret_cast<UBYTE *>(pdc) + stm.stm_slOffset;
  }
  return nullptr;
}

void SwitchDebuggingOn(void) {
  BOOL *pbAllowed = static_cast<BOOL *>(ConfigMember("dc_bDebuggingAllowed"));
  auto *paid = static_cast<CStaticStackArray<IDENT> *>(ConfigMember("dc_aidActiveDebugCategories"));
  if (pbAllowed == nullptr || paid == nullptr) return;
  *pbAllowed = TRUE;
  paid->Push() = dof_idTestDebug;
  dof_bSwitchedOn = dbgIsDebuggingAllowed() && dbgIsCategoryActive(dof_idTestDebug);
}

// A script statement, run as the console runs a line.
void RunScriptLine(const char *strLine) {
  CScriptInterface *psi = conGetMainConsole();
  if (psi == nullptr) return;
  CScriptInterface *psiBefore = conSetCurrentConsole(psi);
  psi->RunChunk(strLine, SCR_RUN_PRINTRESULTS);
  conSetCurrentConsole(psiBefore);
}

// Started after the picture so that its live summary is not in it; the
// program ends once the window has ended by itself (or after a long while).
void StepBenchmarkWindow(INDEX iFrame) {
  if (iFrame == DOF_SHOT_FRAME + 1) {
    RunScriptLine("bmkStartBenchmarking(0.5, 1)");
    dof_tmBenchmarkLine = timGetRealTime();
    dof_bBenchmarkStarted = bmkIsBenchmarkPending() || bmkIsBenchmarking();
  }
  if (dof_bBenchmarkStarted && !dof_bBenchmarkEnded && !bmkIsBenchmarkPending() && !bmkIsBenchmarking()) {
    dof_bBenchmarkEnded = TRUE;
    dof_fBenchmarkEndSeconds = timToSeconds(timGetRealTime() - dof_tmBenchmarkLine);
  }
  if (iFrame >= DOF_CHECK_FRAME && (dof_bBenchmarkEnded || iFrame > 2000)) sys_iQuitAfterFrames = 1;
}

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(dof_iFrame);
  if (iFrame < 0) return;
  if (iFrame == 0) SwitchDebuggingOn();
  // A point 3 m before the eyes the player had at the start, up and to the
  // right, against the sky.
  if (iFrame == 1) {
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    const QuatVect qv = pwie != nullptr ? pwie->en_qvLastRenderedView : QuatVect::Identity();
    dof_vPoint = qv.v + qv.q.Rotate(Vector3f(1.0f, 0.8f, -3.0f));
  }
  if (iFrame >= 1 && iFrame <= DOF_LAST_STEP) {
    const CMetaHandle mhNone;
    dbgGetDebugFloat(mhNone, dof_idTestDebug, "Test float", 1.5f);
    dbgGetDebugBool(mhNone, dof_idTestDebug, "Test bool", TRUE);
    dbgGetDebugViewPointEx(mhNone, IDENT(), dof_idTestDebug, "Test point", dof_vPoint, 0xFFFF0000UL, 0.25f);
    CDebugViewPoint *pdvp =
      dbgGetDebugViewPoint(mhNone, dof_idTestDebug, "Short point", dof_vPoint + Vector3f(0, 1, 0), 0xFFFF0000UL);
    pdvp->SetSource(prjGetCurrentTime(), 1.0f);
  }
  if (iFrame == DOF_SHOT_FRAME) gfuTakeScreenShot();
  if (iFrame == DOF_CHECK_FRAME) {
    const CMetaHandle mhNone;
    dof_bTimedGone = dbgFindDebugObject(mhNone, dof_idTestDebug, "Short point") == nullptr;
    dof_bOthersStayed = dbgFindDebugObject(mhNone, dof_idTestDebug, "Test float") != nullptr &&
                        dbgFindDebugObject(mhNone, CMetaHandle(), IDENT(), dof_idTestDebug, "Test point") != nullptr;
  }
  StepBenchmarkWindow(iFrame);
}

TEST(ProgramPicture, TheDebugObjectsOfAStepRoutineShowInTheWorldAndThePanel) {
  char strFolder[] = "/tmp/VimoDebugObjectsXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "DebugObjects",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480" + std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  ASSERT_GE(dof_iFrame, DOF_CHECK_FRAME) << "the main loop ended early";
  EXPECT_TRUE(dof_bSwitchedOn);
  EXPECT_TRUE(dof_bTimedGone);
  EXPECT_TRUE(dof_bOthersStayed);
  // The window began half a second after the line and ended by itself a
  // second later, logging its report.
  EXPECT_TRUE(dof_bBenchmarkStarted);
  ASSERT_TRUE(dof_bBenchmarkEnded) << "the benchmark window never ended";
  EXPECT_GE(dof_fBenchmarkEndSeconds, 1.5f);
  EXPECT_LT(dof_fBenchmarkEndSeconds, 30.0f);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/DebugObjects.log");
  EXPECT_NE(strLog.find("- benchmark results -\n"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, DOF_WIDTH, DOF_HEIGHT, aul));
  // The red point in the world, up and to the right of the centre.
  INDEX ctRed = 0;
  for (PIX y = DOF_POINT_Y - 40; y < DOF_POINT_Y + 40; y++) {
    for (PIX x = DOF_POINT_X - 40; x < DOF_POINT_X + 40; x++) {
      const ULONG ul = aul[(size_t)(y * DOF_WIDTH + x)];
      // Unlit where it hangs: a dark red, without green or blue.
      ctRed += ((ul >> 16) & 0xFF) >= 20 && ((ul >> 8) & 0xFF) <= 5 && (ul & 0xFF) <= 5;
    }
  }
  EXPECT_GT(ctRed, 400);
  std::vector<ULONG> aulReference;
  ASSERT_TRUE(prg::ReadPackedReference(testSourcePath("Debug/Tests/Data/") + "program_debug_objects.ppm.gz",
                                       strFolder, DOF_WIDTH, DOF_HEIGHT, aul, aulReference));
  // The panel as the reference shows it, and the world about the same.
  EXPECT_LE(prg::DifferentShare(aul, aulReference, DOF_WIDTH, prg::SPicRegion{DOF_PANEL_X0, 0, DOF_WIDTH, DOF_PANEL_Y1},
                                prg::PRG_REFERENCE_TOLERANCE),
            0.05f);
  EXPECT_LE(prg::DifferentShare(aul, aulReference, DOF_WIDTH, prg::SPicRegion{0, 0, DOF_WIDTH, DOF_HEIGHT},
                                prg::PRG_REFERENCE_TOLERANCE),
            0.1f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
