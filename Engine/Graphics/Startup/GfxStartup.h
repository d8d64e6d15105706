#pragma once
// Bringing a graphics device up on the main window and taking it down again,
// the restart, and the device and memory reports.

#include "Engine/Base/Types.h"

class CExceptionContext;

// Brings the graphics up (full-screen size, 0 x 0 for a window); on failure
// leaves "GfxAPI error: ..." in the context and the dummy device current.
// iAPI: a GfxAPI value; -1 the current API, -2 the API setting.
void gfxStartup(CExceptionContext &ec, PIX pixWidth, PIX pixHeight, INDEX iAPI, INDEX iRefreshRate);
// Makes the device of an API current (not initialised): 1 through the module
// "Bin/GfxOGL.module", 2 through "Bin/GfxD3D.module" (no module of the
// program's registry has that name, so API 2 fails to start), 3 a software
// device. Any other value unloads the graphics module.
void gfxStartupAPI_t(CExceptionContext &ec, INDEX iAPI);
// Takes the API down and returns to the dummy device.
void gfxShutdownAPI(void);
// Deletes the main window's canvas, shuts the API down and deletes the main
// window.
void gfxShutdownWindow(void);
// Shuts the window's graphics down and sets the display mode again.
void gfxRestartDevice(void);

// Whether the next start-up is the program's first.
extern BOOL gfx_bFirstStart;
extern INDEX gfx_iAntiAliasingSamples;
extern INDEX sha_bNoProgressBar;
extern BOOL gfx_bShortReport;
// The models' GPU skinning switch (the device report prints it).
extern BOOL mdl_bHardwareSkinning;

// The default textures (handles; 0 while none are made).
enum GfxDefaultTexture : INDEX {
  GFX_TEX_DEFAULT, GFX_TEX_HALF_WHITE, GFX_TEX_BLACK, GFX_TEX_GREY, GFX_TEX_GREY2, GFX_TEX_FLAT_NORMAL,
  GFX_TEX_TRANSPARENT_GREY, GFX_TEX_SPARE, GFX_TEX_CHECKER, GFX_TEX_BLACK_CUBE, GFX_TEX_WHITE_CUBE,
  GFX_TEX_HALF_WHITE_CUBE, GFX_TEX_COUNT,
};
extern INDEX gfx_aiDefaultTextures[GFX_TEX_COUNT];
// What a shader's texture slot holds when its texture is not used.
enum GfxTextureRole : INDEX {
  GFX_ROLE_DIFFUSE, GFX_ROLE_NORMALMAP, GFX_ROLE_MASK, GFX_ROLE_SHADE, GFX_ROLE_LIGHTMAP, GFX_ROLE_COUNT,
};
// The default texture of a role, neutral for what the role feeds: white for
// colours and masks, the flat normal for normal maps, half-alpha white for
// light maps. 0 (the device's own default) while none are made or for a role
// outside the list.
INDEX gfxGetDefaultTexture(GfxTextureRole gtr);
// The shared geometry buffers.
extern INDEX gfx_iCubeVertices, gfx_iCubeIndices, gfx_iSphereVertices, gfx_iSphereIndices, gfx_iQuadVertices;
// The shared programs.
extern INDEX gfx_iSharedVertexProgram, gfx_iSharedPixelProgram;

// The sphere of radius 0.5: an icosahedron split into four twice.
#define GFX_SPHERE_VERTICES 162
#define GFX_SPHERE_INDICES 960
void gfxBuildSphere(FLOAT *pfVertices, UWORD *puwIndices);
// The 36 indices of a box's 12 triangles and its 8 corners.
extern const UWORD gfx_auwBoxIndices[36];

// Reports.
void gfxGetInfoText(void);
void gfxInfo(void);
void gfxMemoryInfo(void);
void gfxRestart(void);
void gfxResetRenderingDevice(void);
// The video memory as the report prints it: rounded to a multiple of 16.
ULONG gfxRoundVideoMemory(ULONG ulMB);
// The vendor's name of an adapter vendor identifier.
const char *gfxGetVendorName(ULONG ulVendorID);
