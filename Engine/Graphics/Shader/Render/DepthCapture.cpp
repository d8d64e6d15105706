/*
 * Renders the depth of a list of objects with one forced shader, and provides a grid of cells that
 * starts at 1. shaSetDepthCaptureShader has to store the shader first; shaCaptureDepth then
 * publishes the view, the projection and the current object in file-level state, skips objects
 * outside the view and calls RenderDepthCapture on the others. Code running inside that call reads
 * the state through the getters.
 */
#include "Engine/Graphics/Shader/Render/DepthCapture.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/Ptr.h"
#include <algorithm>

namespace {
// A function static is built on first use, so the order in which static objects of the program are
// constructed does not matter.
Ptr<CShader> &DepthCaptureShaderRef(void) {
  static Ptr<CShader> s_psh;
  return s_psh;
}
BOOL _bCapturingDepth = FALSE;
CDepthCaptureObject *_pdcoCaptureObject = nullptr;
Matrix34f _mCaptureView = Matrix34f::Identity();
Matrix44f _mCaptureProjection = Matrix44f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// Clip coordinates of a view-space point.
void ToClip(const Matrix44f &m, const Vector3f &v, FLOAT af[4]) {
  // The point's fourth component counts as 1, so the last column is added unscaled. The result is
  // not divided by af[3].
  af[0] = m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03;
  af[1] = m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13;
  af[2] = m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23;
  af[3] = m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33;
}

// Outside when all eight corners lie beyond one side of the clip volume.
BOOL BoxOutsideView(const Matrix34f &mObjectToView, const Box3f &box, const Matrix44f &mProjection) {
  const Vector3f vCentre = box.Center();
  const Vector3f vHalf = box.Size() * 0.5f;
  // Each side of the volume has one bit, two per axis, and the AND keeps a bit just when every
  // corner is beyond that side. A corner at clip (3, 0, 0, 2) sets bit 1, as 3 > 2. A box whose
  // corners lie beyond different sides counts as inside, even if none of it is visible.
  ULONG ulAllOutside = 0x3F;
  for (INDEX iCorner = 0; iCorner < 8; iCorner++) {
    // Bits 0, 1 and 2 of the corner number choose the sign for x, y and z: corner 5 is +x, -y, +z.
    const Vector3f v(vCentre.x + ((iCorner & 1) ? vHalf.x : -vHalf.x), vCentre.y + ((iCorner & 2) ? vHalf.y : -vHalf.y),
                     vCentre.z + ((iCorner & 4) ? vHalf.z : -vHalf.z));
    FLOAT af[4];
    ToClip(mProjection, mObjectToView.TransformPoint(v), af);
    ULONG ulOutside = 0;
    for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
      if (af[iAxis] < -af[3]) ulOutside |= 1UL << (iAxis * 2);
      if (af[iAxis] > af[3]) ulOutside |= 2UL << (iAxis * 2);
    }
    ulAllOutside &= ulOutside;
  }
  return ulAllOutside != 0;
}
}  // namespace

SDepthCaptureGrid::~SDepthCaptureGrid() { memFree(dcg_pfCells); }

BOOL SDepthCaptureGrid::Prepare(INDEX iWidth, INDEX iHeight, INDEX iDepth) {
  if (iWidth < 1 || iHeight < 1 || iDepth < 1) return FALSE;
  const SQUAD sqCells = (SQUAD)iWidth * iHeight * iDepth;
  // The byte count has to fit a signed 32-bit size. A refused request leaves the earlier size and
  // cells untouched.
  if (sqCells > 0x7FFFFFFF / (SQUAD)sizeof(FLOAT)) return FALSE;
  // The block only grows: after 16 x 16 x 8 (2048 cells), a request for 512 reuses it. Old values
  // are not carried over, as the whole grid is refilled below.
  if (dcg_pfCells == nullptr || dcg_ctAllocated < sqCells) {
    memFree(dcg_pfCells);
    dcg_pfCells = (FLOAT *)memAllocateRaw((SLONG)(sqCells * sizeof(FLOAT)));
    dcg_ctAllocated = (INDEX)sqCells;
  }
  dcg_iWidth = iWidth;
  dcg_iHeight = iHeight;
  dcg_iDepth = iDepth;
  dcg_ctCells = (INDEX)sqCells;
  std::fill_n(dcg_pfCells, dcg_ctCells, 1.0f);
  return TRUE;
}

void shaSetDepthCaptureShader(CShader *psh) { DepthCaptureShaderRef() = psh; }
CShader *shaGetDepthCaptureShader(void) { return DepthCaptureShaderRef().Get(); }
BOOL shaIsCapturingDepth(void) { return _bCapturingDepth; }
CDepthCaptureObject *shaGetCaptureObject(void) { return _pdcoCaptureObject; }
const Matrix34f &shaGetCaptureViewPlacement(void) { return _mCaptureView; }
const Matrix44f &shaGetCaptureProjection(void) { return _mCaptureProjection; }

void shaCaptureDepth(const Matrix34f &mViewPlacement, const Matrix44f &mProjection,
                     CDepthCaptureObject *const *apdco, INDEX ctObjects) {
  _mCaptureView = mViewPlacement;
  _mCaptureProjection = mProjection;
  static CDummyShaderArgs s_saDummy;
  CForceShader fs(shaGetDepthCaptureShader(), &s_saDummy);
  CShaderExecDepth sed;
  // The depth range starts empty, with its low end above its high end.
  sed.sed_afDepthRange[0] = 3e38f;
  sed.sed_afDepthRange[1] = -3e38f;
  sed.sed_bShadow = TRUE;
  for (INDEX i = 0; i < ctObjects; i++) {
    CDepthCaptureObject *pdco = apdco[i];
    if (pdco == nullptr) continue;
    // The object's placement applies first and the view second, so the box is tested in view
    // space.
    const Matrix34f mObjectToView = mViewPlacement * pdco->GetCaptureAbsolutePlacement().ToMatrix();
    if (BoxOutsideView(mObjectToView, pdco->GetCaptureBox(), mProjection)) continue;
    CDepthCaptureObject *pdcoPrevious = _pdcoCaptureObject;
    _pdcoCaptureObject = pdco;
    _bCapturingDepth = TRUE;
    pdco->RenderDepthCapture(mObjectToView);
    _bCapturingDepth = FALSE;
    _pdcoCaptureObject = pdcoPrevious;
  }
}
