#pragma once
// Light variation codes and the macro texts of the lit shaders. A lit
// shader draws a first pass with the ambient light (and optionally the
// first dynamic light), then one additive pass per further light; each pass
// picks the pixel program of its light variation code:
//   bits 0-1  light kind (SHA_LIGHT_NONE, _DISTANT, _SPOT, _OMNI)
//   bit 2     ambient light, the first pass
//   bit 3     shadow buffer
//   bit 4     projector texture
// Shaders declare one pixel program per valid code.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define SHA_LIGHT_NONE 0
#define SHA_LIGHT_DISTANT 1
#define SHA_LIGHT_SPOT 2
#define SHA_LIGHT_OMNI 3
#define SHA_LIGHT_KIND_MASK 0x3
#define SHA_LIGHT_AMBIENT 0x4
#define SHA_LIGHT_SHADOW 0x8
#define SHA_LIGHT_PROJECTOR 0x10
#define SHA_LIGHT_CODE_COUNT 32

// Bits of the render flags that select which lights a pass may take.
#define SHA_RENDER_DISTANT_LIGHTS 0x100UL
#define SHA_RENDER_OMNI_LIGHTS 0x200UL
#define SHA_RENDER_SPOT_LIGHTS 0x400UL

// Shadow and projector need pixel programs 3.0; the ambient bit or a kind
// must be there; projector only with shadow, both only with a kind.
BOOL shaIsValidLightCode(INDEX iCode);
// The kind macro, then those of the ambient, shadow and projector bits.
CString shaGetLightCodeMacros(INDEX iCode);
// The macro text every program of the set starts from, following the
// quality settings (which it clamps and writes back).
CString shaGetCommonMacros(void);
