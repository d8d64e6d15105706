/*
 * Makes, queues and draws the casters of a shadow pass. A renderable's command is filled with LOD
 * and light distances while the pass's view is set on the device, then Submit appends it to the
 * buffer's caster list, and Execute later calls the renderable's depth drawing. Model groups may
 * hand over to their members' commands, and a run of equal casters can be folded into one
 * instanced command that holds the originals.
 */
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Graphics/GfxDevice.h"
#include <cmath>

// The light distance of a command without renderable.
#define SHB_NO_RENDERABLE_DISTANCE 10000.0f

namespace {
// Distance from a point to the renderable: to its bounding box when asked,
// else to its origin.
FLOAT DistanceTo(const Matrix34f &mPlacement, const Box3f &box, const Vector3f &vPoint, BOOL bToBox) {
  if (!bToBox) return Length(vPoint - mPlacement.Translation());
  // The transposed rotation undoes the placement's rotation, bringing the point into the
  // renderable's own space, where the box is aligned to the axes.
  const Vector3f vLocal = mPlacement.Rotation().Transposed() * (vPoint - mPlacement.Translation());
  return std::sqrt(renSquaredDistanceToBox(vLocal, box));
}
}  // namespace

void CObjShdCmd::Initialize(CShadowBufferCmd *psbc, CRenderable *pre, const FLOAT *afDepthRange, BOOL bBoxDistance) {
  rc_ulSortKey = 0;
  rc_pvrcParent = nullptr;
  SetListKind(RCL_NONE);
  osc_psbcBuffer = psbc;
  rc_pvObject = pre;
  // A null range leaves the limits of a fresh command, 3e38 and -3e38, in place.
  if (afDepthRange != nullptr) {
    osc_afDepthRange[0] = afDepthRange[0];
    osc_afDepthRange[1] = afDepthRange[1];
  }
  FLOAT fViewer = 0.0f, fLight = SHB_NO_RENDERABLE_DISTANCE;
  if (pre != nullptr) {
    const Matrix34f mPlacement = pre->GetAbsolutePlacement().ToMatrix();
    const Box3f box = pre->GetBoundingBox();
    fViewer = DistanceTo(mPlacement, box, ren_sfFrame.sf_vViewerPosition, bBoxDistance);
    const CGfxDevice *pgd = gfx_pGfxDevice;
    const Vector3f vLight = pgd != nullptr ? pgd->gd_vViewPosition : Vector3f(0, 0, 0);
    fLight = DistanceTo(mPlacement, box, vLight, bBoxDistance);
  }
  // The LOD distance follows the viewer, not the light, so a caster's detail depends on the view:
  // 40 units away with a factor of 0.5 gives 20.
  rc_fKindValue = fViewer * ren_sfFrame.sf_fFieldOfViewTan;
  rc_afFactors[0] = ren_fLODBias;
  rc_afFactors[1] = ren_sfFrame.sf_fLODFactor;
  rc_fDistance = fLight;
}

void CObjShdCmd::Execute(void) {
  CRenderable *pre = GetRenderable();
  if (pre == nullptr) return;
  CCurrentRenderableScope crs(pre);
  const FLOAT fLOD = GetLODDistance();
  // Both LOD values start from the same distance: at 20, a bias of 2 and a size factor of 1 pass
  // 40 and 20.
  pre->RenderDepth(fLOD * rc_afFactors[0], fLOD * rc_afFactors[1], osc_afDepthRange, TRUE);
}

void CObjShdCmd::Submit(void) {
  if (osc_psbcBuffer != nullptr) osc_psbcBuffer->GetCasterList().Push(this);
  // List kind 4: the base only marks the command submitted.
  CRenCmd::Submit();
}

