#pragma once
// For tests of collision meshes and model hulls: a collision mesh of given
// triangles with a node tree built over them, and a model configuration
// whose first mesh carries it.

#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Meshes/Mesh.h"
#include <vector>

struct SMeshTestTriangle {
  INDEX mtt_ai[3];
  UBYTE mtt_ubSurface = 0;
};

// A collision mesh of the positions and triangles (own positions, 16-bit
// indices): its box around the positions, a tree that splits the longest
// axis of each node's box in the middle while a node holds more than
// ctLeaf triangles (those crossing a split stay listed at the node), one
// single-sided surface per surface number used, no edge flags. Not checked.
CCollisionMesh *phytNewCollisionMesh(const std::vector<Vector3f> &av, const std::vector<SMeshTestTriangle> &att,
                                     INDEX ctLeaf = 2);
// A configuration with one mesh owning the collision mesh; its box the
// mesh's.
Ptr<CModelConfiguration> phytNewMeshConfiguration(CCollisionMesh *pcm);
// A flat square grid of n x n quads (2 n² triangles) in the x-z plane at
// height y, from -fHalf to fHalf, wound to face up.
CCollisionMesh *phytNewFloorMesh(INDEX n, FLOAT fHalf, FLOAT fY = 0.0f, INDEX ctLeaf = 2);
