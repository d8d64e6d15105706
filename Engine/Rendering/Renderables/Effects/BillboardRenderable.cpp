/*
 * Draws and picks a flat textured rectangle that lies in the object's local XY plane, centred on
 * its origin. The bounding box, the pick test and the drawn corners all come from the same two
 * sizes, so they agree with each other.
 */
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"

CBillboardRenderable::~CBillboardRenderable() { re_ptxTexture = nullptr; }

Box3f CBillboardRenderable::GetBoundingBox(void) const {
  return Box3f(-re_fSizeX * 0.5f, -re_fSizeY * 0.5f, 0.0f, re_fSizeX * 0.5f, re_fSizeY * 0.5f, 0.0f);
}

FLOAT CBillboardRenderable::TestRay(void) {
  // A rectangle without area cannot be hit.
  if (!(re_fSizeX > 0.0f) || !(re_fSizeY > 0.0f)) return 0.0f;
  SEditorPickRay &epr = renEditorPickRay;
  // In local space the rectangle is an axis-aligned box of zero depth. The rigid inverse keeps
  // lengths, so the hit distance stays in world units.
  const Matrix34f mInverse = mthInvertRigidMatrix(GetAbsolutePlacement().ToMatrix());
  const Ray3f ray(mInverse.TransformPoint(epr.epr_vOrigin), mInverse.TransformDirection(epr.epr_vDirection));
  const Box1f bHit = mthIntersectRayBox(ray, GetBoundingBox());
  if (bHit.IsEmpty()) return 0.0f;
  const FLOAT fHit = bHit.x0;
  // The result only tells hit from miss; the distance itself goes out through epr_fNearest.
  if (fHit > epr.epr_fMinDistance && fHit < epr.epr_fNearest) {
    epr.epr_fNearest = fHit;
    return 1.0f;
  }
  return 0.0f;
}

CObjRenCmd *CBillboardRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = RCK_OPAQUE;
  return porc;
}

void CBillboardRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || porc == nullptr) return;
  pgd->SetObjectPlacement(porc->orc_mObject);
  // With culling off both sides show; the earlier mode is put back after the draw because the
  // device is shared.
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  pgd->SetCullFace(GFX_NONE);
  const FLOAT x = re_fSizeX * 0.5f, y = re_fSizeY * 0.5f;
  const Vector3f av[4] = {Vector3f(-x, -y, 0), Vector3f(-x, y, 0), Vector3f(x, y, 0), Vector3f(x, -y, 0)};
  const COLOR acol[4] = {re_colColor, re_colColor, re_colColor, re_colColor};
  gfxDrawQuad(re_ptxTexture.Get(), av, Box3f(0, 0, 0, 1, 1, 0), acol);
  pgd->SetCullFace(gpfCull);
}