void CObjShdCmd::Withdraw(void) {
  if (osc_psbcBuffer != nullptr) {
    CRenCmdList &lrc = osc_psbcBuffer->GetCasterList();
    INDEX ctKept = 0;
    for (INDEX i = 0; i < lrc.Count(); i++) {
      // Closes the gaps in place and keeps the order: A, this, B becomes A, B, and the leftover
      // tail is popped. Repeated entries of this command all go.
      if (lrc[i] != this) lrc[ctKept++] = lrc[i];
    }
    while (lrc.Count() > ctKept) lrc.Pop();
  }
  CRenCmd::Withdraw();
}

void CModelGroupShadowRenCmd::Submit(void) {
  if (mgsc_iMode == 1) {
    CObjShdCmd::Submit();
    return;
  }
  // Modes other than 0 and 1 submit nothing and leave the command unmarked.
  if (mgsc_iMode != 0) return;
  CRenderable *pre = GetRenderable();
  if (pre != nullptr) {
    CDynamicContainer<CRenderable> creMembers;
    pre->CollectChildRenderables(creMembers);
    for (INDEX i = 0; i < creMembers.Count(); i++) {
      CRenderable *preMember = creMembers[i];
      if (preMember == nullptr) continue;
      CRenCmd *prc = preMember->CreateShadowCommand(osc_psbcBuffer, osc_afDepthRange);
      if (prc != nullptr) prc->Submit();
    }
  }
  // The group itself never enters the caster list in this mode; it is only marked, as its members
  // stand in for it.
  MarkSubmitted();
}

void CShadowInstanceGroupRenCmd::Execute(void) {
  if (sigc_preGroup == nullptr) return;
  CCurrentRenderableScope crs(sigc_preGroup);
  sigc_preGroup->RenderDepthInstanced(sigc_fLODDistance, osc_afDepthRange, TRUE, sigc_boxGroup, sigc_crcInstances);
}

CShadowInstanceGroupRenCmd *renCreateShadowInstanceGroup(CShadowBufferCmd *psbc, CRenCmd *const *aprcSorted,
                                                         INDEX iFirst, INDEX ctCommands, const FLOAT *afDepthRange) {
  if (aprcSorted == nullptr || ctCommands < 1) return nullptr;
  CShadowInstanceGroupRenCmd *psig = renNewRenCmd<CShadowInstanceGroupRenCmd>();
  if (psig == nullptr) return nullptr;
  // Passing no renderable gives the group the light distance 10000, which it keeps for sorting;
  // what it draws comes from sigc_preGroup.
  psig->Initialize(psbc, nullptr, afDepthRange, FALSE);
  psig->sigc_crcInstances.SetAllocationStep(16);
  const CRenCmd *prcFirst = aprcSorted[iFirst];
  psig->sigc_preGroup = static_cast<CRenderable *>(prcFirst->rc_pvObject);
  // The whole run is drawn at the first caster's biased LOD distance.
  psig->sigc_fLODDistance = prcFirst->rc_fKindValue * prcFirst->rc_afFactors[0];
  for (INDEX i = iFirst; i < iFirst + ctCommands; i++) {
    CRenCmd *prc = aprcSorted[i];
    const CRenderable *pre = static_cast<const CRenderable *>(prc->rc_pvObject);
    if (pre != nullptr) {
      // Each member's box is turned into world space before it is added, so the group box encloses
      // members with different placements.
      psig->sigc_boxGroup.Include(renOBoxToAbsBox(renMakeOBox(pre->GetAbsolutePlacement().ToMatrix(),
                                                             pre->GetBoundingBox())));
    }
    psig->sigc_crcInstances.Add(prc);
  }
  psig->rc_ulSortKey = prcFirst->rc_ulSortKey;
  return psig;
}

CObjShdCmd *CRenderable::CreateObjShdCmd(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange, BOOL bBoxDistance) {
  CObjShdCmd *posc = renNewRenCmd<CObjShdCmd>();
  if (posc == nullptr) return nullptr;
  posc->Initialize(psbc, this, pfDepthRange, bBoxDistance);
  return posc;
}
