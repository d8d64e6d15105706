// Screenshot file names: the running world's name or "SShot", and the first
// number whose file does not exist yet.

#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/Screenshots/ScreenshotNames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

class ScreenshotNames : public ::testing::Test {
protected:
  void TearDown() override {
    sysSetCurrentInstance(nullptr);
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

}  // namespace
