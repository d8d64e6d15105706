/*
 * Turns the simulated nodes of a rope into a camera-facing ribbon at each draw and hands it to the
 * drawing code that ropes share with cloths. The vertices go into a program-wide scratch set, so
 * they are built and drawn within one Render call.
 */
#include "Engine/Rendering/Renderables/Simple/RopeRenderable.h"
#include "Engine/Rendering/Renderables/Simple/SoftBodyDrawing.h"
#include "Engine/Rendering/Renderables/Simple/SoftBodyGeometry.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"

CRopeRenderable::CRopeRenderable() { re_mlMirrorLevel = ML_DESTRUCTABLES; }

CRopeRenderable::~CRopeRenderable() { rr_pspShaderPreset = nullptr; }

Box3f CRopeRenderable::GetBoundingBox(void) const {
  if (rr_prsb == nullptr) return Box3f(-1, -1, -1, 1, 1, 1);
  // A rope length of 10 gives a cube from -20 to 20 on each axis.
  const FLOAT f = 2.0f * rr_prsb->rsb_fRopeLength;
  return Box3f(-f, -f, -f, f, f, f);
}

CObjRenCmd *CRopeRenderable::CollectRenderCommands(void) { return renCollectSoftBodyCommand(this, rr_bOpaque); }

void renDrawRopeNodes(const CRopeSoftBody &rsb, const Matrix34f &mPlacement) {
  renSetNodeDebugStates();
  const INDEX ctNodes = rsb.rsb_avNodesCurrent.Count();
  for (INDEX i = 0; i < ctNodes; i++) {
    // The two ends are tested on their own bits, so both can be fixed; inner nodes never show as
    // fixed.
    const BOOL bFixed = (i == 0 && (rsb.rsb_eFixPoints & RFP_North)) ||
                        (i == ctNodes - 1 && (rsb.rsb_eFixPoints & RFP_South));
    renDrawNodeBox(mPlacement, rsb.rsb_avNodesCurrent[i], bFixed ? 0.3f : 0.1f,
                   bFixed ? 0xFFFF0000UL : 0xFFFFFF00UL);
  }
  // Each node box leaves its own placement in the device, so identity is put back for what is
  // drawn next.
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
}

void CRopeRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || rr_prsb == nullptr) return;
  // The ribbon's vertices are absolute; the viewer is where the view
  // matrix's inverse puts the origin.
  pgd->SetObjectPlacement(Matrix34f::Identity());
  const Matrix34f &mView = pgd->gd_mView;
  // A rotation's transpose is its inverse, so the view origin lies at minus the transposed
  // rotation times the translation. Unrotated, a translation of (0, 0, -5) puts the viewer at (0,
  // 0, 5).
  const Vector3f vViewer = -(mView.Rotation().Transposed() * mView.Translation());
  SSoftBodyGeometry &sbg = renGetRopeGeometry();
  renBuildRopeGeometry(sbg, *rr_prsb, GetAbsolutePlacement().v, vViewer);
  // An empty ribbon has no first normal to take the address of.
  if (sbg.GetTriangleCount() > 0) {
    renDrawSoftBodyGeometry(this, sbg, &sbg.sbg_avNormals[0], rr_pspShaderPreset.Get());
  }
  if (rr_bRenderNodes) renDrawRopeNodes(*rr_prsb, GetAbsolutePlacement().ToMatrix());
  if (rr_bRenderBoundingBox && porc != nullptr) {
    pgd->SetObjectPlacement(porc->orc_mObject);
    gfuDrawBox(porc->orc_boxLocal, 0, 0x00FF0000UL);
    pgd->SetObjectPlacement(Matrix34f::Identity());
  }
}
