#pragma once
// Placing the small renderables and child-view renderables in test worlds:
// each function makes an ownerless renderable, places it and activates it
// in the current world. Delete them with DeleteSubtree(); the soft bodies
// and textures stay the caller's.
//
//   CTestRopeSoftBody rsb;
//   tstFillRopeNodes(rsb, Vector3f(0, 2, 0), Vector3f(0, 0, 0), 8, 0.05f);
//   CRopeRenderable *prr = tstPlaceRope(rsb, QuatVect::Identity(), pspRope);
//   ...
//   prr->DeleteSubtree();

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Rendering/ChildViews/BackgroundViewer.h"
#include "Engine/Rendering/ChildViews/CameraRenderable.h"
#include "Engine/Rendering/Renderables/Simple/ClothRenderable.h"
#include "Engine/Rendering/Renderables/Simple/CubeRenderable.h"
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/RopeRenderable.h"

class CCanvasTexture;

// Soft bodies that stand still: their nodes are what the test fills in.
class CTestRopeSoftBody : public CRopeSoftBody {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(FLOAT) override {}
};
class CTestClothSoftBody : public CClothSoftBody {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(FLOAT) override {}
};

// Nodes evenly from one point to the other (relative to the rope's
// position); the length is their distance.
void tstFillRopeNodes(CRopeSoftBody &rsb, const Vector3f &vFrom, const Vector3f &vTo, INDEX ctNodes,
                      FLOAT fThickness);
// A flat W x H grid in the cloth's x-y plane from (0, 0) to (width,
// -height), rows downwards, normals +z, the first row fixed.
void tstFillClothNodes(CClothSoftBody &csb, INDEX ctWidth, INDEX ctHeight, FLOAT fWidth, FLOAT fHeight);

CPrimitiveRenderable *tstPlacePrimitive(const CPrimitiveDesc &pd, COLOR col, const QuatVect &qv);
CPieSliceRenderable *tstPlacePieSlice(FLOAT fRMin, FLOAT fRMax, FLOAT fStart, FLOAT fEnd, FLOAT fHeight, COLOR col,
                                      const QuatVect &qv);
CRopeRenderable *tstPlaceRope(CRopeSoftBody &rsb, const QuatVect &qv, CShaderPreset *psp);
CClothRenderable *tstPlaceCloth(CClothSoftBody &csb, const QuatVect &qv, CShaderPreset *psp);
// A cube of the size; the textures (any may be null) north, west, south,
// east, floor and ceiling.
CCubeRenderable *tstPlaceCube(FLOAT fSize, const QuatVect &qv, CTexture *const (&aptx)[6]);
// A camera rendering into the canvas texture at the wanted size.
CCameraRenderable *tstPlaceCamera(const QuatVect &qv, const Vector2l &vSize, CCanvasTexture *pct);
// A monitor of the size showing the camera.
CMonitorRenderable *tstPlaceMonitor(CCameraRenderable *pcr, const Vector3f &vSize, const QuatVect &qv);
// A background viewer at the placement, of the radius, active in the box.
CSimpleBackgroundViewerRenderable *tstPlaceBackgroundViewer(const QuatVect &qv, FLOAT fDistance,
                                                            const Box3f &boxActive);
// A new canvas texture for a camera (no canvas until the camera leases one).
CCanvasTexture *tstNewCameraTexture(void);
