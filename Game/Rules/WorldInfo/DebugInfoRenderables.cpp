/*
 * Draws the debug passes through effect commands. Collecting submits one command under the class's
 * pass key, and RenderEffect later looks up the world information afresh and runs the matching
 * pass on it. The renderables keep no pointer to the world information, so when there is none they
 * draw nothing.
 */
#include "Game/Rules/WorldInfo/DebugInfoRenderables.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/RenCmds/Commands/EfxRenCmd.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Debug/Objects/DebugValues.h"

CDebugInfoRenderable::CDebugInfoRenderable() { as_ulFlags |= ASF_HIGH_PRIORITY; }

CObjRenCmd *CDebugInfoRenderable::CollectRenderCommands(void) {
  if (!dbgIsDebuggingAllowed()) return nullptr;
  // Effect commands enter the view themselves.
  CEfxRenCmd *perc = CreateEfxRenCmd();
  if (perc == nullptr) return nullptr;
  // The key has to be in place before the command is submitted, since it decides where the pass
  // sorts.
  perc->rc_ulSortKey = GetPassKey();
  perc->Submit();
  return nullptr;
}

void CDebugInfoRenderable2D::RenderEffect(CRenCmd *) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Without a device there is no state to bring back, so the overlay just runs.
  if (pgd == nullptr) {
    pwie->RenderOverlay();
    return;
  }
  // Taken as copies, because the overlay may change both on the device before they are put back.
  const Matrix34f mView = pgd->gd_mView;
  const Matrix44f mProjection = pgd->gd_mProjection;
  pwie->RenderOverlay();
  // The view placement also gives the eye position back; the derived
  // matrices follow from both when next asked.
  pgd->SetProjection(mProjection);
  pgd->SetViewPlacement(mView);
}

void CDebugInfoRenderable3D::RenderEffect(CRenCmd *) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RenderOpaque3DStuff();
}

void CTranslucentDebugInfoRenderable3D::RenderEffect(CRenCmd *) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RenderTranslucent3DStuff();
}

CDataType *CDebugInfoRenderable2D::mdGetDataType(void) const { return mdTypeOf<CDebugInfoRenderable2D>(); }
CDataType *CDebugInfoRenderable3D::mdGetDataType(void) const { return mdTypeOf<CDebugInfoRenderable3D>(); }
CDataType *CTranslucentDebugInfoRenderable3D::mdGetDataType(void) const {
  return mdTypeOf<CTranslucentDebugInfoRenderable3D>();
}

namespace {
// The abstract common class has no record in this table, so the first two records name CRenderable
// as their base.
constexpr SDeclRecord _adrDebugInfoRenderables[] = {
  mdStruct<CDebugInfoRenderable2D>("CDebugInfoRenderable2D").Base("CRenderable"),
  mdStruct<CDebugInfoRenderable3D>("CDebugInfoRenderable3D").Base("CRenderable"),
  mdStruct<CTranslucentDebugInfoRenderable3D>("CTranslucentDebugInfoRenderable3D").Base("CDebugInfoRenderable3D"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/WorldInfo/DebugInfoRenderables", _adrDebugInfoRenderables);
