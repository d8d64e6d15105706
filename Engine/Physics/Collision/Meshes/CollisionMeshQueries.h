#pragma once
// Queries on the collision mesh of a model instance's first mesh: the
// triangles near a box (for the narrow phase and the navigation builder),
// the ray test of model hulls, and the debug drawing.
//
//   mdlGatherCollisionTriangles(ctc.ctc_aiMeshTriangles, ctc.ctc_baMeshTriangles, pmi, mHull, boxWorld,
//                               &MyTriangle, &myData);
//
// Shared meshes are only read: each caller brings its own triangle list and
// bit set (a collision thread those of its context).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/Collision/CollisionMesh.h"

class CModelInstance;
class CCollisionRayCaster;

// Called for each gathered triangle with its world corners, corner indices,
// its surface's sides and material (null without one) and its edge and
// vertex flags; returning 1 stops the gathering.
typedef INDEX (*FCollisionTriangleCallback)(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, INDEX i0,
                                            INDEX i1, INDEX i2, BOOL bDoubleSided, CMaterialAttributes *pma,
                                            UBYTE ubFlags, void *pvData);

// The node walk from a node with the mesh box: appends each listed
// triangle whose bit is clear (setting it); the lower child when the split
// is at least the query's minimum - 0.01 on its axis, the upper one when
// the query's maximum + 0.01 reaches the split.
void mdlCollectNodeTriangles(const CCollisionMesh &cm, INDEX iNode, const Box3f &boxQuery,
                             CStaticStackArray<INDEX> &aiTriangles, CBitArray &baTriangles);
// The triangles of the nodes a mesh-space box reaches, each once, from the
// root ("mdlGetCollisionTriangles()", counter "Collected"). The bit set
// must cover the triangles.
void mdlGetCollisionTriangles(const CCollisionMesh &cm, BOOL bLongIndices, const Box3f &boxQuery,
                              CStaticStackArray<INDEX> &aiTriangles, CBitArray &baTriangles);
// Hands every collision triangle of the instance near the world box to the
// callback in world space (hull matrix times the stretch); a mirrored
// instance hands out reversed windings.
void mdlGatherCollisionTriangles(CStaticStackArray<INDEX> &aiTriangles, CBitArray &baTriangles,
                                 CModelInstance *pmi, const Matrix34f &mHull, const Box3f &boxWorld,
                                 FCollisionTriangleCallback pfCallback, void *pvData);

// The caster's ray, thin or thick (crc_fTestRadius), against the collision
// mesh of the instance placed by the hull matrix; TRUE when a triangle was
// hit nearer than the caster's best hit, with the hit's details filled.
BOOL mdlTestRayCollisionMesh(CCollisionRayCaster &crc, CModelInstance *pmi, const Matrix34f &mHull);

// Debug drawing of the collision meshes of the instance's configuration.
void mdlRenderCollisionMesh(CModelInstance *pmi, const Matrix34f &mHull, COLOR col);
// Debug settings: the node whose triangles alone are drawn (-1 all), the
// wireframe pass, and the offset that lifts the drawing off the geometry.
extern INDEX phy_iDebugCollisionNode;
extern BOOL phy_bDebugCollisionWireframe;
extern Vector3f phy_vDebugOffset;

// Reverses a triangle's winding: corners and indices 0 and 1 exchanged, the
// flags of corners 0 and 1 and of edges 1-2 and 2-0 exchanged, bits 64 and
// 128 cleared.
void phyFlipTriangle(Vector3f &v0, Vector3f &v1, INDEX &i0, INDEX &i1, UBYTE &ubFlags);
