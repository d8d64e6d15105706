// The ambient shadow under a model: a unit volume scaled under the model's
// box, drawn with the ambient-shadow programs, which darken the scene
// depth that lies inside it.

#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderingSettings.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cmath>

// Depth values of the scene's depth texture are 16-bit fixed point over the
// device's depth range.
#define AMBIENT_SHADOW_DEPTH_FACTOR (-32752.0f)
#define AMBIENT_SHADOW_PIXEL_CONSTANTS 19

void renDrawAmbientShadow(const Matrix34f &mPlacement, const Box3f &boxA, FLOAT fFadeFactor) {
  static const IDENT idScope("Ambient shadow");
  CProfileScope ps(idScope);
  const SAmbientShadowShaderService &ass = ren_assAmbientShadowShader;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!ren_bAmbientShadows || pgd == nullptr || boxA.IsEmpty()) return;
  if (ass.ass_iVertexProgram == 0 || ass.ass_iPixelProgram == 0) return;
  if (ass.ass_iVolumeVertices == 0 || ass.ass_iVolumeIndices == 0 || ass.ass_ctVolumeTriangles <= 0) return;
  const INDEX iDepthTexture = renGetDepthTexture();
  if (!renIsDepthTextureAvailable() || iDepthTexture == 0) return;

  // The states this draw needs, set one by one and put back afterwards: the
  // device's state reset forgets its cached states (and the view and
  // projection) without telling the GL device, which would then skip the
  // very changes that follow.
  const BOOL bDepthTest = pgd->gd_bDepthTest, bDepthWrite = pgd->gd_bDepthWrite;
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  pgd->DisableAlphaTest(FALSE);
  pgd->SetProgram(GFX_VERTEX_PROG, ass.ass_iVertexProgram);
  // The volume is drawn from its one stream: streams the draw before left
  // (a quad's four vertices) would cut the range the device allows it.
  pgd->ResetStreams(0xFFFF);
  pgd->SetStream(0, ass.ass_iVolumeVertices, GFX_FLOAT3, 0, ass.ass_ctVolumeVertices * 12, 12);
  pgd->SetIndices(ass.ass_iVolumeIndices, 0, ass.ass_ctVolumeTriangles * 3);

  // The volume stands on the bottom of the box, as wide as the box's mean
  // horizontal extent.
  const Box3f boxWorld = mthTransformBox(mPlacement, boxA);
  const Vector3f vExtent(boxWorld.x1 - boxWorld.x0, boxWorld.y1 - boxWorld.y0, boxWorld.z1 - boxWorld.z0);
  const Vector3f vBottom((boxWorld.x0 + boxWorld.x1) * 0.5f, boxWorld.y0, (boxWorld.z0 + boxWorld.z1) * 0.5f);
  const FLOAT fRadius = (std::fabs(vExtent.x) + std::fabs(vExtent.z)) * 0.5f * 0.75f;
  const FLOAT fScale = 2.0f * fRadius;
  const Matrix34f mVolume(fScale, 0, 0, vBottom.x, 0, fScale, 0, vBottom.y, 0, 0, fScale, vBottom.z);
  pgd->SetObjectPlacement(mVolume);
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  pgd->SetMatrixConstants(GFX_MODELVIEW, 4);
  const Matrix34f mVolumeToView = pgd->gd_mView * mVolume;
  // The volume multiplies the colour beneath it; the program finds the
  // scene's points inside it, so its own depth takes no part.
  pgd->DisableDepthTest();
  pgd->DisableDepthWrite();
  pgd->SetBlendFunction(GFX_ZERO, GFX_SRC_COLOR);
  pgd->EnableAlphaBlend();

  pgd->SetTexture(0, iDepthTexture, FALSE);
  pgd->SetProgram(GFX_PIXEL_PROG, ass.ass_iPixelProgram);
  // From inside the volume its back faces are what is seen.
  const Vector3f vToCentre = vBottom - pgd->gd_vViewPosition;
  const BOOL bInside = 0.975f * Dot(vToCentre, vToCentre) < fRadius * fRadius;
  pgd->SetCullFace(bInside ? GFX_FRONT : GFX_BACK);

  // Depth reconstruction, the view-to-volume matrix and the opacity.
  FLOAT afConstants[AMBIENT_SHADOW_PIXEL_CONSTANTS * 4] = {};
  const FLOAT fRange = pgd->gd_fDepthMax - pgd->gd_fDepthMin;
  afConstants[0] = fRange != 0.0f ? AMBIENT_SHADOW_DEPTH_FACTOR / fRange : 0.0f;
  afConstants[1] = pgd->gd_fDepthMin;
  const Matrix44f mInverse = mthInvertMatrix44(Matrix44f(mVolumeToView));
  const FLOAT *pfInverse = &mInverse.m00;
  std::copy(pfInverse, pfInverse + 16, afConstants + 4);
  afConstants[20] = std::max(fFadeFactor, 0.0f);
  pgd->SetPixelProgramConstantsF(0, AMBIENT_SHADOW_PIXEL_CONSTANTS, afConstants);
  pgd->DrawIndexedPrimitives(GFX_TRIANGLES, ass.ass_ctVolumeTriangles, ass.ass_ctVolumeVertices, 0);
  pgd->DisableAlphaBlend();
  if (bDepthTest) pgd->EnableDepthTest();
  if (bDepthWrite) pgd->EnableDepthWrite();
  pgd->SetCullFace(gpfCull);
}
