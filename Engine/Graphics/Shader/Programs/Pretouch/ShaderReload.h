#pragma once
// Reloading every shader and its programs after a source or a setting
// changed (the console's "shaReloadShaders").

#include "Engine/Base/Types.h"

// Stops and starts the shader services, compiles what they declared and
// logs how long it took; the number of programs reloaded.
INDEX shaReloadAllShaders(void);
// How many reloads ran: holders of shader resources compare it to notice one.
INDEX shaGetShaderReloadCount(void);
