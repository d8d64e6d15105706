#pragma once
// Models made in code for the tests of model drawing: a box, a floor and a
// column with two levels of detail, each level one surface of positions,
// normals, tangents, one set of UVs (named "Default" and "Shadow") and
// 16-bit indices, with a combined surface for depth drawing; and
// configurations that show one such mesh.
//
//   Ptr<CMesh> pmesh = tstNewBoxMesh(Vector3f(1, 1, 1), pspMaterial);
//   Ptr<CModelConfiguration> pmc = tstNewModelConfiguration(pmesh, 1000.0f);
//   pmr->SetModelConfiguration(pmc);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"

class CShaderPreset;

// A box with the half sizes, standing on y = 0 (centred on x and z).
CMesh *tstNewBoxMesh(const Vector3f &vHalf, CShaderPreset *pspMaterial);
// A square of the half size in the plane y = 0, facing up.
CMesh *tstNewFloorMesh(FLOAT fHalf, CShaderPreset *pspMaterial);
// A column of the radius and height standing on y = 0: 24 sides up to
// fNearDistance, then 6 sides.
CMesh *tstNewColumnMesh(FLOAT fRadius, FLOAT fHeight, FLOAT fNearDistance, CShaderPreset *pspMaterial);
// A column of one level with that many sides (four triangles each).
CMesh *tstNewColumnMeshOfSides(FLOAT fRadius, FLOAT fHeight, INDEX ctSides, CShaderPreset *pspMaterial);
// A flat square of the half size in the plane y = 0, facing up, cut into
// ctCells x ctCells quads (two triangles each); with bOctree its surface
// carries an octree over the triangles.
CMesh *tstNewGridMesh(FLOAT fHalf, INDEX ctCells, BOOL bOctree, CShaderPreset *pspMaterial);
// A material of one layer of the standard shader with the base colour (RGBA,
// red in the top byte); the caller takes the reference.
CShaderPreset *tstNewStandardMaterial(COLOR colBase);
// A configuration of the one mesh, with its box and farthest distance; not
// translucent, fading from that distance.
CModelConfiguration *tstNewModelConfiguration(CMesh *pmesh, FLOAT fMaxDistance);

// Starts what drawing these models on the GL test device needs: the
// engine's and the shaders' declarations and sources, the standard
// programs, the depth programs, the default and blur shaders and the
// vertex-buffer pool. tstStopModelDrawing stops them in reverse order.
void tstStartModelDrawing(void);
void tstStopModelDrawing(void);
