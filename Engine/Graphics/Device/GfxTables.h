#pragma once
// The handle tables of the graphics device: textures, geometry buffers, GPU
// programs and their shared source texts, occlusion-query slots and fences.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Device/GfxHandleTable.h"

// Texture flags.
#define GFXTF_DEVICE   0x01
#define GFXTF_MIPMAPS  0x02
#define GFXTF_CUBEMAP  0x04
#define GFXTF_NONPOW2  0x08
#define GFXTF_CANVAS   0x10  // the colour of a texture canvas

struct SGfxTexture {
  void *tx_pvObject = nullptr;  // null = free
  ULONG tx_ulSize = 0;
  ULONG tx_ulDevice = 0;
  UWORD tx_uwFrameStamp = 0;
  UWORD tx_uwWidth = 0, tx_uwHeight = 0, tx_uwDepth = 0;
  UBYTE tx_ubWrapU = GFX_REPEAT, tx_ubWrapV = GFX_REPEAT, tx_ubWrapW = GFX_REPEAT;
  UBYTE tx_ubFormat = 0;
  UBYTE tx_ubFilter = 9;
  UBYTE tx_ubAnisotropy = 0;
  UBYTE tx_ubMaxMipLevel = 0;
  UBYTE tx_ubFlags = 0;
  UBYTE *tx_pubLockBuffer = nullptr;
};

struct SGfxBuffer {
  void *gb_pvObject = nullptr;  // device object, or heap block for GFX_DYNAMIC
  ULONG gb_ulSize = 0;
  UBYTE gb_ubType = 0;
  UBYTE gb_ubUsage = 0;
};

// Program states (low two bits) and the failure bit.
#define GFXPS_FREE      0
#define GFXPS_SOURCE    1
#define GFXPS_BYTECODE  2
#define GFXPS_OBJECT    3
#define GFXPS_FAILED    4
// Program flags: set whenever it is set for drawing (recording clears it),
// compiled by the gated precompile pass, warmed up by the pretouch pass.
#define GFXPF_USED        0x1UL
#define GFXPF_TOPRETOUCH  0x2UL
#define GFXPF_PRETOUCHED  0x4UL

// One record of the program table (handle = index + 1). A handed-out record
// has a kind; a declared program may have no source yet.
struct TGfxProgram {
  void *gp_pvObject = nullptr;  // state 1: source index + 1 (as a number); 2: bytecode; 3: device object
  UBYTE gp_ubKind = 0;          // GfxProgram; 0 = free
  UBYTE gp_ubState = 0;
  CString gp_strEntry;
  CString gp_strMacros;
  ULONG gp_ulFlags = 0;
  ULONG gp_ulCompiler = 0;  // the program key

  TGfxProgram() = default;
  TGfxProgram(const TGfxProgram &other) { *this = other; }
  // Copies every field, the texts duplicated; growing the table copies
  // records with it.
  TGfxProgram &operator=(const TGfxProgram &other);
};

struct SGfxProgramSource {
  ULONG ps_ulHash = 0;
  INDEX ps_ctRefs = 0;
  CString ps_strText;
};

extern CGfxHandleTable<SGfxTexture> gfx_atxTextures;
extern CGfxHandleTable<SGfxBuffer> gfx_agbBuffers;
extern CGfxHandleTable<TGfxProgram> gfx_agpPrograms;
extern CGfxHandleTable<SGfxProgramSource> gfx_apsSources;  // (no free stack: first free entry)
extern INDEX gfx_ctFences;

// Texture record of a handle, null for an invalid or free handle.
SGfxTexture *gfxGetTexture(INDEX iTexture);
// Queries of a texture handle; each answers 0 (or 0 and 0) for a handle out
// of range or a free slot.
GfxColorFormat gfxGetTextureFormat(INDEX iTexture);
BOOL gfxTextureHasMipmaps(INDEX iTexture);
BOOL gfxIsCubeTexture(INDEX iTexture);
void gfxGetTextureWrapping(INDEX iTexture, GfxTexWrap &gtwU, GfxTexWrap &gtwV);
ULONG gfxGetTextureMemory(INDEX iTexture);
void gfxGetTextureSize(INDEX iTexture, PIX &pixWidth, PIX &pixHeight);
// Bytes of a texture of that shape, in 64 bits.
UQUAD gfxTextureSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, BOOL bCube);
// Bits per pixel and block side of a format.
INDEX gfxFormatBits(GfxColorFormat gcf);
INDEX gfxFormatBlock(GfxColorFormat gcf);
// Frees a texture record (its device object is the device's business).
void gfxFreeTextureRecord(INDEX iTexture);

// Buffer record of a handle, null for an invalid or free handle.
SGfxBuffer *gfxGetBuffer(INDEX iBuffer);
ULONG gfxGetBufferSize(INDEX iBuffer);
GfxBufferType gfxGetBufferType(INDEX iBuffer);
GfxUsageType gfxGetBufferUsage(INDEX iBuffer);

// Programs.
INDEX gfxDeclareProgram(const char *strSource, GfxProgram gp, const char *strEntry, const char *strMacros);
TGfxProgram *gfxGetProgram(INDEX iProgram);
INDEX gfxInternProgramSource(const char *strText);
void gfxReleaseProgramSource(INDEX iSource);
// The program table's growth step (256 until the first start-up sets 512).
void gfxSetProgramGrowth(INDEX ctStep);

// Occlusion queries.
void gfxResetOcclusionQueries(void);
void gfxReleaseOcclusionQueries(void);
void gfxSweepOcclusionQueries(void);
INDEX gfxGetOcclusionQueriesInUse(void);

// Adds a graphics memory amount (negative subtracts), rounded up to 4096.
void gfxCountMemory(SQUAD sqBytes);
SQUAD gfxGetCountedMemory(void);
SQUAD gfxGetCountedMemoryWaste(void);

// Every table free again, lowest first (at API shutdown).
void gfxResetTables(void);
