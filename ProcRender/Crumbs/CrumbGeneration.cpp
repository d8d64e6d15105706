/*
 * Strews crumbs over a box in the target's space and returns them with absolute placements.
 * crmGenerateCrumbs() walks a grid of candidates, shifts each one at random for each kind, and
 * reads the four map texels around the point. A crumb is made where the kind has a size and at
 * least one of those texels has a surface. The random seed depends on the candidate's position and
 * kind, not on the box asked for. crmGetModelVertexCount() helps to choose between the two output
 * lists.
 */
#include "ProcRender/Crumbs/CrumbGeneration.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

// Candidates one call may walk (a tile of 1024 x 1024): a layout from a
// file cannot make a call run for ever or fill the memory.
#define CRM_MAX_CANDIDATES (SQUAD(1) << 20)

namespace {

// Truncation toward zero into [iMin, iMax]; NaN gives iMin.
INDEX TruncClamped(FLOAT f, INDEX iMin, INDEX iMax) {
  // Negated because a comparison with NaN is false, which sends NaN here too. Both limits are
  // tested before the cast, since casting a float outside the range of INDEX is undefined.
  if (!(f >= (FLOAT)iMin)) return iMin;
  if (f >= (FLOAT)iMax) return iMax;
  return (INDEX)f;
}
FLOAT Clamp01(FLOAT f) { return (f > 0.0f) ? std::min(f, 1.0f) : 0.0f; }

// One texel's quantities as generation blends them.
struct SCrmTexelValue {
  FLOAT tv_fHeight;
  // Kept decoded, because blending packed RGBE8 bytes would mix mantissas that belong to different
  // exponents.
  Vector3f tv_vLight;
  COLOR tv_colDiffuse;
};

SCrmTexelValue TexelValue(const CCrumbMapData &cmd, FLOAT fSizeY) {
  SCrmTexelValue tv;
  // Heights 1 to 65535 span 0 to fSizeY: 1 gives 0, 32768 gives half and 65535 the full size. The
  // value 0 means no surface, so callers test for it first.
  tv.tv_fHeight = (FLOAT)(cmd.cmd_uwHeight - 1) / 65534.0f * fSizeY;
  gfxDecodeRGBE8(cmd.cmd_colLight, tv.tv_vLight.x, tv.tv_vLight.y, tv.tv_vLight.z);
  tv.tv_colDiffuse = cmd.cmd_colDiffuse;
  return tv;
}

SCrmTexelValue Blend(const SCrmTexelValue &a, const SCrmTexelValue &b, FLOAT f) {
  SCrmTexelValue tv;
  tv.tv_fHeight = a.tv_fHeight + (b.tv_fHeight - a.tv_fHeight) * f;
  tv.tv_vLight = a.tv_vLight + (b.tv_vLight - a.tv_vLight) * f;
  // colLerp() gets its ratio as a whole number from 0 to 255; 0.5 becomes 128.
  tv.tv_colDiffuse = colLerp(a.tv_colDiffuse, b.tv_colDiffuse, (INDEX)std::lround(f * 255.0f));
  return tv;
}

// The blend of two texels of a row by f where both are surface texels, the
// one that is, or nothing.
BOOL BlendRow(const CCrumbMapData &cmdA, const CCrumbMapData &cmdB, FLOAT f, FLOAT fSizeY, SCrmTexelValue &tv) {
  // When neither texel has a surface, tv is left unset, so the result must be checked before tv is
  // used.
  const BOOL bA = cmdA.cmd_uwHeight != 0, bB = cmdB.cmd_uwHeight != 0;
  if (bA && bB) tv = Blend(TexelValue(cmdA, fSizeY), TexelValue(cmdB, fSizeY), f);
  else if (bA) tv = TexelValue(cmdA, fSizeY);
  else if (bB) tv = TexelValue(cmdB, fSizeY);
  return bA || bB;
}

Vector3f TriangleNormal(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2) {
  // The order of the cross product makes the normal of a flat quad point up: v00, v10, v11 give
  // (1,0,1) x (1,0,0) = (0,1,0).
  return Normalize(Cross(Normalize(v2 - v0), Normalize(v1 - v0)));
}

}  // namespace

