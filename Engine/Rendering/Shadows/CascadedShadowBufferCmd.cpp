// Cascades of a distant light's shadow buffer: the far cascade over the
// whole light box and three near cascades snapped to their texel grids
// around the root view's viewer.
#include "Engine/Rendering/Shadows/CascadedShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/CascadeArea.h"
#include "Engine/Rendering/Shadows/ShadowProjection.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenderingConstants.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include <algorithm>
#include <cmath>

BOOL renDistantShadowHasVolume(const Box3f &boxLight) {
  // Written so that NaNs count as none.
  return boxLight.z0 < 0.0f && boxLight.z1 > boxLight.z0 && boxLight.x1 > boxLight.x0 && boxLight.y1 > boxLight.y0;
}

static Box3f LightBox(CLightSource *pls) { return pls != nullptr ? pls->GetInfluenceBox() : Box3f::Empty(); }

void CDistantShadowBufferCmd::Execute(void) {
  if (!renDistantShadowHasVolume(LightBox(GetLightSource()))) return;
  CShadowBufferCmd::Execute();
}

// The light's rotation and position, and its view (world to light space).
static void LightPlacement(CLightSource *pls, Matrix33f &mR, Vector3f &vT, Matrix34f &mView) {
  const QuatVect &qv = pls->GetAbsolutePlacement();
  mR = mthQuaternionToMatrix(qv.q);
  vT = qv.v;
  mView = mthInvertRigidMatrix(Matrix34f(mR, vT));
}

// Squared distance of a point to a box; 0 inside.
static FLOAT SquaredDistanceToBox(const Vector3f &p, const Box3f &box) {
  const FLOAT fX = std::max({box.x0 - p.x, 0.0f, p.x - box.x1});
  const FLOAT fY = std::max({box.y0 - p.y, 0.0f, p.y - box.y1});
  const FLOAT fZ = std::max({box.z0 - p.z, 0.0f, p.z - box.z1});
  return fX * fX + fY * fY + fZ * fZ;
}

void CDistantShadowBufferCmd::Prepare(INDEX iViewID) {
  (void)iViewID;  // the cascades always follow the root view
  dsbc_bCascaded = FALSE;
  // An earlier request's near cascades go with its cascaded flag.
  for (FLOAT &fRadius : sbc_spParams.sp_afCascadeRadii) fRadius = 0.0f;
  CLightSource *pls = GetLightSource();
  if (pls == nullptr) return;
  Matrix33f mR;
  Vector3f vT;
  Matrix34f mV;
  LightPlacement(pls, mR, vT, mV);

  if (dbgIsDebuggingAllowed()) {
    // ComputeCascadeArea draws them again.
    if (dbgIsCategoryActive(dbg_idLightFrustum)) dbgRemoveDebugObjects(CMetaHandle(), IDENT(), dbg_idLightFrustum);
    if (dbgIsCategoryActive(dbg_idLightFrustumArea)) {
      dbgRemoveDebugObjects(CMetaHandle(), IDENT(), dbg_idLightFrustumArea);
    }
  }

  const Box3f boxB = pls->GetInfluenceBox();
  // Without depth or area the cascades would divide by zero; the light
  // stays unshadowed (Execute renders nothing).
  if (!renDistantShadowHasVolume(boxB)) return;
  SetupCascade(0, Box2f(boxB.x0, boxB.y0, boxB.x1, boxB.y1), mV, -boxB.z1, -boxB.z0);

  const FLOAT fN = shb_fNearShadowDistance, fS = shb_fCascadedStepFactor;
  // A small light box is covered well enough by the far cascade.
  if (fN * fS * 0.5f > std::sqrt((boxB.x1 - boxB.x0) * (boxB.y1 - boxB.y0))) return;

  const CViewRenCmd *pvrcRoot = ren_sfFrame.sf_pvrcRootView;
  if (pvrcRoot == nullptr) return;
  Matrix34f mVr;
  Matrix44f mPr;
  pvrcRoot->GetPlacementAndProjection(mVr, mPr);
  const Vector3f vC = -(mVr.Rotation().Transposed() * mVr.Translation());
  const Vector3f vP = mR.Transposed() * (vC - vT);
  // A viewer far from the light box sees no near cascade's shadow.
  if (SquaredDistanceToBox(vP, boxB) >= fN * fN * fS * fS * fS * fS) return;

  dsbc_bCascaded = TRUE;
  const FLOAT afRadii[3] = {fN * fS * fS, fN * fS, fN};
  CShadowParams &sp = sbc_spParams;
  sp.sp_afCascadeRadii[0] = afRadii[0];
  sp.sp_afCascadeRadii[1] = afRadii[1];
  sp.sp_afCascadeRadii[2] = afRadii[2];
  sp.sp_afCascadeRadii[3] = 0.5f;

  const Vector3f vD = Normalize(mR * Vector3f(0, 0, -1));
  // Each cascade is a quadrant of the canvas.
  const INDEX iQuadrant = std::max<INDEX>(ren_sfFrame.sf_iShadowBufferSize / 4, 1);
  for (INDEX i = 1; i <= 3; i++) {
    const FLOAT fR = afRadii[i - 1];
    const FLOAT fTexel = 2.0f * fR / (FLOAT)iQuadrant;
    const FLOAT fS2 = Dot(vD, vC - vT);
    Vector3f vM = mV * (vC - vD * fS2);
    if (fTexel > 0.0f) {
      vM.x = std::floor(vM.x / fTexel + 0.5f) * fTexel;
      vM.y = std::floor(vM.y / fTexel + 0.5f) * fTexel;
    }
    const Vector3f vCentre = mR * vM + vT;
    const Matrix34f mCascade = mthInvertRigidMatrix(Matrix34f(mR, vCentre));
    SetupCascade(i, Box2f(-fR, -fR, fR, fR), mCascade, fS2 - fR, fS2 + fR);
  }
}

