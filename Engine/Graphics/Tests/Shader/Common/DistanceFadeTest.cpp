// The distance fade per blend type, and the lerp table.
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"

// Runs shaApplyDistanceFade over a table of blend types, then reads rows of the lerp mask table.
// The fade factor is shared state, set through shaSetFadeFactor before each call. The function
// returns the fade to use and may change the blend type, colour and alpha threshold it is given.
// Rows with a threshold of -1 stand for surfaces without an alpha test.
TEST_F(CommonShading, DistanceFadeActsPerBlendType) {
  struct SCase {
    FLOAT fFade; GfuBlendType gbtIn; COLOR colIn; FLOAT fThresholdIn;
    FLOAT fResult; GfuBlendType gbtOut; COLOR colOut; FLOAT fThresholdOut;
  };
  // s = round(0.5 x 255) = 128; scaled channel = (129 x c) >> 8.
  static const SCase acCases[] = {
    {1.0f, GFU_BT_OPAQUE, 0x80FFFFFF, -1.0f, 1.0f, GFU_BT_OPAQUE, 0x80FFFFFF, -1.0f},
    {0.0f, GFU_BT_OPAQUE, 0xFFFFFFFF, -1.0f, 0.0f, GFU_BT_OPAQUE, 0xFFFFFFFF, -1.0f},
    {0.5f, GFU_BT_OPAQUE, 0x10203040, -1.0f, 0.5f, GFU_BT_TRANSLUCENT, 0x80203040, -1.0f},
    {0.5f, GFU_BT_TRANSLUCENT, 0xC8FFFFFF, -1.0f, 0.5f, GFU_BT_TRANSLUCENT, 0x64FFFFFF, -1.0f},
    {0.5f, GFU_BT_ADDALPHA, 0xFF102030, -1.0f, 0.5f, GFU_BT_ADDALPHA, 0x80102030, -1.0f},
    {0.5f, GFU_BT_ADD, 0x40C8FF02, -1.0f, 0.5f, GFU_BT_ADD, 0x40648001, -1.0f},
    {0.5f, GFU_BT_INVMULTIPLY, 0xFFFFFFFF, -1.0f, 0.5f, GFU_BT_INVMULTIPLY, 0xFF808080, -1.0f},
    {0.5f, GFU_BT_PREMULALPHA, 0xFFC8FF00, -1.0f, 0.5f, GFU_BT_PREMULALPHA, 0x80648000, -1.0f},
    {0.3f, GFU_BT_MULTIPLY, 0xFFFFFFFF, -1.0f, 0.0f, GFU_BT_MULTIPLY, 0xFFFFFFFF, -1.0f},
    {0.6f, GFU_BT_SHADE, 0xFFFFFFFF, -1.0f, 0.6f, GFU_BT_SHADE, 0xFFFFFFFF, -1.0f},
    // Alpha-tested surfaces dissolve, whatever their blend.
    {0.3f, GFU_BT_MULTIPLY, 0xFFFFFFFF, 0.5f, 0.3f, GFU_BT_MULTIPLY, 0xFFFFFFFF, 0.85f},
    {0.3f, GFU_BT_OPAQUE, 0xFFFFFFFF, 0.5f, 0.3f, GFU_BT_OPAQUE, 0xFFFFFFFF, 0.85f},
  };
  // For channel 0xC8, (129 x 200) >> 8 = 100, or 0x64. A tested surface raises its threshold
  // instead: 1 - 0.3 x (1 - 0.5) = 0.85.
  for (const SCase &c : acCases) {
    shaSetFadeFactor(c.fFade);
    // Fresh copies, because the call writes to its arguments and the table is constant.
    GfuBlendType gbt = c.gbtIn;
    COLOR col = c.colIn;
    FLOAT fThreshold = c.fThresholdIn;
    EXPECT_FLOAT_EQ(shaApplyDistanceFade(gbt, col, fThreshold), c.fResult) << c.gbtIn << " " << c.fFade;
    EXPECT_EQ(gbt, c.gbtOut) << c.gbtIn;
    EXPECT_EQ(col, c.colOut) << std::hex << c.colIn;
    EXPECT_FLOAT_EQ(fThreshold, c.fThresholdOut) << c.gbtIn;
  }
  // The fixture resets the factor in SetUp but not in TearDown, so the last row's 0.3 would
  // outlive this test.
  shaSetFadeFactor(1.0f);
}

TEST_F(CommonShading, LerpTableGivesOneRowPerBlendType) {
  EXPECT_EQ(shaGetLerpDestMask(GFU_BT_SHADE)[0], 0.5f);
  EXPECT_EQ(shaGetLerpDestMask(GFU_BT_SHADE)[2], 1.0f);
  EXPECT_EQ(shaGetLerpDestMask(GFU_BT_MULTIPLY)[0], 1.0f);
  EXPECT_EQ(shaGetLerpDestMask(GFU_BT_TRANSLUCENT)[3], 1.0f);
  EXPECT_EQ(shaGetLerpDestMask(GFU_BT_PREMULALPHA)[3], 1.0f);
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(shaGetLerpDestMask(GFU_BT_OPAQUE)[i], 0.0f);
    // Numbers cast to the type get the same zero row as opaque.
    EXPECT_EQ(shaGetLerpDestMask((GfuBlendType)499)[i], 0.0f);
    EXPECT_EQ(shaGetLerpDestMask((GfuBlendType)508)[i], 0.0f);
  }
}
