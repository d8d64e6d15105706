#pragma once
// The engine's low-level program dialect: assembly written once behind the
// prefix "DRvs." or "DRps." with per-platform lines and sections, turned into
// Direct3D assembly (text) or an ARB vertex or fragment program. Every other
// text (GLSL, HLSL) passes unchanged.
//
//   ULONG ulUsage = 0;
//   const CString strAsm = shaTranslateGPUProgram(strText, GFX_API_D3D, ulUsage);

#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxEnums.h"

// A text shorter than 8 characters gives the empty string (with a warning).
// The usage mask gets bit n for each texture register tn that a pixel
// program samples; 0 for texts that pass unchanged.
CString shaTranslateGPUProgram(const char *strText, GfxAPI gaTarget, ULONG &ulUsageMask);
