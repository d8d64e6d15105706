#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTriangularNavMeshRenderable::mdGetDataType(void) const {
  return mdTypeOf<CTriangularNavMeshRenderable>();
}

namespace {
constexpr SDeclRecord _adrTriNavMeshRenderable[] = {
  mdStruct<CTriangularNavMeshRenderable>("CTriangularNavMeshRenderable").Base("CRenderable"),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Navigation/TriangularNavMeshRenderable", _adrTriNavMeshRenderable);
