// Legged parameters obtained by file name, as puppet kinds name them: with
// or without the file-name marker in front, and nothing for a missing file.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Engine/World/Properties/EntityParamsObtain.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using LeggedParamsObtain = LeggedWalkWorldFixture;

TEST_F(LeggedParamsObtain, AFileNameWithOrWithoutTheMarkerGivesTheSameParameters) {
  const std::string strMarked = std::string("VEDO") + LWW_PARAMS_FILE;
  Ptr<CEntityParams> pepPlain = resObtainEntityParams(LWW_PARAMS_FILE);
  Ptr<CEntityParams> pepMarked = resObtainEntityParams(strMarked.c_str());
  ASSERT_NE(pepPlain.Get(), nullptr);
  EXPECT_EQ(pepPlain.Get(), static_cast<CEntityParams *>(lww_plpp.Get()));
  EXPECT_EQ(pepMarked.Get(), pepPlain.Get());
  EXPECT_EQ(resObtainEntityParams(nullptr).Get(), nullptr);
}

}  // namespace
