#pragma once
// Depth capture of a list of objects from a capture view, through the
// software device (the precipitation occlusion bake): the depth shader is
// forced with empty arguments and a depth mode is pushed, and every object
// that is not outside the view draws its depth.
//
//   SDepthCaptureGrid dcg;
//   dcg.Prepare(64, 64, 1);          // every cell 1.0
//   shaCaptureDepth(mView, mProjection, apdcoOccluders, ctOccluders);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CShader;

// An object a depth capture can draw.
class CDepthCaptureObject {
public:
  virtual ~CDepthCaptureObject() = default;
  // Orientation and position in absolute space.
  virtual QuatVect GetCaptureAbsolutePlacement(void) = 0;
  // The object's box in object space.
  virtual Box3f GetCaptureBox(void) = 0;
  // Draws the object's depth with the object-to-view transform given.
  virtual void RenderDepthCapture(const Matrix34f &mObjectToView) = 0;
};

// The capture target: width x height x depth FLOATs.
struct SDepthCaptureGrid {
  FLOAT *dcg_pfCells = nullptr;
  INDEX dcg_ctAllocated = 0;
  INDEX dcg_iWidth = 0, dcg_iHeight = 0, dcg_iDepth = 0;
  INDEX dcg_ctCells = 0;

  SDepthCaptureGrid() = default;
  SDepthCaptureGrid(const SDepthCaptureGrid &) = delete;
  SDepthCaptureGrid &operator=(const SDepthCaptureGrid &) = delete;
  ~SDepthCaptureGrid();
  // Sizes the grid (a new block only when the old one is missing or too
  // small) and sets every cell to 1.0; FALSE for a size that does not fit.
  BOOL Prepare(INDEX iWidth, INDEX iHeight, INDEX iDepth);
};

// The depth shader the capture forces; installed by its service.
void shaSetDepthCaptureShader(CShader *psh);
CShader *shaGetDepthCaptureShader(void);

// Draws the objects' depth as seen by the capture view (view placement:
// absolute to view; projection: view to clip).
void shaCaptureDepth(const Matrix34f &mViewPlacement, const Matrix44f &mProjection,
                     CDepthCaptureObject *const *apdco, INDEX ctObjects);
// While an object draws in a capture: TRUE, and that object.
BOOL shaIsCapturingDepth(void);
CDepthCaptureObject *shaGetCaptureObject(void);
// The capture view of the capture in progress.
const Matrix34f &shaGetCaptureViewPlacement(void);
const Matrix44f &shaGetCaptureProjection(void);
