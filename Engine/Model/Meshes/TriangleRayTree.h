#pragma once
// A tree of boxes over the triangles of a surface, for ray tests. The tree
// (which triangles share a box, and how the boxes nest) is built once, from
// any pose of the surface: the pose it was built from only decides how fast
// rays find their triangles. Each pose the surface is tested in refits the
// boxes to its vertices (CTriangleRayTreePose); a ray then finds the same
// triangle at the same distance as testing every triangle in order would.
//
//   CTriangleRayTree trt;  trt.Build(avPositions, ctVertices, pvIndices, bWide, ctTriangles);
//   CTriangleRayTreePose trtp;
//   if (trtp.Refit(trt, avPositions, ctVertices, pvIndices, bWide)) trtp.Cast(ray, fMin, fHit, iTriangle);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The tree of one surface: triangles in leaf order and the nodes, each
// followed by its first child (depth first).
class CTriangleRayTree {
public:
  struct SNode {
    // Inner node: the index of its second child; leaf: its first triangle
    // in trt_aiOrder.
    INDEX n_iLink;
    // Leaf: its number of triangles (1 or more); inner node: -1 - the axis
    // its children were split along.
    INDEX n_iCountOrAxis;
  };
  INDEX trt_ctTriangles = 0;
  CStaticArray<SNode> trt_anNodes;
  CStaticArray<INDEX> trt_aiOrder;  // triangle numbers in leaf order

  // Builds over the triangles of 16-bit (or, wide, 32-bit) indices into the
  // positions. Triangles whose indices leave the positions go into the tree
  // as well; refitting leaves them out.
  void Build(const Vector3f *avPositions, INDEX ctVertices, const void *pvIndices, BOOL bWideIndices,
             INDEX ctTriangles);
};

// A tree's boxes and triangle corners in one pose of its surface.
class CTriangleRayTreePose {
public:
  struct SNode {
    Vector3f n_vMin;
    INDEX n_iLink;
    Vector3f n_vMax;
    INDEX n_iCountOrAxis;
  };
  struct STriangle {
    Vector3f t_avCorners[3];
    INDEX t_iTriangle;  // -1: an index leaves the positions, never hit
  };
  CStaticArray<SNode> trtp_anNodes;
  CStaticArray<STriangle> trtp_atTriangles;  // in leaf order
  FLOAT trtp_fExtent = 0.0f;                 // the largest coordinate's size

  // Fits the boxes to the positions and the current indices; FALSE when a
  // position a triangle uses is not finite (rays must then test every
  // triangle).
  BOOL Refit(const CTriangleRayTree &trt, const Vector3f *avPositions, INDEX ctVertices, const void *pvIndices,
             BOOL bWideIndices);
  // The nearest hit of the ray (mthIntersectRayTriangle) beyond fMin and
  // before fHit, a tie going to the lower triangle number: fHit and
  // iTriangle become its distance and number. FALSE when there is none.
  // The ray and fMin must be finite and fHit at most 3e38.
  BOOL Cast(const Ray3f &ray, FLOAT fMin, FLOAT &fHit, INDEX &iTriangle) const;
};
