/*
 * Turns a light's visibility in a view into a request for its shadow buffer. Collection makes a
 * command only if the influence box survives culling; submitting that command consults the
 * occlusion test and then passes the view's identity to the light. The light's volume serves both
 * as a coloured debug shape and as the invisible hull that the occlusion query measures.
 */
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CShadowBufferRenderable::mdGetDataType(void) const { return mdTypeOf<CShadowBufferRenderable>(); }

Box3f CShadowBufferRenderable::GetBoundingBox(void) const {
  return sbr_plsLight != nullptr ? sbr_plsLight->GetInfluenceBox() : Box3f::Empty();
}

CObjRenCmd *CShadowBufferRenderable::CollectRenderCommands(void) {
  if (!renSwitchShadowBuffers || ren_bPrebakedDynamicLights) return nullptr;
  CShadowBufferRenCmd *psbrc = renNewRenCmd<CShadowBufferRenCmd>();
  if (psbrc == nullptr) return nullptr;
  psbrc->Activate();
  if (!psbrc->CullObject(this, 3e38f, 0.0f, TRUE)) {
    // The command was already activated, so a culled one has to be discarded rather than just
    // dropped.
    psbrc->Discard();
    return nullptr;
  }
  psbrc->rc_ulSortKey = SHB_RENDERABLE_SORT_KEY;
  return psbrc;
}

void CShadowBufferRenderable::RenderBoundingBox(CObjRenCmd *porc, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CLightSource *pls = sbr_plsLight;
  if (pgd == nullptr || porc == nullptr || pls == nullptr || !pls->IsActive() || pls->ls_bNoShadows) return;
  // Saved before the state is reset or the mask changed, so the end of the method can put it back.
  const ULONG ulMask = pgd->gd_ulColorMask;
  if (col != 0) {
    pgd->ResetState();
  } else {
    // The hull of the pending occlusion query: measured, never seen.
    if (!ren_bOcclusionCulling || !(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY)) return;
    pgd->SetColorMask(FALSE, FALSE, FALSE, FALSE);
  }
  pls->RenderVolume(porc->orc_mObject, col);
  // Each byte of the saved mask stands for one channel: 0x00FFFFFF turns the first three back on
  // and leaves the fourth off.
  pgd->SetColorMask((ulMask & 0xFFUL) != 0, (ulMask & 0xFF00UL) != 0, (ulMask & 0xFF0000UL) != 0,
                    (ulMask & 0xFF000000UL) != 0);
}

void CShadowBufferRenderable::Render(CObjRenCmd *porc) { RenderBoundingBox(porc, 0); }

void CShadowBufferRenCmd::Submit(void) {
  CShadowBufferRenderable *psbr = static_cast<CShadowBufferRenderable *>(GetRenderable());
  if (psbr != nullptr) {
    COcclusionTestRenCmd *pot = psbr->AddOcclusionTest(this);
    BOOL bOccluded = FALSE;
    if (pot != nullptr) {
      // Fetches the result before otc_bOccluded is read. Without a test the light counts as
      // visible and its shadow is requested.
      pot->GetOcclusionResult();
      bOccluded = pot->otc_bOccluded;
    }
    CViewRenCmd *pvrc = rc_pvrcParent;
    if (!bOccluded && psbr->sbr_plsLight != nullptr && pvrc != nullptr) {
      psbr->sbr_plsLight->RequestShadowBuffer((INDEX)pvrc->vrc_ulIdentity);
    }
  }
  CObjRenCmd::Submit();
}

namespace {
constexpr SDeclMember _admShadowBufferRenderable[] = {
  MD_MEMBER(CShadowBufferRenderable, sbr_plsLight, mdByIndex(0)),
};
// The member table refers to its type by position, so the pointer type must stay at index 0.
constexpr SDeclRecord _adrShadowBufferRenderable[] = {
  mdPointerType(0, "CLightSource*", "CLightSource"),
  mdStruct<CShadowBufferRenderable>("CShadowBufferRenderable").Base("CRenderable").Members(_admShadowBufferRenderable),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/ShadowBufferRenderable", _adrShadowBufferRenderable);
