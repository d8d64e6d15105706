/*
 * Builds small renderables for test worlds and fills the soft bodies that some of them draw. The
 * placing functions share one helper that creates and positions the object, then set its own
 * fields and activate it last. Ropes and cloths must be filled before they are placed, because
 * placing copies the rope's length or the cloth's width out of the body.
 */
#include "Engine/Rendering/Tests/Support/SimpleRenderables.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"

// Ownerless, placed and in the current world.
template<class T> static T *PlaceNew(const QuatVect &qv) {
  T *pre = new (mdTypeOf<T>()) T;
  pre->as_ulFlags |= ASF_OWNERLESS;
  pre->SetAbsolutePlacement(qv);
  // Not activated yet: the caller fills in the fields first, so the renderable enters the world
  // complete.
  return pre;
}

void tstFillRopeNodes(CRopeSoftBody &rsb, const Vector3f &vFrom, const Vector3f &vTo, INDEX ctNodes,
                      FLOAT fThickness) {
  // Dropping the old nodes lets the same body be filled again.
  rsb.rsb_avNodesCurrent.PopAll();
  for (INDEX i = 0; i < ctNodes; i++) {
    // Both ends get a node: 5 nodes give f = 0, 0.25, 0.5, 0.75 and 1. A single node sits at
    // vFrom, which also avoids dividing by zero.
    const FLOAT f = ctNodes > 1 ? (FLOAT)i / (FLOAT)(ctNodes - 1) : 0.0f;
    rsb.rsb_avNodesCurrent.Push(vFrom + (vTo - vFrom) * f);
  }
  rsb.rsb_fRopeThickness = fThickness;
  // The straight distance, whatever the node count; even a single node leaves the full length
  // here.
  rsb.rsb_fRopeLength = Length(vTo - vFrom);
}

void tstFillClothNodes(CClothSoftBody &csb, INDEX ctWidth, INDEX ctHeight, FLOAT fWidth, FLOAT fHeight) {
  // Positions, normals and inverse masses run in parallel, one entry per node, so they are emptied
  // and filled together.
  csb.csb_avNodesCurrent.PopAll();
  csb.csb_avNodesNormals.PopAll();
  csb.csb_afNodeInvMasses.PopAll();
  csb.csb_ctNodesWidth = ctWidth;
  csb.csb_ctNodesHeight = ctHeight;
  // Row by row: the node at iRow, iColumn has index iRow * ctWidth + iColumn.
  for (INDEX iRow = 0; iRow < ctHeight; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctWidth; iColumn++) {
      // With fWidth 2 and 3 columns, x is 0, 1 and 2; a single column stays at 0. Rows work alike,
      // with y going down.
      const FLOAT fX = ctWidth > 1 ? fWidth * (FLOAT)iColumn / (FLOAT)(ctWidth - 1) : 0.0f;
      const FLOAT fY = ctHeight > 1 ? -fHeight * (FLOAT)iRow / (FLOAT)(ctHeight - 1) : 0.0f;
      csb.csb_avNodesCurrent.Push(Vector3f(fX, fY, 0));
      csb.csb_avNodesNormals.Push(Vector3f(0, 0, 1));
      // An inverse mass of 0 means infinitely heavy, which is what pins the top row.
      csb.csb_afNodeInvMasses.Push(iRow == 0 ? 0.0f : 1.0f);
    }
  }
}

CPrimitiveRenderable *tstPlacePrimitive(const CPrimitiveDesc &pd, COLOR col, const QuatVect &qv) {
  CPrimitiveRenderable *ppr = PlaceNew<CPrimitiveRenderable>(qv);
  ppr->SetShape(pd);
  ppr->SetColor(col);
  ppr->Activate();
  return ppr;
}

