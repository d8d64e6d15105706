/*
 * Draws the depth and shadow pass of grass, reports its state to other code, and fills the vertex
 * constants that colour and depth passes share. A pass resets the streams, lets the shared
 * function bind them and fill a zeroed constant block, adds its own registers and then uploads.
 * Because both kinds of pass take sway and fades from the same function, the blades keep the same
 * shape in each.
 */
#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Game/Project/Shaders/Grass/GrassShaderArgs.h"
#include "Game/Project/Shaders/Grass/GrassShaderDraw.h"
#include "Game/Project/Shaders/ShaderRegisters.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Rendering/RenCmds/Frame/PreparedScene.h"
#include <cstring>

CGrassShader::CGrassShader() { sh_psapPrototype = shaObtainArgsPrototype<CGrassShaderArgs>(); }

CDataType *CGrassShader::mdGetDataType(void) const { return mdTypeOf<CGrassShader>(); }

void CGrassShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CGrassShaderArgs *pgsa = dynamic_cast<CGrassShaderArgs *>(psa);
  if (pgsa == nullptr || pss == nullptr) return;
  shaFillCommonShaderState(*pgsa, pss);
  pss->iMaxBones = 0;
  pss->bOccluding = FALSE;
  pss->ClearTexture();
  // Other kinds report no texture and a stretch of zero; only the diffuse kind goes on to fill in
  // the texture and UV map.
  if (iKind != TMM_DIFFUSE) {
    pss->fStretchU = pss->fStretchV = 0.0f;
    return;
  }
  pss->ptexTexture = shaResolveTextureRef(pgsa->sp_ptxDiffuse.value);
  pss->idUVMap = pgsa->sp_idDiffuseUVMap.value;
}

void prjFillGrassVertexConstants(const CGrassShaderArgs &gsa, SGrassDraw &gd, BOOL bColorPass) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  shaBindStream(0, SHA_POSITION);
  const BOOL bPivots = shaIsStreamSet(SHA_POSPIVOT);
  // Stream 5 is bound in either case; without pivots each vertex acts as its own pivot, which is
  // why facing the viewer is switched off below.
  shaBindStream(5, bPivots ? SHA_POSPIVOT : SHA_POSITION);
  const BOOL bWeights = shaIsStreamSet(SHA_WEIGHTS);
  if (bWeights) shaBindStream(4, SHA_WEIGHTS);

  // A twelve-float matrix takes three registers, here 4 to 6, and the sixteen floats of the clip
  // matrix take 23 to 26, right up to the viewer's register 27.
  memcpy(gd.VS(GRASS_VS_OBJ_TO_ABS), &pgd->gd_mObject.m00, sizeof(FLOAT) * 12);
  memcpy(gd.VS(GRASS_VS_OBJ_TO_VIEW), &pgd->GetObjectToViewMatrix().m00, sizeof(FLOAT) * 12);
  const Matrix34f mViewToAbs = mthInvertAffineMatrix(pgd->gd_mView);
  memcpy(gd.VS(GRASS_VS_VIEW_TO_ABS), &mViewToAbs.m00, sizeof(FLOAT) * 12);
  const Matrix44f mAbsToClip = pgd->gd_mAdjustedProjection * Matrix44f(pgd->gd_mView);
  memcpy(gd.VS(GRASS_VS_ABS_TO_CLIP), &mAbsToClip.m00, sizeof(FLOAT) * 16);
  // Fades follow the scene's viewer, also when a light's shadow is drawn.
  const Vector3f &vViewer = renGetPreparedViewerPosition();
  prjSetRegister(gd.VS(GRASS_VS_VIEWER), vViewer.x, vViewer.y, vViewer.z, 1.0f);
  // Without sway weights nothing moves, not even with time.
  if (bWeights) {
    // When this is skipped the register keeps the zeros the draw block starts with, so strength
    // and time are both zero.
    prjSetRegister(gd.VS(GRASS_VS_SWAY), gsa.sp_fSwayStrength.value, gsa.sp_fMinSwayFreq.value,
                     gsa.sp_fMaxSwayFreq.value, timToSeconds(tim_tmCurrentTime));
  }
  prjSetRegister(gd.VS(GRASS_VS_FADES), gsa.sp_fFadeOutStart.value, gsa.sp_fFadeOutEnd.value,
                   gsa.sp_fFadeInStart.value, gsa.sp_fFadeInEnd.value);
  prjSetRegister(gd.VS(GRASS_VS_HEIGHT_FADES), gsa.sp_fHeightFadeOutStart.value, gsa.sp_fHeightFadeOutEnd.value,
                   0, 0);
  gd.gd_abVertex[0] = FALSE;
  gd.gd_abVertex[1] = gsa.sp_bFaceForward.value && bPivots;
  gd.gd_abVertex[2] = FALSE;
  if (bColorPass) {
    gd.gd_abVertex[2] = shaGetFogConstants(gd.VS(GRASS_VS_FOG));
    shaGetHazeConstants(gd.VS(GRASS_VS_HAZE));
  }
}

INDEX CGrassShader::RenderDepth(CShaderArgs *psaArgs, const FLOAT *afDepthRange, BOOL bShadow) {
  CGrassShaderArgs *pgsa = dynamic_cast<CGrassShaderArgs *>(psaArgs);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgsa == nullptr || pgd == nullptr) return 0;
  CGrassShaderArgs &gsa = *pgsa;
  gsa.Validate();
  // Blended grass writes no depth and casts no shadow through this pass.
  if (gsa.sp_eBlendType.value != GFU_BT_OPAQUE) return 0;
  // Has to precede the shared fill, which binds the streams this pass needs.
  pgd->ResetStreams(0xFFFF);
  pgd->SetProgram(GFX_VERTEX_PROG, prj_gspGrassPrograms.gsp_iDepthVertex);
  SGrassDraw gd;
  prjFillGrassVertexConstants(gsa, gd, FALSE);
  const Matrix34f &mObjToView = pgd->GetObjectToViewMatrix();
  // The negated third row yields minus the view-space z: a point at z = -5 gives 5.
  prjSetRegister(gd.VS(GRASS_VS_MODEL_VIEW_Z), -mObjToView.m20, -mObjToView.m21, -mObjToView.m22,
                   -mObjToView.m23);
  pgd->SetVertexProgramConstantsB(0, 3, gd.gd_abVertex);
  // Uploads registers 0 to 32, which take in the fades at 30 and 31; the upload must follow the
  // last register write.
  pgd->SetVertexProgramConstantsF(0, GRASS_VS_DEPTH_REGISTERS, gd.gd_afVertex);
  CTexture *ptxAlpha = nullptr;
  IDENT idAlphaUVMap;
  // Without the alpha test the texture stays null and the depth routine gets no cut-out.
  if (gsa.sp_bAlphaTest.value) {
    ptxAlpha = shaResolveTextureRef(gsa.sp_ptxDiffuse.value);
    idAlphaUVMap = gsa.sp_idDiffuseUVMap.value;
    pgd->SetAlphaFunction(GFX_GREATER, gsa.sp_fAlphaThreshold.value);
  }
  // Shadow passes leave the culling as it was set, even for double-sided grass.
  if (!bShadow && gsa.sp_bDoubleSided.value) pgd->SetCullFace(GFX_NONE);
  // The routine keeps the sway program bound here and checks it can draw.
  return shaRenderDepth(ptxAlpha, idAlphaUVMap, nullptr, TRUE, afDepthRange, bShadow);
}
