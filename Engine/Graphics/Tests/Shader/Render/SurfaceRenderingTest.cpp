// Layer lists drawn in the normal and debug modes, the error fallback, and
// the GL device's refusal to draw without programs.
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include <gtest/gtest.h>

namespace {

// Three layers of one recording shader, each with its own arguments.
class CSrtLayers {
public:
  Ptr<CRtkShader> sl_psh = rtkNewShader(FALSE);
  CRtkArgs sl_asa[3];
  CShaderLayerList sl_sll;
  explicit CSrtLayers(INDEX ctLayers) {
    for (INDEX i = 0; i < ctLayers; i++) sl_sll.AddLayer(sl_psh, &sl_asa[i]);
  }
};

// A shader that needs programs: on the GL device it refuses to draw when
// they are missing or failed.
class CSrtProgramShader : public CRtkShader {
public:
  INDEX sps_iVertexProgram = 0, sps_iPixelProgram = 0;
  using CRtkShader::CRtkShader;
  INDEX Render(CShaderArgs *psa, ULONG ulFlags) override {
    if (!shaCanDrawWithPrograms(sps_iVertexProgram, sps_iPixelProgram)) return -1;
    return CRtkShader::Render(psa, ulFlags);
  }
};

// The list draws once, with the default shader alone, in these colours.
void SrtExpectOneDefaultDraw(CRtkScene &rs, CSrtLayers &l, COLOR colFill, COLOR colWire) {
  EXPECT_EQ(shaRenderSurfaces(&l.sl_sll, FALSE), 1);
  EXPECT_TRUE(l.sl_psh->rs_arcCalls.empty());
  ASSERT_EQ(rs.rs_pshDefault->rs_arcCalls.size(), 1u);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[0].rc_colFill, colFill);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[0].rc_colWire, colWire);
}

}  // namespace

TEST(SurfaceRendering, ShadersPerSurfaceDrawsThreeLayersOnceInRedWithHalfRedWire) {
  CRtkScene rs;
  CSrtLayers l(3);
  rs.rs_vrc.vrc_eRenderingMode = RSM_SHADERSRF;
  SrtExpectOneDefaultDraw(rs, l, 0xFFFF0000UL, 0xFF7F0000UL);
}

TEST(SurfaceRendering, DebugModesDrawTheirColoursAndPassCounts) {
  struct SCase {
    RenderingSettingsModes eMode;
    INDEX ctLayers;
    INDEX ctPasses;
    INDEX ctDefaultDraws;
    COLOR colFirstFill;
  };
  const SCase acases[] = {
    {RSM_OVERDRAW, 2, 2, 2, 0x10FFFFFFUL},
    {RSM_FLAT, 2, 1, 1, 0xFF9F9F9FUL},
    {RSM_SHADED, 1, 1, 1, 0xFFFFFFFFUL},
    {RSM_SHADERSRF, 1, 1, 1, 0xFF007F00UL},
    {RSM_SHADERMDL, 1, 1, 1, 0xFF00FFFFUL},  // surfaces 0 + 1 layer -> index 2
    {RSM_NONE, 2, 0, 0, 0},
  };
  for (const SCase &c : acases) {
    CRtkScene rs;
    CSrtLayers l(c.ctLayers);
    shaSetMeshSurfaceCount(0);
    rs.rs_vrc.vrc_eRenderingMode = c.eMode;
    EXPECT_EQ(shaRenderSurfaces(&l.sl_sll, FALSE), c.ctPasses) << c.eMode;
    ASSERT_EQ(rs.rs_pshDefault->rs_arcCalls.size(), (size_t)c.ctDefaultDraws) << c.eMode;
    if (c.ctDefaultDraws > 0) { EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[0].rc_colFill, c.colFirstFill) << c.eMode; }
    EXPECT_TRUE(shaGetFirstLayerFlag());
  }
}

TEST(SurfaceRendering, NoneWithOverlayDrawsOnlyTheWire) {
  CRtkScene rs;
  CSrtLayers l(2);
  rs.rs_vrc.vrc_eRenderingMode = RSM_NONE;
  rs.rs_vrc.vrc_bWireframeOverlay = TRUE;
  SrtExpectOneDefaultDraw(rs, l, 0, 0xFFDFDFDFUL);
}

TEST(SurfaceRendering, TextureMetricsTurnNormalIntoFullBrightAndAddAPass) {
  CRtkScene rs;
  CSrtLayers l(2);
  Ptr<CRtkShader> pshMetrics = rtkNewShader(FALSE);
  shaSetTextureMetricsShader(pshMetrics);
  rs.rs_vrc.vrc_iTextureMetricsMode = TMM_DIFFUSE;
  EXPECT_EQ(shaRenderSurfaces(&l.sl_sll, FALSE), 3);  // two own layers and the metrics
  EXPECT_EQ(rs.rs_vrc.vrc_eRenderingMode, RSM_FULLBRIGHT);
  EXPECT_EQ(l.sl_psh->rs_arcCalls.size(), 2u);
  EXPECT_EQ(pshMetrics->rs_arcCalls.size(), 1u);
  shaSetTextureMetricsShader(nullptr);
}

