// The navigation mesh's labels in the debugging view.

#include "Game/AI/Navigation/Mesh/NavigationMesh.h"

void CTriangularNavMesh::WriteDebugLabels(void) const {}