void CDistantShadowBufferCmd::SetupCascade(INDEX iCascade, const Box2f &boxRect, const Matrix34f &mView,
                                           FLOAT fDepthA, FLOAT fDepthB) {
  if (iCascade < 0 || iCascade >= SHB_CASCADES) return;
  CLightSource *pls = GetLightSource();
  const Box3f boxB = LightBox(pls);
  if (!renDistantShadowHasVolume(boxB)) return;
  CShadowParams &sp = sbc_spParams;
  sp.sp_amViews[iCascade] = mView;
  // Always the light box's whole depth, so every caster inside it is drawn.
  const FLOAT fNear = -boxB.z1, fFar = -boxB.z0;
  Matrix44f &mProj = sp.sp_amProjections[iCascade];
  mthMakeOrthographicMatrix(mProj, boxRect.x0, boxRect.x1, boxRect.y1, boxRect.y0, fNear, fFar);
  sp.sp_amViewProjections[iCascade] = mProj * Matrix44f(mView);
  renSetLinearDepthRow(sp.sp_amViewProjections[iCascade], mView, boxB.z0);
  sp.sp_afCascadeNear[iCascade] = (fDepthA - fNear) / (fFar - fNear);
  sp.sp_afCascadeFar[iCascade] = (fDepthB - fNear) / (fFar - fNear);
  if (iCascade > 0 && shb_bCascadeAreaCulling) ComputeCascadeArea(iCascade);
}

// Colours of the cascades in the area debugging.
static const COLOR _acolCascades[SHB_CASCADES] = {0xFF0000FFUL, 0xFFFF0000UL, 0xFFFFFF00UL, 0xFF00FF00UL};

// Draws clipped faces as named debug lines in world space.
static void DrawClippedFaces(const SCascadeClipFaces &ccf, const Matrix34f &mToWorld, const char *strObject,
                             INDEX iCascade, COLOR col) {
  const CString strName = CString::PrintF("%1[%2]", strObject, iCascade);
  for (INDEX iFace = 0; iFace < CASCADE_FACES; iFace++) {
    const CStaticStackArray<Vector4f> &av = ccf.ccf_aavFaces[iFace];
    const INDEX ct = av.Count();
    for (INDEX iEdge = 0; iEdge < ct; iEdge++) {
      const Vector4f &v0 = av[iEdge], &v1 = av[(iEdge + 1) % ct];
      if (v0.w == 0.0f || v1.w == 0.0f) continue;
      const Vector3f vFrom = mToWorld * (v0.XYZ() / v0.w), vTo = mToWorld * (v1.XYZ() / v1.w);
      dbgSetDebugViewLine(CMetaHandle(), CMetaHandle(), IDENT(), dbg_idLightFrustum,
                          CString::PrintF("%1-%2", strName, iFace * 10 + iEdge), vFrom, vTo, col);
    }
  }
}

