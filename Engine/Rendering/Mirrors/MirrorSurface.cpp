// The mirror surface: the canvas of its views sampled at the pixel's place
// in the parent view. The child views use the parent's projection and a
// camera reflected in (or, for refraction, left at) the mirror plane, so a
// point of the surface lands on the same canvas coordinates as on the
// parent's screen. The surface is drawn from its projected corners, which
// makes that mapping exact: coordinates interpolate linearly on screen.
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Base/Math/Geometry/Intersection.h"

// The texture the surface shows: the reflection while it has a canvas,
// else the refraction.
static CTexture *ShownTexture(const CMirrorRenderable &mr) {
  CTexture *ptxReflection = mr.mr_ptxReflection.Get();
  if (ptxReflection != nullptr && ptxReflection->HasCanvas() && ptxReflection->GetWidth() > 0) return ptxReflection;
  CTexture *ptxRefraction = mr.mr_ptxRefraction.Get();
  if (ptxRefraction != nullptr && ptxRefraction->HasCanvas() && ptxRefraction->GetWidth() > 0) return ptxRefraction;
  return nullptr;
}

void CMirrorRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CViewRenCmd *pvrc = porc != nullptr ? porc->rc_pvrcParent : nullptr;
  CTexture *ptx = ShownTexture(*this);
  if (pgd == nullptr || pvrc == nullptr || ptx == nullptr) return;

  // The rectangle of the box's z = 0 face in the view's clip space, cut by
  // the near plane (z + w >= 0) so that every corner projects.
  const Box3f box = GetBoundingBox();
  const Matrix44f mClip = pvrc->vrc_mProjection * Matrix44f(pvrc->vrc_mPlacement) * Matrix44f(porc->orc_mObject);
  CStaticStackArray<Vector4f> avCorners, avClipped;
  const Vector3f avLocal[4] = {Vector3f(box.x0, box.y0, 0), Vector3f(box.x0, box.y1, 0), Vector3f(box.x1, box.y1, 0),
                               Vector3f(box.x1, box.y0, 0)};
  for (const Vector3f &v : avLocal) avCorners.Push() = mClip * Vector4f(v.x, v.y, v.z, 1.0f);
  mthClipPolygonByPlane(Plane4f(0, 0, 1, 1), avCorners, avClipped);
  if (avClipped.Count() < 3) return;

  // Projected corners with identity transforms; the canvas's top row is v = 0.
  CStaticStackArray<Vector3f> avScreen, avTex;
  for (INDEX i = 0; i < avClipped.Count(); i++) {
    const Vector4f &c = avClipped[i];
    const FLOAT fW = c.w > 1e-6f ? c.w : 1e-6f;
    const Vector3f vNDC(c.x / fW, c.y / fW, c.z / fW);
    avScreen.Push() = vNDC;
    avTex.Push() = Vector3f(vNDC.x * 0.5f + 0.5f, 0.5f - vNDC.y * 0.5f, 0.0f);
  }
  const Matrix34f mViewSaved = pgd->gd_mView;
  const Matrix44f mProjectionSaved = pgd->gd_mProjection;
  const GfxPolyFace gpfSaved = pgd->gd_gpfCullFace;
  // The view's clip planes are in world space, which these corners are not.
  const ULONG ulClipPlanes = pgd->gd_ulClipPlanes;
  pgd->EnableClipPlanes(0);
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetViewPlacement(Matrix34f::Identity());
  pgd->SetProjection(Matrix44f::Identity());
  pgd->SetCullFace(GFX_NONE);
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->SetBlendType(GFU_BT_OPAQUE);
  // RGBE texels are linear already.
  shaSetTexture(0, ptx, FALSE, 0);
  const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
  // A fan of quads (0, i, i + 1, i + 2); an odd last one repeats its corner.
  for (INDEX i = 1; i + 1 < avScreen.Count(); i += 2) {
    const INDEX i2 = i + 2 < avScreen.Count() ? i + 2 : i + 1;
    const Vector3f av[4] = {avScreen[0], avScreen[i], avScreen[i + 1], avScreen[i2]};
    const Vector3f avT[4] = {avTex[0], avTex[i], avTex[i + 1], avTex[i2]};
    gfuDrawQuadVertices(av, avT, acol);
  }
  pgd->SetCullFace(gpfSaved);
  pgd->EnableClipPlanes(ulClipPlanes);
  pgd->SetViewPlacement(mViewSaved);
  pgd->SetProjection(mProjectionSaved);
}
