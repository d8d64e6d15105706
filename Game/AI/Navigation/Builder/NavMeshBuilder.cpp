#include "Game/AI/Navigation/Builder/NavMeshBuilder.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"

CNavMeshBuilder::CNavMeshBuilder(CTriangularNavMesh *ptnm) : nmb_ptnmMesh(ptnm) {}

CNavMeshBuilder::~CNavMeshBuilder() {}

void CNavMeshBuilder::Run(void) {}
