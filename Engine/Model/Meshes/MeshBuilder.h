#pragma once
// Meshes built in code, for tests and for content tools: each level of
// detail is laid out as surfaces of quads with positions, normals, tangents
// and one set of UVs, and made into a mesh whose every surface takes its
// material and whose every level keeps a combined surface for depth and
// shadow drawing.
//
//   CMeshBuildLevel mbl;
//   mbl.AddBlock(Vector3f(0, 0.5f, 0), Vector3f(2, 1, 2), 1.0f);  // a texture repeats once a metre
//   mbl.UseSurface(1);
//   mbl.AddCylinder(QuatVect(Quaternion::Identity(), Vector3f(0, 1.5f, 0)), 0.2f, 1.0f, 12, 1.0f);
//   CMesh *pmesh = mdlBuildMesh({mbl}, {1.0e6f}, {pspBody, pspPipe});
//
// UVs laid out "in metres" run from 0 at a face's first corner to the
// face's size over the repeat length, so a texture keeps its size on the
// surface whatever the part's size. On the sides of a block V grows
// downwards (row 0 of a texture is its top).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <vector>

class CMesh;
class CShaderPreset;

// One surface of a level under construction; the tangents point along U,
// their w the handedness of V against the normal and the tangent.
class CMeshBuildSurface {
public:
  std::vector<Vector3f> mbs_avPositions;
  std::vector<Vector3f> mbs_avNormals;
  std::vector<Vector4f> mbs_avTangents;
  std::vector<Vector2f> mbs_avUVs;
  std::vector<UWORD> mbs_auwIndices;

  INDEX GetVertexCount(void) const { return (INDEX)mbs_avPositions.size(); }
  INDEX GetTriangleCount(void) const { return (INDEX)mbs_auwIndices.size() / 3; }
};

// One level of detail under construction: what is added goes to the
// current surface (the first one until UseSurface chooses another).
class CMeshBuildLevel {
public:
  std::vector<CMeshBuildSurface> mbl_ambsSurfaces = std::vector<CMeshBuildSurface>(1);
  INDEX mbl_iSurface = 0;

  // Makes the surface (and every one before it) and adds to it from now on.
  void UseSurface(INDEX iSurface);
  CMeshBuildSurface &GetSurface(void) { return mbl_ambsSurfaces[(size_t)mbl_iSurface]; }

  // A quad of the four corners, counter-clockwise seen from the normal; its
  // UVs the unit square, (0, 0) at the first corner and (1, 0) at the
  // second.
  void AddQuad(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Vector3f &v3,
               const Vector3f &vNormal);
  // The same with the corners' own UVs.
  void AddQuad(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Vector3f &v3,
               const Vector3f &vNormal, const Vector2f (&avUV)[4]);
  // A box between the corners, each face's UVs the unit square.
  void AddBox(const Vector3f &vMin, const Vector3f &vMax);
  // A block of the size centred on the placement, UVs in metres over the
  // repeat length; a face longer than fMaxCell (when above 0) is cut into
  // cells no longer than that, for lighting that runs per vertex.
  void AddBlock(const QuatVect &qvCentre, const Vector3f &vSize, FLOAT fRepeat, FLOAT fMaxCell = 0.0f);
  void AddBlock(const Vector3f &vCentre, const Vector3f &vSize, FLOAT fRepeat, FLOAT fMaxCell = 0.0f) {
    AddBlock(QuatVect(Quaternion::Identity(), vCentre), vSize, fRepeat, fMaxCell);
  }
  // A column of the radius and height standing on y = 0 with that many flat
  // sides, its top a fan folded into degenerate quads; no bottom.
  void AddColumn(FLOAT fRadius, FLOAT fHeight, INDEX ctSides);
  // A closed cylinder along the placement's y axis, centred on it, with
  // smooth sides; UVs in metres over the repeat length (U round the side).
  void AddCylinder(const QuatVect &qvCentre, FLOAT fRadius, FLOAT fLength, INDEX ctSides, FLOAT fRepeat);
  // A sphere of latitude and longitude rings; U runs once round the
  // equator in metres over the repeat length.
  void AddSphere(const Vector3f &vCentre, FLOAT fRadius, INDEX ctSegments, FLOAT fRepeat);

  // Scales every surface's positions per axis (all factors above 0); the
  // normals and tangents turn as the scaled faces do. Builds a part at its
  // real size for a model that its owner stretches back to that size.
  void Scale(const Vector3f &vFactor);
  // The box of every surface's positions; empty without any.
  Box3f GetBounds(void) const;
};

// A mesh of the levels, each shown up to its distance; surface i of every
// level takes the i-th material (the last one where there are fewer). Every
// level's positions, normals, UVs (named "Default" and "Shadow", so that a
// model group's light atlas uses them too) and tangents lie one stream
// after the other in one vertex buffer. Null (and the code guard) without
// levels, without distances for each of them, or with a level of more
// vertices than 16-bit indices reach.
CMesh *mdlBuildMesh(const std::vector<CMeshBuildLevel> &ambl, const std::vector<FLOAT> &afMaxDistances,
                    const std::vector<CShaderPreset *> &apspSurfaces);
