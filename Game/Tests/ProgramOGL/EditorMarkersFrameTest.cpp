// The program on the sample level at 640 x 480, as "make run" starts it:
// the level holds entities whose markers only the editor shows (their
// renderables carry the editor flag, the editing mode is off), and three
// seconds of game time in the frame shows none of them: below the
// benchmark's read-out it matches the sample level's reference picture of
// that moment, which was drawn without any marker. The program runs in this
// process, as Vimo does, on the sample content and key of this build, under
// SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The moment of the benchmark frame's reference picture.
constexpr INDEX EMF_SHOT_FRAME = 30;
constexpr INDEX EMF_LAST_FRAME = EMF_SHOT_FRAME + 2;
constexpr PIX EMF_WIDTH = 640, EMF_HEIGHT = 480;
// The reference shows the rendering resolution's read-out above this.
constexpr PIX EMF_BELOW_READOUT = 45;

INDEX emf_iFrame = -1;
INDEX emf_ctEditorRenderables = -1;
BOOL emf_bEditingMode = TRUE;

// The renderables of the world that only the editor shows.
INDEX CountEditorRenderables(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_prdRendering == nullptr) return -1;
  const CDynamicContainer<CRenderable> &cre = pwo->wo_prdRendering->rd_creRenderables;
  INDEX ct = 0;
  for (INDEX i = 0; i < cre.Count(); i++) ct += cre[i] != nullptr && (cre[i]->as_ulFlags & ASF_EDITOR_RENDERABLE) != 0;
  return ct;
}

void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(emf_iFrame);
  if (iFrame == EMF_SHOT_FRAME) {
    emf_ctEditorRenderables = CountEditorRenderables();
    emf_bEditingMode = renIsEditingMode();
    gfuTakeScreenShot();
  }
  if (iFrame == EMF_LAST_FRAME) sys_iQuitAfterFrames = 1;
}

TEST(ProgramPicture, TheSampleLevelsEditorMarkersStayOutOfItsFrame) {
  char strFolder[] = "/tmp/VimoEditorMarkersXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "EditorMarkers",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480" + std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  ASSERT_GE(emf_iFrame, EMF_SHOT_FRAME) << "the main loop ended early";
  EXPECT_GT(emf_ctEditorRenderables, 0);
  EXPECT_FALSE(emf_bEditingMode);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/EditorMarkers.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, EMF_WIDTH, EMF_HEIGHT, aul));
  EXPECT_GE(prg::DrawnShare(aul), 0.99f);
  EXPECT_LE(prg::ShareDifferentFromReference("program_benchmark_frame.ppm.gz", strFolder, EMF_WIDTH, EMF_HEIGHT, aul,
                                             prg::SPicRegion{0, EMF_BELOW_READOUT, EMF_WIDTH, EMF_HEIGHT}),
            0.1f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
