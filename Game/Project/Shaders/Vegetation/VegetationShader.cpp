/*
 * Supplies what the vegetation shader's passes share: the tree sway, the instance records and
 * their binding, the common vertex constants and the state reported for each kind of texture. The
 * sway reaches the vertex program by one of two ways, both through prjVegetationTreeSway and the
 * current time: SetupStreams stores it in each instance record, while a draw without instances
 * gets it in a register from prjFillVegetationVertexConstants.
 */
#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderDraw.h"
#include "Game/Project/Shaders/ShaderRegisters.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <climits>
#include <cmath>
#include <cstring>

CVegetationShader::CVegetationShader() { sh_psapPrototype = shaObtainArgsPrototype<CVegetationShaderArgs>(); }

CDataType *CVegetationShader::mdGetDataType(void) const { return mdTypeOf<CVegetationShader>(); }

// A float truncated to an integer; values out of range (and NaN) give the
// lowest integer, as the processor's conversion does, instead of undefined
// behaviour.
static INDEX TruncateToIndex(FLOAT f) {
  // As a float INT_MAX rounds up to 2147483648, one too many, so the strict comparison shuts it
  // out. The range is tested positively and then negated because every comparison with NaN is
  // false, which sends NaN here too.
  if (!(f > (FLOAT)INT_MIN && f < (FLOAT)INT_MAX)) return INT_MIN;
  return (INDEX)f;
}

Vector4f prjVegetationTreeSway(const Matrix34f &mPlacement, FLOAT fSwaySpeed, FLOAT fSwayStrength, FLOAT fSeconds) {
  const FLOAT x = mPlacement.m03, y = mPlacement.m13, z = mPlacement.m23;
  // The index comes from the position alone: a tree at (1, 2, 2) gives 9 * 35 = 315 at any time.
  // Trees equally far from the origin get the same index, and those beyond about 7800 units all
  // get INT_MIN from the truncation.
  const Vector3f &vRandom = mthGetRandomVector(TruncateToIndex((x * x + y * y + z * z) * 35.0f));
  // The swing runs between minus and plus the strength. The angle is constant for a position, so
  // the tree bends back and forth along one line; at angle 0 the whole bend falls on x.
  const FLOAT fSway = std::sin(vRandom.y + fSwaySpeed * fSeconds) * fSwayStrength;
  const FLOAT fAngle = MTH_PI * vRandom.x;
  return Vector4f(fSwayStrength, std::cos(fAngle) * fSway, std::sin(fAngle) * fSway, 0.0f);
}

void CVegetationShader::SetupStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) {
  // The call names CShader outright. This class's own SetupDepthStreams calls SetupStreams, so
  // going through it would never end.
  CShader::SetupDepthStreams(psa, mPlacement, asInstances);
  const CVegetationShaderArgs *pvsa = dynamic_cast<const CVegetationShaderArgs *>(psa);
  Vector4f vSway(0, 0, 0, 0);
  if (pvsa != nullptr) {
    vSway = prjVegetationTreeSway(mPlacement, pvsa->sp_fTreeSwaySpeed.value, pvsa->sp_fTreeSwayStrength.value,
                                  timToSeconds(tim_tmCurrentTime));
  }
  // The sway follows the placement rows that the base call adds, which makes four elements a
  // record. It is added even as zeros, for arguments of another type, so that the records keep
  // their length.
  const INDEX iLast = asInstances.Count();
  asInstances.SetCount(iLast + 1);
  // Written only when the stack really grew, as the element would otherwise lie past its end.
  if (asInstances.Count() == iLast + 1) asInstances[iLast] = vSway;
}

void CVegetationShader::SetupDepthStreams(CShaderArgs *psa, const Matrix34f &mPlacement,
                                          CShaderInstanceStack &asInstances) {
  SetupStreams(psa, mPlacement, asInstances);
}

void CVegetationShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CVegetationShaderArgs *pvsa = dynamic_cast<CVegetationShaderArgs *>(psa);
  if (pvsa == nullptr || pss == nullptr) return;
  shaFillCommonShaderState(*pvsa, pss);
  pss->iMaxBones = 0;
  pss->bInstancing = TRUE;
  pss->bOccluding = FALSE;
  // Cleared before the switch, so a kind this shader does not have returns with no texture and
  // with the UV map left alone.
  pss->ClearTexture();
  switch (iKind) {
    case TMM_DIFFUSE: pss->ptexTexture = shaResolveTextureRef(pvsa->sp_ptxDiffuse.value); break;
    case TMM_NORMALMAP: pss->ptexTexture = shaResolveTextureRef(pvsa->sp_ptxNormal.value); break;
    case TMM_DIFFUSE2: pss->ptexTexture = shaResolveTextureRef(pvsa->sp_ptxTranslucency.value); break;
    default: return;
  }
  pss->idUVMap = pvsa->sp_idUVMap.value;
}

BOOL prjBindVegetationInstances(void) {
  const INDEX ctInstances = shaGetInstanceCount();
  if (ctInstances <= 0) return FALSE;
  // Four registers an instance from input 5 on: the placement's rows and
  // the tree sway.
  gfx_pGfxDevice->SetInstancing(1UL << 5, ctInstances);
  // A record is 64 bytes, sixteen floats of four bytes, in the order in which SetupStreams adds
  // them.
  shaBindInstanceBuffer(5, GFX_FLOAT4x4, 0, 64);
  return TRUE;
}

void prjFillVegetationVertexConstants(const CVegetationShaderArgs &vsa, SVegetationDraw &vd, BOOL bInstanced) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const Matrix34f &mObject = pgd->gd_mObject;
  // Twelve floats fill registers 9 to 11 and the sixteen below fill 13 to 16. Register 12 between
  // them is not touched here; the depth pass writes it after this call.
  memcpy(vd.VS(VEGETATION_VS_OBJ_TO_ABS), &mObject.m00, sizeof(FLOAT) * 12);
  const Matrix44f mViewProj = pgd->gd_mAdjustedProjection * Matrix44f(pgd->gd_mView);
  memcpy(vd.VS(VEGETATION_VS_VIEW_PROJ), &mViewProj.m00, sizeof(FLOAT) * 16);
  const FLOAT fSeconds = timToSeconds(tim_tmCurrentTime);
  const BOOL bWeights = shaIsStreamSet(SHA_WEIGHTS);
  if (bWeights) shaBindStream(4, SHA_WEIGHTS);
  // Serves both as a flag for the program and as a factor: without the weight stream it is 0 and
  // wipes out the branch and edge sway below.
  const FLOAT fWeights = bWeights ? 1.0f : 0.0f;
  prjSetRegister(vd.VS(VEGETATION_VS_TIME_AO_INST), fSeconds, vsa.sp_fAmbientOcclusionInfluence.value,
                 bInstanced ? (FLOAT)shaGetVertexCount() : 0.0f, fWeights);
  Vector4f vTreeSway(0, 0, 0, 0);
  // Instanced draws carry the sway in their records, so the register stays zero for them.
  if (bWeights && !bInstanced) {
    vTreeSway = prjVegetationTreeSway(mObject, vsa.sp_fTreeSwaySpeed.value, vsa.sp_fTreeSwayStrength.value, fSeconds);
  }
  prjSetRegister(vd.VS(VEGETATION_VS_TREE_SWAY), vTreeSway.x, vTreeSway.y, vTreeSway.z, vTreeSway.w);
  prjSetRegister(vd.VS(VEGETATION_VS_BRANCH_SWAY_AMBIENT), vsa.sp_fBranchSwayStrength.value * fWeights,
                           vsa.sp_fEdgeSwayStrength.value * fWeights, vsa.sp_fBranchSwaySpeed.value * fWeights,
                           shaGetAmbientMultiplier());
}
