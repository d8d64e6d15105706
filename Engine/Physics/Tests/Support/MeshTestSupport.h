#pragma once
// For tests and benchmarks of collision meshes and model hulls: a collision
// mesh of given triangles with a node tree built over them, several meshes
// when the triangles are more than one tree can address, and a model
// configuration whose first mesh carries one.

#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Meshes/Mesh.h"
#include <vector>

class CExceptionContext;

struct SMeshTestTriangle {
  INDEX mtt_ai[3];
  UBYTE mtt_ubSurface = 0;
};

// A collision mesh of the positions and triangles (own positions; 16-bit
// indices while the vertices allow, else 32-bit): its box around the
// positions, a tree that splits the longest axis of each node's region near
// its middle (on a corner coordinate when one lies near) while a node holds
// more than ctLeaf triangles; a triangle that lies on neither side of a
// split, for the box and the ray conventions of its position alike, stays
// listed at the node. One single-sided surface per surface number used, no
// edge flags. Not checked. The node fields are 16 bits: a tree with more
// than 65,536 nodes, or a node list starting past entry 65,535, is refused
// with an error and null.
CCollisionMesh *phytBuildCollisionMesh_t(CExceptionContext &ec, const std::vector<Vector3f> &av,
                                         const std::vector<SMeshTestTriangle> &att, INDEX ctLeaf = 2);
// The same, for triangles known to fit: a refusal trips the code guard and
// gives null.
CCollisionMesh *phytNewCollisionMesh(const std::vector<Vector3f> &av, const std::vector<SMeshTestTriangle> &att,
                                     INDEX ctLeaf = 2);
// Collision meshes that together hold every triangle once: the triangles
// halved by their centres along the longest axis until each part's tree
// fits. A part keeps only the vertices it uses, renumbered in order.
std::vector<CCollisionMesh *> phytNewCollisionMeshTiles(const std::vector<Vector3f> &av,
                                                        const std::vector<SMeshTestTriangle> &att, INDEX ctLeaf = 2);
// A configuration with one mesh owning the collision mesh; its box the
// mesh's.
Ptr<CModelConfiguration> phytNewMeshConfiguration(CCollisionMesh *pcm);
// A flat grid of nx x nz quads (2 nx nz triangles) in the x-z plane at
// height y, x from -fHalfX to fHalfX and z from -fHalfZ to fHalfZ, wound to
// face up.
void phytMakeFloor(INDEX nx, INDEX nz, FLOAT fHalfX, FLOAT fHalfZ, FLOAT fY, std::vector<Vector3f> &av,
                   std::vector<SMeshTestTriangle> &att);
// A square floor of n x n quads from -fHalf to fHalf as one collision mesh.
CCollisionMesh *phytNewFloorMesh(INDEX n, FLOAT fHalf, FLOAT fY = 0.0f, INDEX ctLeaf = 2);