CPieSliceRenderable *tstPlacePieSlice(FLOAT fRMin, FLOAT fRMax, FLOAT fStart, FLOAT fEnd, FLOAT fHeight, COLOR col,
                                      const QuatVect &qv) {
  CPieSliceRenderable *pps = PlaceNew<CPieSliceRenderable>(qv);
  pps->re_fRMin = fRMin;
  pps->re_fRMax = fRMax;
  pps->re_fStartAngle = fStart;
  pps->re_fEndAngle = fEnd;
  pps->re_fHeight = fHeight;
  pps->re_colColor = col;
  pps->Activate();
  return pps;
}

CRopeRenderable *tstPlaceRope(CRopeSoftBody &rsb, const QuatVect &qv, CShaderPreset *psp) {
  CRopeRenderable *prr = PlaceNew<CRopeRenderable>(qv);
  prr->rr_prsb = &rsb;
  // A copy taken now: filling the body again later does not change it. The body itself stays the
  // caller's and is only pointed to.
  prr->rr_fRopeLength = rsb.rsb_fRopeLength;
  prr->rr_pspShaderPreset = psp;
  prr->Activate();
  return prr;
}

CClothRenderable *tstPlaceCloth(CClothSoftBody &csb, const QuatVect &qv, CShaderPreset *psp) {
  CClothRenderable *pcr = PlaceNew<CClothRenderable>(qv);
  pcr->cr_pcsb = &csb;
  // Copied like the rope's length, so a cloth refilled with another width needs placing again.
  pcr->cr_ctNodesWidth = csb.csb_ctNodesWidth;
  pcr->cr_pspShaderPreset = psp;
  pcr->Activate();
  return pcr;
}

CCubeRenderable *tstPlaceCube(FLOAT fSize, const QuatVect &qv, CTexture *const (&aptx)[6]) {
  CCubeRenderable *pcr = PlaceNew<CCubeRenderable>(qv);
  pcr->re_fSize = fSize;
  // The array order is north, west, south, east, floor, ceiling; a swapped entry shows up on the
  // wrong face.
  pcr->re_ptxN = aptx[0];
  pcr->re_ptxW = aptx[1];
  pcr->re_ptxS = aptx[2];
  pcr->re_ptxE = aptx[3];
  pcr->re_ptxF = aptx[4];
  pcr->re_ptxC = aptx[5];
  pcr->Activate();
  return pcr;
}

CCameraRenderable *tstPlaceCamera(const QuatVect &qv, const Vector2l &vSize, CCanvasTexture *pct) {
  CCameraRenderable *pcr = PlaceNew<CCameraRenderable>(qv);
  pcr->ct_vTextureSize = vSize;
  pcr->cr_ptxTarget = pct;
  pcr->Activate();
  return pcr;
}

CMonitorRenderable *tstPlaceMonitor(CCameraRenderable *pcr, const Vector3f &vSize, const QuatVect &qv) {
  CMonitorRenderable *pmr = PlaceNew<CMonitorRenderable>(qv);
  pmr->mr_vSize = vSize;
  // The camera has to be placed first, since its pointer is handed over here.
  pmr->mr_hCamera = pcr;
  pmr->Activate();
  return pmr;
}

CSimpleBackgroundViewerRenderable *tstPlaceBackgroundViewer(const QuatVect &qv, FLOAT fDistance,
                                                            const Box3f &boxActive) {
  CSimpleBackgroundViewerRenderable *pbv = PlaceNew<CSimpleBackgroundViewerRenderable>(qv);
  pbv->bv_fDistance = fDistance;
  pbv->bv_boxActiveRange = boxActive;
  pbv->Activate();
  return pbv;
}

CCanvasTexture *tstNewCameraTexture(void) { return new (mdTypeOf<CCanvasTexture>()) CCanvasTexture; }

// Both test bodies report their base class's type, so they need no type declaration of their own
// and pass as plain ropes and cloths wherever the type is checked.
CDataType *CTestRopeSoftBody::mdGetDataType(void) const { return mdTypeOf<CRopeSoftBody>(); }
CDataType *CTestClothSoftBody::mdGetDataType(void) const { return mdTypeOf<CClothSoftBody>(); }