TEST(SurfaceRendering, FailingLayerDrawsPinkAndTheFirstLayerFlagComesBack) {
  CRtkScene rs;
  CSrtLayers l(2);
  l.sl_psh->rs_iResult = -1;
  l.sl_asa[1].rta_bOpaque.value = FALSE;
  BOOL abFirstSeen[2] = {FALSE, FALSE};
  INDEX iLayer = 0;
  l.sl_psh->rs_fnInside = [&]() { abFirstSeen[iLayer++] = shaGetFirstLayerFlag(); };
  EXPECT_EQ(shaRenderSurfaces(&l.sl_sll, FALSE), 2);
  ASSERT_EQ(rs.rs_pshDefault->rs_arcCalls.size(), 2u);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[0].rc_colFill, 0xFFFF7FFFUL);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[0].rc_colWire, 0u);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[1].rc_colFill, 0x80FF7FFFUL);
  EXPECT_TRUE(abFirstSeen[0]);
  EXPECT_FALSE(abFirstSeen[1]);
  EXPECT_TRUE(shaGetFirstLayerFlag());
  // Geometry drawn already: even the first layer is not the first.
  l.sl_psh->rs_iResult = 1;
  iLayer = 0;
  shaRenderSurfaces(&l.sl_sll, TRUE);
  EXPECT_FALSE(abFirstSeen[0]);
  EXPECT_TRUE(shaGetFirstLayerFlag());
}

TEST(SurfaceRendering, ListWithoutLayersDrawsOnceWithTheDefaultShader) {
  CRtkScene rs;
  CShaderLayerList sllEmpty;
  CShaderLayerList *psllSeen = nullptr;
  rs.rs_pshDefault->rs_fnInside = [&]() { psllSeen = shaGetCurrentSurfaceList(); };
  EXPECT_EQ(shaRenderSurfaces(&sllEmpty, FALSE), 1);
  EXPECT_EQ(shaRenderSurfaces(nullptr, FALSE), 1);
  ASSERT_EQ(rs.rs_pshDefault->rs_arcCalls.size(), 2u);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[0].rc_psa, &rs.rs_saDefault);
  EXPECT_EQ(shaGetCurrentSurfaceList(), nullptr);
  EXPECT_EQ(psllSeen, nullptr);  // the last draw was of the null list
}

TEST(SurfaceRendering, GLDeviceNeverDrawsWithAnEmptyOrFailedProgram) {
  CRtkScene rs;  // the recording device reports the GL API
  Ptr<CSrtProgramShader> psh(
    memNewTypedObject<CSrtProgramShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CRtkArgs>()));
  CRtkArgs sa;
  CShaderLayerList sll;
  sll.AddLayer(psh, &sa);

  // Empty handles: the error fallback draws the surface in pink.
  EXPECT_EQ(shaRenderSurfaces(&sll, FALSE), 1);
  EXPECT_TRUE(psh->rs_arcCalls.empty());
  ASSERT_EQ(rs.rs_pshDefault->rs_arcCalls.size(), 1u);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls[0].rc_colFill, 0xFFFF7FFFUL);

  // Compiled programs draw; a failed one does not.
  psh->sps_iVertexProgram = rs.rs_cd->CreateVertexProgram("void main() {}", nullptr, nullptr);
  psh->sps_iPixelProgram = rs.rs_cd->CreatePixelProgram("void main() {}", nullptr, nullptr);
  ASSERT_NE(psh->sps_iVertexProgram, 0);
  EXPECT_EQ(shaRenderSurfaces(&sll, FALSE), 1);
  EXPECT_EQ(psh->rs_arcCalls.size(), 1u);
  gfxGetProgram(psh->sps_iPixelProgram)->gp_ubState |= GFXPS_FAILED;
  EXPECT_EQ(shaRenderSurfaces(&sll, FALSE), 1);
  EXPECT_EQ(psh->rs_arcCalls.size(), 1u);
  EXPECT_EQ(rs.rs_pshDefault->rs_arcCalls.size(), 2u);

  // The software device draws with its own pixel routine.
  gfx_gaCurrentAPI = GFX_API_SWR;
  EXPECT_TRUE(shaCanDrawWithPrograms(0, 0));
  gfx_gaCurrentAPI = GFX_API_OGL;
  rs.rs_cd->DeleteProgram(psh->sps_iVertexProgram);
  rs.rs_cd->DeleteProgram(psh->sps_iPixelProgram);
}
