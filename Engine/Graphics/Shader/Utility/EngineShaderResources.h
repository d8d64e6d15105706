#pragma once
// The engine's own shaders live in "Bin/Engine.module" under fixed
// identifiers; their services find them there or add them.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Types.h"

class CShader;

// The shader of that identifier in "Bin/Engine.module" (a replaced one
// followed); when the file has none, a new one made by pfCreate is added
// under the identifier and name. A file that cannot be opened logs its
// failure at error level and gives null.
Ptr<CShader> shaObtainEngineShader(INDEX iID, const char *strName, CShader *(*pfCreate)(void));
