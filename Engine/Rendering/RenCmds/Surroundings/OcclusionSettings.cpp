#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

BOOL ren_bOcclusionCulling = TRUE;

static constexpr SDeclRecord _adrOcclusionSettings[] = {
  MD_GLOBAL(ren_bOcclusionCulling, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/OcclusionSettings", _adrOcclusionSettings);

// x and w of a view-space point after the projection.
static void ProjectXW(const Matrix44f &m, const Vector3f &v, FLOAT &fX, FLOAT &fW) {
  const Vector4f vClip = m * Vector4f(v, 1.0f);
  fX = vClip.x;
  fW = vClip.w;
}

// Area in normalised device coordinates of the bounding rectangle of the
// box's projected corners; +inf when a corner lies on or behind the eye,
// where the division would fold the rectangle.
static FLOAT ProjectedArea(const OBox3f &obox, const Matrix44f &m) {
  Box2f box = Box2f::Empty();
  const Vector3f vC = obox.Center();
  const Vector3f avA[3] = {obox.Axis(0) * obox.vr.x, obox.Axis(1) * obox.vr.y, obox.Axis(2) * obox.vr.z};
  for (INDEX i = 0; i < 8; i++) {
    const Vector3f v = vC + avA[0] * ((i & 1) ? 1.0f : -1.0f) + avA[1] * ((i & 2) ? 1.0f : -1.0f) +
                       avA[2] * ((i & 4) ? 1.0f : -1.0f);
    const Vector4f vClip = m * Vector4f(v, 1.0f);
    if (!(vClip.w > 0.0f)) return INFINITY;
    box.Include(Vector2f(vClip.x / vClip.w, vClip.y / vClip.w));
  }
  return (box.y1 - box.y0) * (box.x1 - box.x0);
}

BOOL renIsWorthOcclusionTest(const OBox3f &oboxView, const Matrix44f &mProjection, FLOAT fSizeThreshold) {
  const Vector3f vHalf = oboxView.vr;
  const Vector3f vCenter = oboxView.Center();
  const FLOAT fHalf2 = LengthSquared(vHalf);
  if (fHalf2 >= LengthSquared(vCenter)) return FALSE;
  if (fSizeThreshold >= 1.0f) return TRUE;

  static const IDENT idAccurate("Accurate occlusion culling");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idAccurate);
  // The two-point estimate of the screen extent.
  const FLOAT fRho = std::sqrt(fHalf2) * 0.5f;
  FLOAT fXPlus, fWPlus, fXMinus, fWMinus;
  ProjectXW(mProjection, Vector3f(fRho, 0.0f, vCenter.z), fXPlus, fWPlus);
  ProjectXW(mProjection, Vector3f(-fRho, 0.0f, vCenter.z), fXMinus, fWMinus);
  (void)fWPlus;
  const FLOAT fExtent = 0.5f * std::fabs((fXPlus - fXMinus) / fWMinus);
  if (fSizeThreshold > fExtent) return TRUE;
  // Large on the screen for its thickness: a query would see it anyway.
  const FLOAT fThinnest = std::min(vHalf.x, std::min(vHalf.y, vHalf.z));
  if (fExtent >= (fRho / fThinnest) * fSizeThreshold) return FALSE;

  static const IDENT idPrecise("Precise area tested");
  if (prfIsProfilingActive()) prfAddToScope(idPrecise, 1.0f);
  return fSizeThreshold > ProjectedArea(oboxView, mProjection);
}
