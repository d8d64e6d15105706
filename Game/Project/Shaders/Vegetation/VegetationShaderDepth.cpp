// The vegetation shader's depth and shadow pass: the same wind as the
// colour passes, through its own vertex programs and the shared depth
// routine's pixel programs.

#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderDraw.h"
#include "Game/Project/Shaders/ShaderRegisters.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

INDEX CVegetationShader::RenderDepth(CShaderArgs *psaArgs, const FLOAT *afDepthRange, BOOL bShadow) {
  CVegetationShaderArgs *pvsa = dynamic_cast<CVegetationShaderArgs *>(psaArgs);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pvsa == nullptr || pgd == nullptr) return 0;
  CVegetationShaderArgs &vsa = *pvsa;
  GfuBlendType gbt = vsa.sp_eBlendType.value;
  COLOR colDiffuse = vsa.sp_colDiffuse.value;
  FLOAT fThreshold = vsa.sp_bAlphaTest.value ? vsa.sp_fAlphaThreshold.value : -1.0f;
  if (shaApplyDistanceFade(gbt, colDiffuse, fThreshold) <= 0.0f) return 0;
  if (bShadow && gbt == GFU_BT_TRANSLUCENT) {
    // Nearly opaque leaves cast a shadow, cut out where they are clear.
    if ((colDiffuse >> 24) < 244) return 0;
    gbt = GFU_BT_OPAQUE;
    if (fThreshold < 0.0f) fThreshold = 0.95f;
  }
  if (gbt != GFU_BT_OPAQUE) return 0;

  const BOOL bInstanced = shaGetInstanceCount() > 0;
  const INDEX iVertexProgram = prj_vspVegetationPrograms.vsp_aiDepthVertex[bInstanced ? 1 : 0];
  pgd->ResetStreams(0xFFFF);
  prjBindVegetationInstances();
  shaBindStream(0, SHA_POSITION);
  shaBindStream(2, SHA_NORMAL);
  pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
  SVegetationDraw vd;
  prjFillVegetationVertexConstants(vsa, vd, bInstanced);
  const Matrix34f &mView = pgd->gd_mView;
  prjSetRegister(vd.VS(VEGETATION_VS_LIGHT_VIEW_Z), -mView.m20, -mView.m21, -mView.m22, -mView.m23);
  pgd->SetVertexProgramConstantsF(0, VEGETATION_VS_REGISTERS, vd.vd_afVertex);

  CTexture *ptxAlpha = nullptr;
  IDENT idAlphaUVMap;
  if (fThreshold >= 0.0f) {
    ptxAlpha = shaResolveTextureRef(vsa.sp_ptxDiffuse.value);
    idAlphaUVMap = vsa.sp_idUVMap.value;
    pgd->SetAlphaFunction(GFX_GREATER, fThreshold);
  }
  if (!bShadow && vsa.sp_bDoubleSided.value) pgd->SetCullFace(GFX_NONE);
  // The routine keeps the wind program bound here and checks it can draw.
  const INDEX ctDraws = shaRenderDepth(ptxAlpha, idAlphaUVMap, nullptr, TRUE, afDepthRange, bShadow);
  pgd->ResetInstancing();
  return ctDraws;
}
