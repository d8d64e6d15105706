/*
 * Gathers fog volumes into a view's environment records, one record per fog. They come either from
 * the current world's visibility domain or from a search of the frame's root renderables. An
 * atomic count of living fog objects lets that search be skipped when there are none.
 */
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <atomic>

// Renderables may be made on a loading thread.
static std::atomic<INDEX> _ctFogRenderables{0};

SFogRenderableCount::SFogRenderableCount() { _ctFogRenderables++; }
// A copy counts as well, because its destructor will count down.
SFogRenderableCount::SFogRenderableCount(const SFogRenderableCount &) { _ctFogRenderables++; }
SFogRenderableCount::~SFogRenderableCount() { _ctFogRenderables--; }
INDEX renCountFogRenderables(void) { return _ctFogRenderables.load(); }

void CFogRenderable::MakeEnvironmentRecord(SViewEnvironmentRecord &er) {
  // The negated test also catches NaN. The corrected value is stored in the renderable itself, not
  // just in the record.
  if (!(re_fDensity >= 0.001f)) re_fDensity = 0.001f;
  if (!(re_fGraduation >= 0.001f)) re_fGraduation = 0.001f;
  er.ver_bEmpty = FALSE;
  SFogVolume &fv = er.ver_fv;
  fv.fv_afColor[0] = re_vcolFog.r;
  fv.fv_afColor[1] = re_vcolFog.g;
  fv.fv_afColor[2] = re_vcolFog.b;
  fv.fv_afColor[3] = re_vcolFog.a;
  fv.fv_fDensity = re_fDensity;
  fv.fv_fGradient = re_fGraduation;
  const Matrix34f mPlacement = as_qvAbsPlacement.ToMatrix();
  // The oriented box takes the placed centre and half the size along each axis.
  fv.fv_obAbsolute = OBox3f(Matrix34f(mPlacement.Rotation(), mPlacement.TransformPoint(re_boxInfluence.Center())),
                            re_boxInfluence.Size() * 0.5f);
  fv.fv_boxFogSpace = re_boxInfluence;
  // The world box holds the eight corners of the placed box.
  Box3f boxWorld = Box3f::Empty();
  for (INDEX i = 0; i < 8; i++) {
    // The three low bits of i choose the sides: i = 5 gives x1, y0, z1.
    const Vector3f v((i & 1) ? re_boxInfluence.x1 : re_boxInfluence.x0, (i & 2) ? re_boxInfluence.y1 : re_boxInfluence.y0,
                     (i & 4) ? re_boxInfluence.z1 : re_boxInfluence.z0);
    boxWorld.Include(mPlacement.TransformPoint(v));
  }
  fv.fv_boxAbsoluteBounds = boxWorld;
  fv.fv_mAbsoluteToFog = mthInvertRigidMatrix(mPlacement);
}

static void AppendRecord(CViewRenCmd &vrc, CFogRenderable *pfr) {
  SViewEnvironmentRecord &er = vrc.vrc_aerEnvironmentRecords.Push();
  // Starts from a fresh record. Without a fog it stays that way, so record i still belongs to fog
  // i of the visibility domain.
  er = SViewEnvironmentRecord();
  if (pfr != nullptr) pfr->MakeEnvironmentRecord(er);
}

void renCollectFogVolumes(CViewRenCmd &vrc, BOOL bVisible) {
  // Emptied before any early return, so no fog of an earlier collection remains.
  vrc.vrc_aerEnvironmentRecords.PopAll();
  if (!renSwitchFogVolumes) return;
  if (bVisible) {
    CWorld *pwo = wldGetCurrentWorld();
    CVisibilityDomain *pvd = pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
    if (pvd == nullptr) return;
    for (INDEX i = 0; i < pvd->vd_avfFogs.Count(); i++) AppendRecord(vrc, pvd->vd_avfFogs[i].vf_hfrFog.Get());
    return;
  }
  CRenderingDomain *prd = ren_sfFrame.sf_prdDomain;
  if (prd == nullptr || renCountFogRenderables() == 0) return;
  CDataType *pdtFog = mdTypeOf<CFogRenderable>();
  for (INDEX i = 0; i < prd->rd_creRootRenderables.Count(); i++) {
    CRenderable *pre = prd->rd_creRootRenderables[i];
    // The type test is what makes the static cast below valid.
    if (pre == nullptr || !mdIsDerivedFrom(pre->mdGetDataType(), pdtFog)) continue;
    AppendRecord(vrc, static_cast<CFogRenderable *>(pre));
  }
}
