/*
 * Draws a character's health bar as flat quads in one plane, all scaled by the bar size from the
 * puppet's parameters. GetPuppet is the common gate: without a puppet that has parameters, the box
 * is empty, no command is made and nothing is drawn. CollectRenderCommands decides whether the bar
 * is queued and how it sorts, and Render later draws from the puppet's health at that moment.
 */
#include "Game/Effects/PuppetHealthRenderable.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"

CPuppetEntity *CPuppetHealthRenderable::GetPuppet(void) const {
  // The cast gives null both for a missing owner and for an owner that is not a puppet.
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(as_penOwner);
  if (penPuppet == nullptr || penPuppet->en_pppPuppetParams.Get() == nullptr) return nullptr;
  return penPuppet;
}

Box3f CPuppetHealthRenderable::GetBoundingBox(void) const {
  CPuppetEntity *penPuppet = GetPuppet();
  if (penPuppet == nullptr) return Box3f::Empty();
  const FLOAT w = penPuppet->en_pppPuppetParams->pp_phpHealth.php_fHealthBarSize;
  return Box3f(-w / 2, -0.05f * w, -0.05f, w / 2, 0.05f * w, 0.05f);
}

CObjRenCmd *CPuppetHealthRenderable::CollectRenderCommands(void) {
  CPuppetEntity *penPuppet = GetPuppet();
  if (penPuppet == nullptr || !penPuppet->TestFlag16()) return nullptr;
  CObjRenCmd *porc = CreateObjRenCmd(penPuppet->en_pppPuppetParams->pp_phpHealth.php_fHealthBarCullingDistance, 0.0f, TRUE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = RCK_TRANSLUCENT;
  // Negated, a bar at 10 gets -10 and one at 5 gets -5, so in ascending order the farther bar
  // comes first, as blending needs.
  porc->rc_fDistance = -porc->rc_fDistance;
  return porc;
}

Box3f CPuppetHealthRenderable::GetFillBox(FLOAT w, FLOAT fRatio) {
  // The left end stays fixed and the right end moves with the ratio. For w = 2 the fill starts at
  // -0.95 and ends at -0.95 for ratio 0, at 0 for 0.5 and at 0.95 for 1.
  return Box3f(-0.475f * w, 0.03f * w, 0.0f, 0.95f * w * fRatio - 0.475f * w, -0.03f * w, 0.0f);
}

void CPuppetHealthRenderable::Render(CObjRenCmd *porc) {
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  CPuppetEntity *penPuppet = GetPuppet();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pggp == nullptr || penPuppet == nullptr || pgd == nullptr || porc == nullptr) return;
  CTexture *ptxEdge = pggp->ggp_ptxPuppetHealthBarEdge.Get();
  CTexture *ptxTile = pggp->ggp_ptxPuppetHealthBarTile.Get();
  const INDEX iMax = penPuppet->GetMaxHealth();
  // A maximum below 1 must leave here, before it becomes the divisor of the ratio.
  if (ptxEdge == nullptr || ptxTile == nullptr || iMax < 1) return;
  const FLOAT fRatio = (FLOAT)penPuppet->GetHealth() / (FLOAT)iMax;

  // The bar faces the camera, over the parent's position.
  const QuatVect &qvAt = as_pasParent != nullptr ? as_pasParent->GetAbsolutePlacement() : GetAbsolutePlacement();
  // The transpose of a rotation is its inverse, so this turn cancels the view's rotation.
  const Matrix33f mFacing = renGetCurrentView().vrc_mPlacement.Rotation().Transposed();
  pgd->SetObjectPlacement(Matrix34f(mFacing, qvAt.v));
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // Read after the last early return, so the cull face is put back on every path that changes it.
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  pgd->SetCullFace(GFX_NONE);

  const FLOAT w = penPuppet->en_pppPuppetParams->pp_phpHealth.php_fHealthBarSize;
  const COLOR colFill = penPuppet->GetHealthBarColor();
  // The fill goes first so that the textures blend over it.
  gfuDrawSimpleQuad(GetFillBox(w, fRatio), colFill, colFill, colFill, colFill);
  const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
  const Box3f boxTex(0, 0, 0, 1, 1, 0);
  auto Quad = [&](CTexture *ptx, FLOAT x0, FLOAT x1) {
    const FLOAT y0 = -0.05f * w, y1 = 0.05f * w;
    const Vector3f av[4] = {Vector3f(x0, y0, 0), Vector3f(x0, y1, 0), Vector3f(x1, y1, 0), Vector3f(x1, y0, 0)};
    gfxDrawQuad(ptx, av, boxTex, acol);
  };
  // For w = 2 the tile covers -0.95 to 0.95 and each edge piece adds 0.05 outside it, giving the
  // full width.
  Quad(ptxTile, -0.475f * w, 0.475f * w);
  Quad(ptxEdge, -0.5f * w, -0.475f * w);
  Quad(ptxEdge, 0.475f * w, 0.5f * w);
  pgd->SetCullFace(gpfCull);
}
