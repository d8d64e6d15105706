#pragma once
// Render flags that select what a shader draws in a bake (CShaderExecBake):
// bit 0 says the pass bakes, bits 4-6 which surface data go in, bits 8-10
// which light kinds (Common/LightCodes.h), bits 16-17 how texels are written.

#define SHA_RENDER_BAKING 0x1UL
#define SHA_RENDER_MAPPED_TEXTURES 0x10UL
#define SHA_RENDER_LIGHT_MAPS 0x20UL
// Bits 4-6 together; a bake with exactly 0x40 there draws nothing on the
// surfaces that carry their own light.
#define SHA_RENDER_BAKE_CONTENT_MASK 0x70UL
#define SHA_RENDER_BAKE_RGBE 0x10000UL
#define SHA_RENDER_BAKE_GAMMA 0x20000UL
