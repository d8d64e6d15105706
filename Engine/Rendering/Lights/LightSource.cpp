/*
 * Keeps a light, its rendering domain and the cached light records of nearby renderables in step.
 * Activate registers the light in the current world's domain and remembers that domain in
 * ls_prdDomain, which moves, reactivation and destruction then use whichever world is current.
 * UncacheLitRenderables releases the records inside the light's absolute box, so the next
 * collection tests the lights again. The box helpers turn the local influence box into the
 * oriented and axis-aligned forms that those tests compare.
 */
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/ShadowSize.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include <algorithm>
#include <cmath>

BOOL ren_bPrebakedLightsChanged = FALSE;

// The current world's rendering domain, or null.
static CRenderingDomain *CurrentDomain(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_prdRendering : nullptr;
}

CLightSource::CLightSource() { ls_ulSerial = memNewObjectSerial(); }

CLightSource::~CLightSource() {
  // Virtual calls resolve to this class's own versions during this destructor, so the area cleared
  // is ls_boxInfluence at the light's placement, whatever a derived kind answers.
  if (wldGetCurrentWorld() != nullptr) UncacheLitRenderables();
  if (ls_prdDomain != nullptr) ls_prdDomain->RemoveLight(this);
  ls_prdDomain = nullptr;
  if (ls_pvslInitial != nullptr) {
    memDeleteObject(ls_pvslInitial);
    ls_pvslInitial = nullptr;
  }
  ls_pgaGenericAnimator = nullptr;
}

void CLightSource::Reactivate(void) {
  // Leaving properly keeps the domain's list free of a second entry.
  if (ls_prdDomain != nullptr) ls_prdDomain->RemoveLight(this);
  ls_prdDomain = nullptr;
  CAspect::Reactivate();
}

void CLightSource::Activate(void) {
  CAspect::Activate();
  CRenderingDomain *prd = CurrentDomain();
  if (prd != nullptr) {
    // A light still registered elsewhere leaves that domain first.
    if (ls_prdDomain != nullptr && ls_prdDomain != prd) ls_prdDomain->RemoveLight(this);
    prd->AddLight(this);
    ls_prdDomain = prd;
  }
  UncacheLitRenderables();
}

void CLightSource::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  if (ls_prdDomain != nullptr) ls_prdDomain->OnLightMoved(this);
  UncacheLitRenderables();
  CAspect::OnPlacementChanged(qvOld, qvNew);
}

INDEX CLightSource::GetShadowSize(void) const {
  const Box3f box = GetInfluenceBox();
  if (box.IsEmpty()) return 0;
  // Only x and y count. A box 20 wide, 12 high and 50 deep at a density of 32 gives 20 x 32 = 640,
  // before the conversion limits the range.
  const DOUBLE dSide = std::max((DOUBLE)box.x1 - box.x0, (DOUBLE)box.y1 - box.y0);
  return renShadowSizeToInt(dSide * (DOUBLE)ren_sfFrame.sf_iShadowDensity);
}

Box3f CLightSource::GetInfluenceBox(void) const { return ls_boxInfluence; }

Box3f CLightSource::GetInfluenceBoxAbs(void) const {
  const Box3f box = GetInfluenceBox();
  // An empty box stays empty (transforming its corners would not).
  if (box.IsEmpty()) return Box3f::Empty();
  return mthTransformBox(GetPlacementMatrix(), box);
}

OBox3f renMakeOBox(const Matrix34f &mPlacement, const Box3f &box) {
  Matrix34f m = mPlacement;
  // The box need not be centred on the placement. A box from (0, 0, 0) to (4, 2, 2), placed
  // unrotated at (10, 0, 0), gets its centre at (12, 1, 1) and half extents (2, 1, 1).
  m.SetTranslation(mPlacement.TransformPoint(box.Center()));
  return OBox3f(m, box.Size() * 0.5f);
}

Box3f renOBoxToAbsBox(const OBox3f &obox) {
  const Matrix33f mRot = obox.pl.Rotation();
  FLOAT afExtent[3];
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    const Vector3f r = mRot.Row(iRow);
    // Absolute values add up the farthest reach of the three half extents along this world axis.
    // Half extents (2, 1, 1) turned 45 degrees about z reach 0.707 x 2 + 0.707 x 1, about 2.12,
    // along x and y, and 1 along z.
    afExtent[iRow] = std::fabs(r.x) * obox.vr.x + std::fabs(r.y) * obox.vr.y + std::fabs(r.z) * obox.vr.z;
  }
  const Vector3f vExtent(afExtent[0], afExtent[1], afExtent[2]);
  const Vector3f vCentre = obox.Center();
  return Box3f(vCentre - vExtent, vCentre + vExtent);
}

