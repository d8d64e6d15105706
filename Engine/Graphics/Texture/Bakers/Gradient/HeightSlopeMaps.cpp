#include "Engine/Graphics/Texture/Bakers/Gradient/HeightSlopeMaps.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Texture/Bakers/BakeShaders.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Rendering/Canvas.h"
#include <cstring>

namespace {

// Below this a box has no extent worth a projection.
constexpr FLOAT _fMinExtent = 1e-4f;

// Draws the model with the shader forced into a float canvas of the map's
// size and copies the floats into the map; the map keeps its zeros where
// the device gives nothing back.
void DrawMapFromAbove(CModelInstance &mi, const Matrix34f &mPlacement, const Box3f &box, CShader *psh, FLOAT *pfMap,
                      PIX pixWidth, PIX pixHeight) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || psh == nullptr) return;
  const FLOAT fCX = (box.x0 + box.x1) * 0.5f;
  const FLOAT fCZ = (box.z0 + box.z1) * 0.5f;
  // A flat model would put near and far on one plane: give depth a little room.
  const FLOAT fDepth = box.y1 - box.y0;
  const FLOAT fNear = fDepth < _fMinExtent ? -_fMinExtent : 0.0f;
  const FLOAT fFar = fDepth < _fMinExtent ? _fMinExtent : fDepth;
  const Matrix33f mCamera = mthAnglesToMatrix(Vector3f(0.0f, -1.5707964f, 0.0f));
  const Matrix34f mCameraToWorld = mPlacement * Matrix34f(mCamera, Vector3f(fCX, box.y1, fCZ));
  Matrix44f mProjection;
  mthMakeOrthographicMatrix(mProjection, box.x0 - fCX, box.x1 - fCX, fCZ - box.z1, fCZ - box.z0, fNear, fFar);

  CTextureCanvas *pcv = pgd->CreateTextureCanvas(pixWidth, pixHeight, FALSE, GFX_R32F, GFX_D24, 0);
  if (pcv == nullptr) return;
  gfxPushDrawPort(pcv->cv_pdpDrawPort, 0);
  pgd->Clear(GFX_COLOR_BUFFER | GFX_DEPTH_BUFFER, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
  pgd->SetObjectPlacement(mPlacement);
  pgd->SetViewPlacement(mthInvertRigidMatrix(mCameraToWorld));
  pgd->SetProjection(mProjection);
  {
    static CDummyShaderArgs s_saDummy;
    CForceShader fs(psh, &s_saDummy);
    CShaderExecBake seb(1);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    mdlRenderModel(&mi, mPlacement);
  }
  // Only a canvas that kept its float format reads back as floats.
  PIX pixGrabbedWidth = 0, pixGrabbedHeight = 0;
  UBYTE *pub = pcv->GetFormat() == GFX_R32F
    ? pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixGrabbedWidth, pixGrabbedHeight, FALSE) : nullptr;
  gfxPopViewTransform(0);
  pgd->DeleteCanvas(pcv);
  if (pub == nullptr) return;
  if (pixGrabbedWidth == pixWidth && pixGrabbedHeight == pixHeight) {
    memcpy(pfMap, pub, (size_t)pixWidth * pixHeight * sizeof(FLOAT));
  }
  memFree(pub);
}

FLOAT *RenderMapFromAbove(CModelInstance *pmi, const Matrix34f &mPlacement, PIX pixWidth, PIX pixHeight,
                          CShader *psh) {
  if (pmi == nullptr || pixWidth < 1 || pixHeight < 1) return nullptr;
  const size_t ctBytes = (size_t)pixWidth * pixHeight * sizeof(FLOAT);
  FLOAT *pfMap = (FLOAT *)memAllocateRaw(ctBytes);
  memset(pfMap, 0, ctBytes);
  const Box3f box = pmi->GetBoundingBox();
  // A box without area seen from above covers no pixel.
  if (box.IsEmpty() || !(box.x1 - box.x0 >= _fMinExtent) || !(box.z1 - box.z0 >= _fMinExtent)) return pfMap;
  DrawMapFromAbove(*pmi, mPlacement, box, psh, pfMap, pixWidth, pixHeight);
  return pfMap;
}

}  // namespace

FLOAT *texRenderHeightMap(CModelInstance *pmi, const Matrix34f &mPlacement, PIX pixWidth, PIX pixHeight) {
  return RenderMapFromAbove(pmi, mPlacement, pixWidth, pixHeight, sha_bssHeightShader.bss_pshShader.Get());
}

FLOAT *texRenderSlopeMap(CModelInstance *pmi, const Matrix34f &mPlacement, PIX pixWidth, PIX pixHeight) {
  return RenderMapFromAbove(pmi, mPlacement, pixWidth, pixHeight, sha_bssSlopeShader.bss_pshShader.Get());
}
