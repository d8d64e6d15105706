// Screenshot file names: the running world's name or "SShot", and the first
// number whose file does not exist yet.

#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/Screenshots/ScreenshotNames.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/World/CurrentWorld.h"
#include "Engine/Core/MainLoop.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

class ScreenshotNames : public ::testing::Test {
protected:
  void TearDown() override {
    sysSetCurrentInstance(nullptr);
    wldSetCurrentWorld(nullptr);
    std::filesystem::remove_all(filGetSystemPath("Temp/ScreenShots/").ConstData());
  }
  static void Touch(const char *strName) { std::ofstream(filGetSystemPath(strName).ConstData()) << "x"; }
};

TEST_F(ScreenshotNames, NumbersFollowTheWorldOrTheDefaultName) {
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "Temp/ScreenShots/SShot_0000.tga");
  Touch("Temp/ScreenShots/SShot_0000.tga");
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "Temp/ScreenShots/SShot_0001.tga");
  // Another extension is another file.
  EXPECT_STREQ(GetScreenshotFileName(".exr"), "Temp/ScreenShots/SShot_0000.exr");

  savtest::CTestInstance ti;
  sysSetCurrentInstance(&ti);
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "Temp/ScreenShots/Test_0000.tga");
  ti.ti_sim.ts_bRunning = FALSE;
  EXPECT_STREQ(GetScreenshotFileName(".hdr"), "Temp/ScreenShots/SShot_0000.hdr");
}

TEST_F(ScreenshotNames, ACurrentWorldGivesItsFileNameUnlessTheFileIsUnnamed) {
  CResourceFile rf;
  CTexture texWorld;
  texWorld.rs_prf = &rf;
  texWorld.rs_iID = 1;
  wldSetCurrentWorld(&texWorld);
  rf.rf_strName = "<memory world>";
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "Temp/ScreenShots/SShot_0000.tga");
  rf.rf_strName = "Content/Levels/Other.wld";
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "Temp/ScreenShots/Other_0000.tga");

  // Every number taken: no name, so nothing is overwritten.
  for (INDEX i = 0; i < SHOT_MAX_NUMBERS; i++) {
    Touch(CString::PrintF("Temp/ScreenShots/Other_%1.tga", fmtOption(i, "04")));
  }
  CLogLines ll(LL_WARNING);
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "");
  EXPECT_EQ(ll.Lines().size(), 1u);
  wldSetCurrentWorld(nullptr);
  texWorld.rs_prf = nullptr;
  texWorld.rs_iID = -1;
}

}  // namespace