OBox3f CLightSource::GetInfluenceOBox(void) const { return renMakeOBox(GetPlacementMatrix(), GetInfluenceBox()); }

// Inclusive overlap on all three axes.
static BOOL BoxesOverlap(const Box3f &a, const Box3f &b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

BOOL CLightSource::IsInfluencing(const OBox3f &obox) const {
  // An empty box has no meaningful centre or size, so it is turned away before an oriented box is
  // made from it.
  if (GetInfluenceBox().IsEmpty()) return FALSE;
  if (!OBox3f::Intersects(GetInfluenceOBox(), obox)) return FALSE;
  // Both tests must pass. This one goes through the virtual GetInfluenceBoxAbs, so a kind that
  // overrides that box also limits its reach here.
  return BoxesOverlap(renOBoxToAbsBox(obox), GetInfluenceBoxAbs());
}

void CLightSource::RequestShadowBuffer(INDEX iViewID) { (void)iViewID; }

void CLightSource::RenderVolume(const Matrix34f &mPlacement, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || ls_boxInfluence.IsEmpty()) return;
  if (col != 0) {
    pgd->SetObjectPlacement(mPlacement);
    gfuDrawBox(ls_boxInfluence, 0, col);
  } else {
    renDrawBoxDepthOnly(mPlacement, ls_boxInfluence);
  }
}

void CLightSource::DrawIntoLightMap(SBakeTarget &bt, CTextureBakerLightMap &tblm) {
  (void)bt;
  (void)tblm;
}

Color3f CLightSource::GetLightColor(void) const {
  if (ls_pgaGenericAnimator == nullptr) return ls_vcolDiffuse;
  // The value is used as it comes, without clamping: 0.5 turns (2, 1, 0) into (1, 0.5, 0), and a
  // value above 1 brightens the light.
  const FLOAT f = ls_pgaGenericAnimator->GetValue();
  return Color3f(ls_vcolDiffuse.r * f, ls_vcolDiffuse.g * f, ls_vcolDiffuse.b * f);
}

void CLightSource::UncacheLitRenderables(void) {
  static const IDENT idUncache("UncacheLitRenderables()");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idUncache);
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  Box3f box = GetInfluenceBoxAbs();
  if (box.IsEmpty()) return;
  // The margin catches renderables that just touch the box or miss it by rounding: a face at x =
  // 10 is searched up to 10.01.
  box = Box3f(box.Min() - Vector3f(0.01f, 0.01f, 0.01f), box.Max() + Vector3f(0.01f, 0.01f, 0.01f));
  // Kept between calls; not re-entrant, like the grid queries.
  static CDynamicContainer<CRenderable> creFound;
  creFound.SetAllocationStep(16);
  pwo->FindRenderablesInBox(creFound, box);
  for (INDEX i = 0; i < creFound.Count(); i++) {
    CRenderable *pre = creFound[i];
    // Every renderable has its own record, so releasing the parent's does not release its
    // children's. A child that the search also found is harmless to release twice, as
    // ReleaseLightCache returns once its index is -1.
    if (pre->as_ulFlags & ASF_PARENT_RENDERABLE) {
      CDynamicContainer<CRenderable> creChildren;
      pre->CollectChildRenderables(creChildren);
      for (INDEX j = 0; j < creChildren.Count(); j++) creChildren[j]->ReleaseLightCache();
    }
    pre->ReleaseLightCache();
  }
  creFound.PopAll();
}

void CLightSource::mdPostRead(void) {
  CAspect::mdPostRead();
  // The grid id, shadow command and domain belong to one registered light in one run. A light just
  // read or copied is in no domain, so these start over until Activate registers it.
  ls_iEntry = -1;
  ls_psbcShadowBuffer = nullptr;
  ls_prdDomain = nullptr;
  // A copy must not share its source's serial, or light-set keys could not tell the two apart.
  ls_ulSerial = memNewObjectSerial();
}

void CLightSource::mdPostCopy(void) { mdPostRead(); }

void renUncacheAllLights(void) {
  CRenderingDomain *prd = CurrentDomain();
  if (prd == nullptr) return;
  for (INDEX i = 0; i < prd->rd_creRenderables.Count(); i++) prd->rd_creRenderables[i]->ReleaseLightCache();
}

void renUncacheLights(void) { renUncacheAllLights(); }

void gfxOnChangePrebakedDynamicLights(void) {
  ren_bPrebakedLightsChanged = TRUE;
  // Textures that ship both versions load the other one.
  gfxTextureReloadRequired();
  // IsActive depends on the changed setting, so existing records may hold lights that are now
  // inactive or lack ones that have become active.
  renUncacheAllLights();
}
