// The object's ambient light: coefficients, colour and the light-map texel.
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"

TEST_F(CommonShading, AmbientCoefficientsAddTheBaseColourAndKeepTheirProportions) {
  CObjectLightList &oll = renGetObjectLightList();
  FLOAT afProbe[36] = {1, 2, 4, 0, 0.5f, 0.5f, 0.5f, 7};
  oll.AddProbe(afProbe, nullptr, 1.0f);
  oll.AddProbe(afProbe, nullptr, -3.0f);  // a weight that is not positive adds nothing
  oll.oll_vAmbient = Vector3f(0.1f, 0.2f, 0.3f);
  oll.MultiplyAmbient(2.0f);
  FLOAT af[36];
  ASSERT_TRUE(shaGetAmbientCoefficients(af));
  const FLOAT g = 1.0f / (1.0f + OLL_AMBIENT_WEIGHT_START) * 2.0f;
  EXPECT_FLOAT_EQ(af[0], 1 * g + 0.2f);
  EXPECT_FLOAT_EQ(af[1], 2 * g + 0.4f);
  EXPECT_FLOAT_EQ(af[2], 4 * g + 0.6f);
  // The second register scaled by the first one's new / old, per channel.
  EXPECT_FLOAT_EQ(af[4], 0.5f * (g + 0.2f));
  EXPECT_FLOAT_EQ(af[5], 0.5f * (2 * g + 0.4f) / 2.0f);
  EXPECT_FLOAT_EQ(af[6], 0.5f * (4 * g + 0.6f) / 4.0f);
  EXPECT_FLOAT_EQ(af[7], 7 * g);
  EXPECT_EQ(af[8], 0.0f);

  const Vector3f v = shaGetObjectAmbientColor();
  EXPECT_FLOAT_EQ(v.x, (0.1f + 1.0f / (1.0f + OLL_AMBIENT_WEIGHT_START)) * 2.0f);
  EXPECT_FLOAT_EQ(v.z, (0.3f + 4.0f / (1.0f + OLL_AMBIENT_WEIGHT_START)) * 2.0f);
}

TEST_F(CommonShading, AmbientCoefficientsOfAnUnlitObjectAreAllZero) {
  FLOAT af[36];
  EXPECT_FALSE(shaGetAmbientCoefficients(af));
  // A base colour alone: the first register, the rest stay 0.
  renGetObjectLightList().oll_vAmbient = Vector3f(0.5f, 0.5f, 0.5f);
  EXPECT_TRUE(shaGetAmbientCoefficients(af));
  EXPECT_EQ(af[0], 0.5f);
  for (INDEX i = 4; i < 36; i++) EXPECT_EQ(af[i], 0.0f) << i;
}

TEST_F(CommonShading, LightMapTexelIsFetchedOncePerObject) {
  CObjectLightList &oll = renGetObjectLightList();
  sha_fLightMapInfluence = 3.0f;
  Vector3f vColor;
  FLOAT fWeight = -1.0f;
  shaGetUnderneathLightMapTexel(vColor, fWeight);
  // No renderable lies under objects yet: no texel, weight 0.
  EXPECT_EQ(fWeight, 0.0f);
  EXPECT_EQ(sha_fLightMapInfluence, 1.0f);
  EXPECT_TRUE(oll.oll_bTexelCached);
  // Cached: a changed setting waits for the next object.
  oll.oll_fTexelWeight = 0.25f;
  shaGetUnderneathLightMapTexel(vColor, fWeight);
  EXPECT_EQ(fWeight, 0.25f);
  renResetShaderLights();
  EXPECT_FALSE(oll.oll_bTexelCached);
  shaGetUnderneathLightMapTexel(vColor, fWeight);
  EXPECT_EQ(fWeight, 0.0f);
}
