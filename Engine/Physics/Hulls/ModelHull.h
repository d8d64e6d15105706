#pragma once
// CModelHull: the hull of a model's collision mesh, for static level
// geometry, large props and anything whose shape is a triangle mesh. It
// owns a model instance whose configuration's first mesh carries the
// collision mesh; the instance's stretch scales (and a negative component
// mirrors) the mesh. Rays hit its triangles, primitive hulls collide with
// them.
//
//   CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
//   phu->SetModelConfiguration(pmcLevel);
//   phu->SetStretch(Vector3f(2, 1, 2));
//   phu->SetCollisionType(CCollisionCategory("solid"));
//   phu->Activate();

#include "Engine/Base/Types.h"
#include "Engine/Physics/Hulls/Hull.h"

class CModelInstance;
class CModelConfiguration;

class CModelHull : public CHull {
public:
  CModelInstance *hu_pmiModel = nullptr;  // owned

  CModelHull();
  ~CModelHull() override;
  CModelHull(const CModelHull &) = delete;
  CModelHull &operator=(const CModelHull &) = delete;
  CDataType *mdGetDataType(void) const override;

  void SetStretch(const Vector3f &vStretch);
  // Sets the instance's configuration; a collision mesh built in memory is
  // checked now, and positions kept on the device get a memory copy that
  // the collision threads can read.
  void SetModelConfiguration(CModelConfiguration *pmc);

  // The instance's box around the absolute placement.
  void GetAbsoluteBox(Box3f &box) const override;
  // Appends the corners of the collision triangles near the box, in the
  // reference frame. Main thread only: the triangle list it gathers into is
  // shared by all model hulls.
  void CollectTriangles(const Matrix34f &mReference, const Box3f &boxInReference,
                        CStaticStackArray<Vector3f> &avCorners) override;
  // The mesh ray test; FALSE without an instance.
  BOOL TestRay(CCollisionRayCaster &crc) override;
  void RenderDebug(void) override;
  // The instance's bounding box.
  void GetLocalBox(Box3f &box) const override;

  // The colour (0xAARRGGBB) of the debug drawing; clears ASF_JUSTSLEPT of
  // the body, or ASF_WASTESTED of a hull without body, as it reads them.
  COLOR GetDebugColor(void);
};
