#include "Engine/Graphics/ShaderDefineLists.h"
#include "Engine/Graphics/TextureFilterNames.h"
#include <gtest/gtest.h>

TEST(GraphicsTables, FilteringModeNames) {
  EXPECT_STREQ(gfx_astrFilteringModeNames[0], "Point-sampling");
  EXPECT_STREQ(gfx_astrFilteringModeNames[7], "Mipmap bilinear");
  EXPECT_STREQ(gfx_astrFilteringModeNames[11], "Trilinear");
}

TEST(GraphicsTables, DefineStringsFollowTheFlags) {
  EXPECT_STREQ(shaMakeDefineString(sha_abbStandardDefines, 7, 0), "");
  EXPECT_STREQ(shaMakeDefineString(sha_abbStandardDefines, 7, 0x41), "HAS_SPECULARITY=1;BAKING=1;");
  EXPECT_STREQ(shaMakeDefineString(sha_abbCubeReflectionDefines, 2, 0x2), "HAS_NORMAL_MAP=1;HAS_DETAIL_MAP=1;");
  EXPECT_STREQ(shaMakeDefineString(sha_abbLightDefines, 3, 0xFF), "HAS_AMBIENT_LIGHT=1;HAS_SHADOW=1;HAS_PROJECTOR=1;");
  EXPECT_STREQ(shaMakeDefineString(sha_abbArchitectureDefines, 6, 0x10), "INSTANCING=1;");
}
