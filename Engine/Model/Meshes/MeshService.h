#pragma once
// The service "Mesh": the file type of meshes (".bmf") and the default mesh
// of class "CMesh".

void svcStartMesh(void);
void svcStopMesh(void);
