#pragma once
// The service "ModelConfig": the browse entry of model configurations
// (".mdl") and their default resource, registered and removed together.

void svcStartModelConfig(void);
void svcStopModelConfig(void);