void CDistantShadowBufferCmd::ComputeCascadeArea(INDEX iCascade) {
  if (iCascade < 0 || iCascade >= SHB_CASCADES) return;
  const CViewRenCmd *pvrcRoot = ren_sfFrame.sf_pvrcRootView;
  if (pvrcRoot == nullptr) return;
  Matrix34f mVr;
  Matrix44f mPr;
  pvrcRoot->GetPlacementAndProjection(mVr, mPr);
  CShadowParams &sp = sbc_spParams;
  const BOOL bDebugClip = dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idLightFrustum);
  SCascadeClipFaces ccfCascade, ccfFrustum;
  sp.sp_aoboxCascadeAreas[iCascade] =
    renComputeCascadeArea(mVr, mPr, sp.sp_amViews[iCascade], sp.sp_amProjections[iCascade],
                          bDebugClip ? &ccfCascade : nullptr, bDebugClip ? &ccfFrustum : nullptr);
  if (!dbgIsDebuggingAllowed()) return;
  const Matrix34f mToWorld = mthInvertRigidMatrix(sp.sp_amViews[iCascade]);
  if (bDebugClip) {
    DrawClippedFaces(ccfCascade, mToWorld, "LightBoxClip", iCascade, 0xFF00FF00UL);
    DrawClippedFaces(ccfFrustum, mToWorld, "ViewFrustumClip", iCascade, 0xFF00FFFFUL);
  }
  if (dbgIsCategoryActive(dbg_idLightFrustumArea)) {
    const OBox3f &obox = sp.sp_aoboxCascadeAreas[iCascade];
    // The area is an axis-aligned box of the cascade's view space.
    const Matrix34f mArea = mToWorld * obox.pl;
    dbgSetDebugViewBox(CMetaHandle(), IDENT(), dbg_idLightFrustumArea, CString::PrintF("FrustumArea-%1", iCascade),
                       mthMatrixToQuaternion(mArea.Rotation()), mArea.Translation(), Box3f(-obox.vr, obox.vr),
                       _acolCascades[iCascade]);
  }
}

BOOL CDistantShadowBufferCmd::CropProjection(Matrix44f &mProjection, Box3f &boxOut, INDEX iSize) {
  const Box3f &boxR = dsbc_boxReceivers;
  boxOut = Box3f(std::clamp(boxR.x0, -1.0f, 1.0f), std::clamp(boxR.y0, -1.0f, 1.0f), std::clamp(boxR.z0, -1.0f, 1.0f),
                 std::clamp(boxR.x1, -1.0f, 1.0f), std::clamp(boxR.y1, -1.0f, 1.0f), std::clamp(boxR.z1, -1.0f, 1.0f));
  if (boxOut.IsEmpty()) return FALSE;
  const Box3f boxB = LightBox(GetLightSource());
  const FLOAT fCX = (boxB.x0 + boxB.x1) * 0.5f, fCY = (boxB.y0 + boxB.y1) * 0.5f;
  const FLOAT fHX = (boxB.x1 - boxB.x0) * 0.5f, fHY = (boxB.y1 - boxB.y0) * 0.5f;
  // A flat light box has no texel grid to snap to.
  if (!(fHX > 0.0f && fHY > 0.0f) || iSize <= 0) return FALSE;
  FLOAT fX0 = boxOut.x0 * fHX + fCX, fX1 = boxOut.x1 * fHX + fCX;
  FLOAT fY0 = boxOut.y0 * fHY + fCY, fY1 = boxOut.y1 * fHY + fCY;
  const FLOAT fStepX = fHX * (4.0f / (FLOAT)iSize), fStepY = fHY * (4.0f / (FLOAT)iSize);
  fX0 = std::floor(fX0 / fStepX) * fStepX;
  fX1 = std::ceil(fX1 / fStepX) * fStepX;
  fY0 = std::floor(fY0 / fStepY) * fStepY;
  fY1 = std::ceil(fY1 / fStepY) * fStepY;
  // A receiver box of one point still gets one texel, not a zero-wide crop.
  if (!(fX1 > fX0)) fX1 = fX0 + fStepX;
  if (!(fY1 > fY0)) fY1 = fY0 + fStepY;
  boxOut.x0 = (fX0 - fCX) / fHX;
  boxOut.x1 = (fX1 - fCX) / fHX;
  boxOut.y0 = (fY0 - fCY) / fHY;
  boxOut.y1 = (fY1 - fCY) / fHY;
  // Near 1 and far -1 leave z as it is.
  Matrix44f mCrop;
  mthMakeOrthographicMatrix(mCrop, boxOut.x0, boxOut.x1, boxOut.y1, boxOut.y0, 1.0f, -1.0f);
  mProjection = mCrop * mProjection;
  return TRUE;
}
