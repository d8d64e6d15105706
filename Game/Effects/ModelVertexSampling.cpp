/*
 * Gathers points on a model's surfaces for effects to use. A caller gets a detail value from the
 * first function and hands it to the second, which uses it as the LOD distance of a fresh precache
 * and then walks models, meshes and surfaces to copy vertices out. The precache tables are shared
 * engine state, so they are cleared before the walk and again after it, and nothing read from them
 * may be kept.
 */
#include "Game/Effects/ModelVertexSampling.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

FLOAT efxSamplingDetail(const CObjRenCmd &orc, const Vector3f &vStretch) {
  const FLOAT fStretch = std::max({std::fabs(vStretch.x), std::fabs(vStretch.y), std::fabs(vStretch.z)});
  const FLOAT fDistance = std::max<FLOAT>(std::trunc(orc.GetLODDistance()), 15.0f);
  // Written as a negated test so that NaN is turned away along with zero before the division. With
  // a bias of 1, a distance of 9.7 and a largest stretch of 2, the distance counts as 15 and the
  // result is 7.5.
  if (!(fStretch > 0.0f)) return 0.0f;
  return orc.GetLODBiasScale() * fDistance / fStretch;
}

void efxSampleModelVertices(CModelRenderable *pmr, FLOAT fDetail, const Matrix34f &mObject, INDEX iStart,
                            INDEX iStep, FLOAT fPush, CStaticStackArray<Vector3f> &avOut) {
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr || pmi->GetConfiguration() == nullptr) return;
  iStart = std::max<INDEX>(iStart, 0);
  // A step below 1 would keep the vertex loop from ever ending.
  iStep = std::max<INDEX>(iStep, 1);
  SPrecacheSettings ps;
  ps.ps_tmTimeStamp = tim_tmCurrentTime;
  CPrecacheSettingsScope pss(ps);
  SModelRenderParams mrp;
  mrp.mrp_fLODDistance = fDetail;
  mdlClearPrecacheTables();
  mdlPrecacheModelData(pmi, mObject, mrp);
  SModelPrecache &mp = mdlGetPrecache();
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  for (INDEX iModel = 1; iModel < mp.mp_apmModels.Count(); iModel++) {
    const SPrecachedModel &pm = mp.mp_apmModels[iModel];
    for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
      const SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
      if (pme.pme_prmMesh == nullptr) continue;
      for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
        mdlSelectPrecachedSurface(iSurface, MDL_LOCK_ALL);
        if (mdlIsPrecachedSurfaceDrawable()) {
          mdlUploadPrecachedSurface();
          const Vector3f *av = mdlGetPrecachedPositions();
          const Vector3f *avNormals = pds.pds_avNormals;
          // Counting starts afresh on each surface: start 2 and step 3 over 8 vertices take 2 and
          // 5. A surface with too few vertices adds nothing.
          for (INDEX i = iStart; av != nullptr && i < pds.pds_ctVertices; i += iStep) {
            Vector3f v = av[i];
            if (fPush != 0.0f && avNormals != nullptr) v = v + avNormals[i] * fPush;
            avOut.Push(pm.pm_mPlacement.TransformPoint(v));
          }
        }
        // Done for surfaces that are not drawable too, because selecting one has already locked
        // its streams.
        mdlReleaseSurfaceStreams(MDL_LOCK_ALL);
        mdlResetPrecacheBuffers();
      }
    }
  }
  mdlClearPrecacheTables();
}
