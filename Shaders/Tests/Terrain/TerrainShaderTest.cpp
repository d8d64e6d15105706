// The terrain shader's arguments upgrade older layer colours, and its state
// is fixed whatever the arguments.
#include "Shaders/Terrain/TerrainShader.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"

TEST(TerrainShader, OlderLayerColoursLoadAtHalfStrength) {
  sftDeclareShadersModule();
  // Formats 0 and 2 are upgraded, 3 and 5 load unchanged, which puts the boundary between 2 and 3.
  // Halving 0xFF rounds down to 0x7F in each colour channel, while the alpha of 0x80 stays.
  struct SCase {
    SLONG slFormat;
    COLOR colLoaded;
  } const acases[] = {{2, 0x807F7F7FUL}, {0, 0x807F7F7FUL}, {3, 0x80FFFFFFUL}, {5, 0x80FFFFFFUL}};
  for (const SCase &c : acases) {
    CTerrainShaderArgs sa;
    for (CShaderArgValCOLOR *psav : {&sa.ts_colLayer1, &sa.ts_colLayer2, &sa.ts_colLayer3, &sa.ts_colLayer4,
                                     &sa.ts_colLayer5}) {
      psav->value = 0x80FFFFFFUL;
    }
    // A value other than a colour, to show that the upgrade leaves it alone.
    sa.ts_fMulLyr5V.value = 3.0f;
    CTerrainShaderArgs *psa = sftRoundTrip(sa, c.slFormat);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(psa->ts_colLayer1.value, c.colLoaded) << c.slFormat;
    EXPECT_EQ(psa->ts_colLayer5.value, c.colLoaded) << c.slFormat;
    EXPECT_EQ(psa->ts_fMulLyr5V.value, 3.0f);
    obDeleteObject(psa);
  }
}

TEST(TerrainShader, ReportsAnOpaqueUnlitStateWhateverItsArguments) {
  sftDeclareShadersModule();
  CTerrainShader sh;
  CTerrainShaderArgs sa;
  sa.ts_idUVMapL1.value = IDENT::FromString("Texture");
  SShaderState ss;
  // The fields are preset to the opposite of what is expected, so a check passes only if
  // GetShaderState wrote the field. bInstancing is the exception: it starts TRUE and must still be
  // TRUE.
  ss.bOpaque = FALSE;
  ss.bDoubleSided = TRUE;
  ss.bFullBright = FALSE;
  ss.fAlphaThreshold = 0.5f;
  ss.eBlendType = GFU_BT_ADD;
  ss.bInstancing = TRUE;
  ss.iMaxBones = 9;
  sh.GetShaderState(&sa, &ss, TMM_DIFFUSE);
  EXPECT_TRUE(ss.bOpaque);
  EXPECT_FALSE(ss.bDoubleSided);
  EXPECT_TRUE(ss.bFullBright);
  EXPECT_EQ(ss.fAlphaThreshold, -1.0f);
  EXPECT_EQ(ss.eBlendType, GFU_BT_OPAQUE);
  EXPECT_EQ(ss.eDepthCompare, GFX_LESS_EQUAL);
  EXPECT_EQ(ss.idUVMap, IDENT());
  EXPECT_EQ(ss.iMaxBones, 0);
  EXPECT_TRUE(ss.bInstancing);
}
