#include "Engine/Model/Meshes/MeshService.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Model/Meshes/Mesh.h"

void svcStartMesh(void) { resRegisterDefaultResource(IDENT("CMesh"), resCreateDefaultMesh); }
void svcStopMesh(void) { resUnregisterDefaultResource(IDENT("CMesh"), resCreateDefaultMesh); }
