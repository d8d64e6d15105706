#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Reflection/Declare/Declare.h"

CTriangularPathFinder::CTriangularPathFinder() {
  tpf_avPath.SetAllocationStep(500);
  tpf_avPath.Reserve(500);
}

CDataType *CTriangularPathFinder::mdGetDataType(void) const { return mdTypeOf<CTriangularPathFinder>(); }

void CTriangularPathFinder::FindPath(const Vector3f &, const Vector3f &, FLOAT, FLOAT) {}

Vector3f CTriangularPathFinder::GetPathPoint(INDEX iPoint) const {
  if (iPoint < 0 || iPoint >= tpf_avPath.Count()) return Vector3f(0, 0, 0);
  return tpf_avPath[iPoint];
}

UWORD CTriangularPathFinder::GetPathPointCount(void) const { return (UWORD)tpf_avPath.Count(); }

FLOAT CTriangularPathFinder::GetPathLength(void) const { return 0.0f; }

void CTriangularPathFinder::Clear(void) { tpf_avPath.Clear(); }

CTriangularPathFinder *CreatePathFinder(const Vector3f &, const Vector3f &, FLOAT, FLOAT) { return nullptr; }
