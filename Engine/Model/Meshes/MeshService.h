#pragma once
// The service "Mesh": the default mesh of class "CMesh".

void svcStartMesh(void);
void svcStopMesh(void);