// Adds up the surfaces of the LOD that FindLOD(0.0f) returns for each mesh. A missing model, mesh,
// render mesh or LOD adds 0.
INDEX crmGetModelVertexCount(CModelConfiguration *pmc) {
  if (pmc == nullptr) return 0;
  INDEX ctVertices = 0;
  for (INDEX iMesh = 0; iMesh < pmc->mc_amshMeshes.Count(); iMesh++) {
    CMesh *pmesh = pmc->GetMesh(iMesh);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    CRenderMeshLOD *prml = prm != nullptr ? prm->FindLOD(0.0f) : nullptr;
    if (prml == nullptr) continue;
    for (const CRenderMeshSurface &rms : prml->rml_armsSurfaces) ctVertices += std::max<INDEX>(rms.rms_ctVertices, 0);
  }
  return ctVertices;
}

// A crumb appended to a list that may grow to millions: the list at least
// doubles when it is full, where its step would add a few entries at a time.
static CCrumbCache &PushCrumb(CStaticStackArray<CCrumbCache> &acc) {
  // The floor of 16 serves an empty list, whose count would ask for no room at all.
  if (acc.Count() == acc.sa_ctCapacity) acc.Reserve(std::max<INDEX>(acc.Count(), 16));
  return acc.Push();
}

void crmGenerateCrumbs(CCrumbInstance *pci, const Box3f &boxInTarget, CStaticStackArray<CCrumbCache> &accSmall,
                       CStaticStackArray<CCrumbCache> *paccLarge) {
  static const IDENT idScope("Generate crumbs");
  CProfileScope ps(idScope);
  // Emptied before the first return, so a call that gives up leaves empty lists and not the crumbs
  // of an earlier call.
  accSmall.PopAll();
  accSmall.SetAllocationStep(4096);
  if (paccLarge != nullptr) {
    paccLarge->PopAll();
    paccLarge->SetAllocationStep(4096);
  }
  if (pci == nullptr) return;

  // 1. What generation reads.
  CCrumbConfig *pcc = pci->ci_pccConfig.Get();
  // The area comes from the instance's own layout and the texels from GetMapLayout(). The two may
  // differ; the map is then spread over the own area.
  CCrumbsLayout *pclOwn = pci->ci_pcpLayout.Get();
  CCrumbsLayout *pclMap = pci->GetMapLayout();
  CModelRenderable *pmrTarget = pci->ci_hmrTarget.Get();
  if (pcc == nullptr || pclOwn == nullptr || pclMap == nullptr || pmrTarget == nullptr) return;

  // 2. Spacing and the stretched area.
  const FLOAT fGap = std::max(pci->ci_fGapSize / crm_fDensityBias, 0.01f);
  const Vector3f vStretch = pmrTarget->GetStretch();
  const FLOAT fMaxStretch = std::max(vStretch.x, vStretch.z);
  const Box3f &boxArea0 = pclOwn->cl_boxArea;
  const Vector3f vA = Vector3f(boxArea0.x0 * vStretch.x, boxArea0.y0 * vStretch.y, boxArea0.z0 * vStretch.z);
  const Vector3f vB = Vector3f(boxArea0.x1 * vStretch.x, boxArea0.y1 * vStretch.y, boxArea0.z1 * vStretch.z);
  // A negative stretch swaps the corners, so they are sorted again: x from 1 to 3 stretched by -2
  // gives a minimum of -6 and a size of 4.
  const Vector3f vMin(std::min(vA.x, vB.x), std::min(vA.y, vB.y), std::min(vA.z, vB.z));
  const Vector3f vSize = Vector3f(std::max(vA.x, vB.x), std::max(vA.y, vB.y), std::max(vA.z, vB.z)) - vMin;

  // 3. The map.
  const SLONG slW = pclMap->cl_slCrumbMapWidth, slH = pclMap->cl_slCrumbMapHeight;
  // An empty map is an ordinary case and returns before the guard is asked.
  if ((SQUAD)slW * slH == 0 && pclMap->cl_acmdCrumbMap.Count() == 0) return;
  if (CODEGUARD_CHECK(!pclMap->HasValidCrumbMap())) return;
  const CCrumbMapData *acmd = &pclMap->cl_acmdCrumbMap[0];

  // 4. Jitter and the candidate ranges.
  const FLOAT fJitter = pci->ci_fPositionRndRatio * fGap * fMaxStretch;
  const INDEX iLimit = 1 << 30;
  // The upper column is exclusive, and boxes sharing an edge truncate it alike. With gap 1 and
  // vMin.x 0, 0 to 2.5 walks columns 0 and 1, and 2.5 to 5 walks 2 to 4, so no candidate is made
  // twice.
  const INDEX iCol0 = TruncClamped((boxInTarget.x0 - vMin.x) / fGap, -iLimit, iLimit);
  const INDEX iCol1 = TruncClamped((boxInTarget.x1 - vMin.x) / fGap, -iLimit, iLimit);
  const INDEX iRow0 = TruncClamped((boxInTarget.z0 - vMin.z) / fGap, -iLimit, iLimit);
  const INDEX iRow1 = TruncClamped((boxInTarget.z1 - vMin.z) / fGap, -iLimit, iLimit);
  if (iCol1 <= iCol0 || iRow1 <= iRow0) return;
  // The ranges span up to 2^31 each: counted in 64 bits.
  const SQUAD sqCols = (SQUAD)iCol1 - iCol0, sqRows = (SQUAD)iRow1 - iRow0;
  // Exactly 1024 x 1024 still passes. Beyond that nothing is generated, not a part of the area.
  if (sqCols * sqRows > CRM_MAX_CANDIDATES) {
    conWarning("crmGenerateCrumbs(): %1 x %2 crumb candidates are too many; the gap size is too small for the area.\n",
               sqCols, sqRows);
    return;
  }

  // Per kind: which list its crumbs go to.
  BOOL abSmall[CRM_KINDS];
  for (INDEX k = 0; k < CRM_KINDS; k++) {
    CModelConfiguration *pmc = pcc->cc_ackKinds[k].ck_pmcModel.Get();
    // Settled once for each kind, as counting vertices walks all its meshes. Without a large list
    // every kind is small, which keeps *paccLarge below from being reached with a null pointer.
    abSmall[k] = paccLarge == nullptr || crmGetModelVertexCount(pmc) < crm_iCachingThreshold;
  }
  const QuatVect qvTarget = pmrTarget->GetAbsolutePlacement();
  const Quaternion qTurnDown = mthAxisAngleToQuaternion(1, 0, 0, -MTH_PI * 0.5f);
  const FLOAT fTexelX = vSize.x / (FLOAT)slW, fTexelZ = vSize.z / (FLOAT)slH;

  // 5. The candidates.
  for (INDEX j = iRow0; j < iRow1; j++) {
    for (INDEX i = iCol0; i < iCol1; i++) {
      for (INDEX k = 0; k < CRM_KINDS; k++) {
        const CCrumbKind &ck = pcc->cc_ackKinds[k];
        if (ck.ck_pmcModel.Get() == nullptr) continue;
        const FLOAT fX = fGap * (FLOAT)i + (fGap * 0.5f + vMin.x);
        const FLOAT fZ = fGap * (FLOAT)j + (fGap * 0.5f + vMin.z);
        // Steps of 7.7 per column, 1 per row and 3.3 per kind spread the seeds. With gap 1 and
        // vMin 0, the first cell gives 4.35 for kind 0 and 7.65 for kind 1, so seeds 4 and 7.
        const FLOAT fSeed = fX * 7.7f / fGap + fZ / fGap + (FLOAT)k * 3.3f;
        const Vector3f v = mthGetRandomVector(TruncClamped(fSeed, -iLimit, iLimit));
        const FLOAT fXJ = (v.x - 0.5f) * fJitter + fX;
        const FLOAT fZJ = (v.z - 0.5f) * fJitter + fZ;

        // The quad of texels under the point.
        const FLOAT fU = (fXJ - vMin.x) / vSize.x * (FLOAT)slW;
        const FLOAT fW = (fZJ - vMin.z) / vSize.z * (FLOAT)slH;
        // Texel centres lie at half units, hence the 0.5. fU = 2.9 gives texels 2 and 3 with a
        // ratio of 0.4; fU = 0.2 gives texel 0 with a ratio clamped to 0. Points that jitter
        // carries past the edge thus use the border texels.
        const INDEX iL = TruncClamped(fU - 0.5f, 0, slW - 1), iL1 = std::min<INDEX>(iL + 1, slW - 1);
        const INDEX iM = TruncClamped(fW - 0.5f, 0, slH - 1), iM1 = std::min<INDEX>(iM + 1, slH - 1);
        const FLOAT fFX = Clamp01(fU - ((FLOAT)iL + 0.5f));
        const FLOAT fFZ = Clamp01(fW - ((FLOAT)iM + 0.5f));
        const CCrumbMapData &t00 = acmd[(SQUAD)iM * slW + iL];
        const CCrumbMapData &t10 = acmd[(SQUAD)iM * slW + iL1];
        const CCrumbMapData &t01 = acmd[(SQUAD)iM1 * slW + iL];
        const CCrumbMapData &t11 = acmd[(SQUAD)iM1 * slW + iL1];

        // Size from the nearest texel only.
        const INDEX iSize = (t00.cmd_uwTypeSizes >> (4 * k)) & 15;
        if (iSize == 0) continue;

        SCrmTexelValue tvTop, tvBottom, tv;
        const BOOL bTop = BlendRow(t00, t10, fFX, vSize.y, tvTop);
        const BOOL bBottom = BlendRow(t01, t11, fFX, vSize.y, tvBottom);
        if (bTop && bBottom) tv = Blend(tvTop, tvBottom, fFZ);
        else if (bTop) tv = tvTop;
        else if (bBottom) tv = tvBottom;
        else continue;

        // Already stretched, since vMin and the heights come from the stretched area; the target's
        // placement only has to turn and move it.
        const Vector3f vPosInTarget(fXJ, vMin.y + tv.tv_fHeight + ck.ck_fOffsetY, fZJ);
        const FLOAT fYaw = v.y * MTH_PI;
        const Quaternion qYaw(0.0f, std::sin(fYaw * 0.5f), 0.0f, std::cos(fYaw * 0.5f));
        Quaternion qRotation = qYaw;
        if (ck.ck_bFaceForward) {
          qRotation = Quaternion::Identity();
        } else if (ck.ck_fFollowSlope != 0.0f) {
          const FLOAT fH00 = t00.cmd_uwHeight != 0 ? TexelValue(t00, vSize.y).tv_fHeight : 0.0f;
          const FLOAT fH10 = t10.cmd_uwHeight != 0 ? TexelValue(t10, vSize.y).tv_fHeight : 0.0f;
          const FLOAT fH01 = t01.cmd_uwHeight != 0 ? TexelValue(t01, vSize.y).tv_fHeight : 0.0f;
          const FLOAT fH11 = t11.cmd_uwHeight != 0 ? TexelValue(t11, vSize.y).tv_fHeight : 0.0f;
          const Vector3f v00(0, fH00, 0), v10(fTexelX, fH10, 0), v01(0, fH01, fTexelZ), v11(fTexelX, fH11, fTexelZ);
          const Vector3f vN = Normalize(TriangleNormal(v00, v11, v01) + TriangleNormal(v00, v10, v11));
          // qTurnDown takes the crumb's up axis Y to -Z, and the basis takes Z to -vN, so together
          // they take Y to vN. The yaw is applied first and so turns the crumb about its own up
          // axis.
          const Quaternion qTilt = mthMatrixToQuaternion(mthMakeBasisFromAxisZ(-vN)) * qTurnDown;
          qRotation = qvTarget.q * qTilt * qYaw;
        }

        CCrumbCache &cc = PushCrumb(abSmall[k] ? accSmall : *paccLarge);
        cc.crm_bFaceFwd = ck.ck_bFaceForward;
        // Setting the multiplier's alpha to full keeps the gradient's alpha from scaling that of
        // the map colour.
        cc.crm_colDiffuse = colMultiply(tv.tv_colDiffuse, ck.ck_grMultiplier.GetColorAt(v.x) | 0xFF000000UL);
        cc.crm_colLight = gfxEncodeRGBE8(tv.tv_vLight.x, tv.tv_vLight.y, tv.tv_vLight.z);
        // Size 15 gives the full stretch: range 0.9 to 1.1, v.z = 0.5 and size 3 give 1.0 * 3 / 15
        // = 0.2.
        cc.crm_fStretch = (ck.ck_vStretchRange.x + (ck.ck_vStretchRange.y - ck.ck_vStretchRange.x) * v.z) *
                          (FLOAT)iSize / 15.0f;
        cc.crm_qvAbsPlacement = QuatVect(qRotation, qvTarget.TransformPoint(vPosInTarget));
        cc.crm_pmcModel = ck.ck_pmcModel;
      }
    }
  }
}
