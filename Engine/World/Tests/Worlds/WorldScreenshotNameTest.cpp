// Screenshots of a running world are named after the world's file; a world
// in an unnamed (memory) file gives the default name, and when every number
// of a name is taken no name is given, so no screenshot overwrites another.

#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Screenshots/ScreenshotNames.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Tests/LogLines.h"
#include <filesystem>
#include <fstream>

namespace {

void ShotTouch(const char *strName) { std::ofstream(filGetSystemPath(strName).ConstData()) << "x"; }

TEST_F(WorldFixture, AScreenshotOfACurrentWorldIsNamedAfterItsFile) {
  // The fixture's world lives only by being current: hold it meanwhile.
  Ptr<CWorld> pwoFixture(m_pwo);
  CWorld *pwo = NewFileWorld();
  CResourceFile *prf = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  prf->rf_strName = "<memory world>";
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "Temp/ScreenShots/SShot_0000.tga");
  prf->rf_strName = "Content/Levels/Other.wld";
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "Temp/ScreenShots/Other_0000.tga");

  for (INDEX i = 0; i < SHOT_MAX_NUMBERS; i++) {
    ShotTouch(CString::PrintF("Temp/ScreenShots/Other_%1.tga", fmtOption(i, "04")));
  }
  CLogLines ll(LL_WARNING);
  EXPECT_STREQ(GetScreenshotFileName(".tga"), "");
  EXPECT_EQ(ll.Lines().size(), 1u);

  wldSetCurrentWorld(m_pwo, FALSE);
  std::filesystem::remove_all(filGetSystemPath("Temp/ScreenShots/").ConstData());
}

}  // namespace
