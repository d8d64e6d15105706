#pragma once
// The draw state: what a renderable tells the shaders about the geometry it
// is about to draw. The renderable resets the streams, describes its vertex
// and index streams, its primitives and its placement, and asks for the
// surface to be drawn; the shader's Render reads this state, binds what it
// needs and draws once per pass.
//
//   shaResetStreams();
//   shaSetPrimitives(GFX_TRIANGLES, ctTriangles, 0);
//   shaSetStream(SHA_POSITION, iVertices, GFX_FLOAT3, 0, ctVertices * 12, 12, IDENT());
//   shaSetStream(SHA_INDEX, iIndices, GFX_UWORD, 0, ctTriangles * 6, 2, IDENT());
//   shaSetObjectPlacement(mPlacement, boxObject, TRUE, FALSE);
//   shaRenderSurfaces(psl, FALSE);
//
// The state is one set of globals of the main thread and is never saved or
// restored: nested drawing describes its own geometry.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Graphics/GfxEnums.h"

// The channels of the stream table (reflected as "ShaChannel").
enum ShaChannel : INDEX {
  SHA_CHANNEL_NONE = -1,
  SHA_POSITION = 0,
  SHA_NORMAL = 1,
  SHA_TANGENT = 2,
  SHA_WEIGHTS = 3,
  SHA_INDICES = 4,
  SHA_TEXCOORD = 5,
  SHA_TEXCOORD0 = 5, SHA_TEXCOORD1, SHA_TEXCOORD2, SHA_TEXCOORD3,
  SHA_TEXCOORD4, SHA_TEXCOORD5, SHA_TEXCOORD6, SHA_TEXCOORD7,
  SHA_COLOR = 13,
  SHA_COLOR0 = 13, SHA_COLOR1, SHA_COLOR2, SHA_COLOR3, SHA_COLOR4, SHA_COLOR5, SHA_COLOR6, SHA_COLOR7,
  SHA_INDEX = 21,
  SHA_POSPIVOT = 22,
  SHA_CHANNEL_MIN = 0,
  SHA_CHANNEL_MAX = 22,
};
#define SHA_CHANNEL_COUNT 23

// One channel of the stream table. With buffer 0 the data lie in memory:
// ss_pvMemory holds the address (a 32-bit offset cannot) and ss_ulOffset is
// added to it.
struct SShaderStream {
  INDEX ss_iBuffer = 0;
  ULONG ss_ulOffset = 0;
  const void *ss_pvMemory = nullptr;
  INDEX ss_ctSize = 0;          // bytes; 0: the channel is not set
  INDEX ss_iStride = 0;
  GfxUsageType ss_gutUsage = GFX_UNDEFINED;
  IDENT ss_idMapName;           // UV-map or colour-map name
};

// ---- Streams and primitives ----

// Every channel unset (size 0, no usage, no map name; buffer, offset and
// address keep their values); no primitives and no vertices.
void shaResetStreams(void);
// Stores a channel of a device buffer (buffer 0: the offset is all there is,
// see shaSetStreamFromMemory). Channel 0 also gives the vertex count.
void shaSetStream(INDEX iChannel, INDEX iBuffer, GfxUsageType gut, ULONG ulOffset, INDEX ctSize, INDEX iStride,
                  const IDENT &idMapName);
// Stores a channel whose data lie in memory (buffer 0); the data must live
// until the geometry is drawn.
void shaSetStreamFromMemory(INDEX iChannel, const void *pvData, GfxUsageType gut, INDEX ctSize, INDEX iStride,
                            const IDENT &idMapName);
// The channel's entry (read only); null for a channel out of range.
const SShaderStream *shaGetStream(INDEX iChannel);
// Set: a usage type and a size above 0.
BOOL shaIsStreamSet(INDEX iChannel);
INDEX shaGetVertexCount(void);
INDEX shaGetInstanceCount(void);
INDEX shaGetPrimitiveCount(void);
GfxPrimitive shaGetPrimitiveType(void);
void shaSetPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctInstances);
// The channel that carries the UV or colour map of that name; -1 for the
// empty name and the planar maps "X-plane", "Y-plane" and "Z-plane". A name
// that no set channel carries is reported (once while among the recent
// reports) when a surface is being drawn, and gives -1.
INDEX shaFindMapChannel(const IDENT &idMapName);
// Binds the channel to a vertex input of the device; TRUE when its data are
// byte-packed (colour, UBYTE4N, UBYTE4). An unset channel (or -1) disables
// that input and gives FALSE.
BOOL shaBindStream(INDEX iInput, INDEX iChannel);
// Draws the current primitives once (once per pass). Indexed geometry binds
// its indices on the first pass only.
void shaDrawPrimitives(void);

// ---- Skinning and instancing ----

// Bone matrices: three 16-byte rows each. The third value of the mesh
// renderer is not used.
void shaSetBonePalette(const Vector4f *pvMatrices, INDEX ctBones, INDEX iUnused = 0);
BOOL shaHasBonePalette(void);
INDEX shaGetBoneCount(void);
// Uploads the palette as vertex constants from the register on.
void shaUploadBonePalette(INDEX iFirstRegister);
// The per-instance records the instanced renderers built: in a device
// buffer (its handle and offset) or, with buffer 0, in memory.
void shaSetInstanceBuffer(INDEX iBuffer, ULONG ulOffset, INDEX ctSize, const void *pvMemory);
// Bytes of the instance records set (0: none).
INDEX shaGetInstanceDataSize(void);
// Binds the instance records from the byte offset on as a vertex input.
void shaBindInstanceBuffer(INDEX iInput, GfxUsageType gut, INDEX iByteOffset, INDEX iStride);

// ---- Object state ----

// The placement (object to absolute space) and the object's box; computes
// the oriented box and the absolute centre. Renderables pass TRUE for
// receives-shadows and their no-light flag.
void shaSetObjectPlacement(const Matrix34f &mPlacement, const Box3f &boxObject, BOOL bReceiveShadows,
                           BOOL bNoLight);
const Matrix34f &shaGetObjectPlacement(void);
const Box3f &shaGetObjectBox(void);
// Three placement rows whose fourth column is the box centre in absolute
// space, then the three half sizes: 15 FLOATs.
void shaGetObjectOrientedBox(FLOAT afBox[15]);
// The same as an oriented box.
OBox3f shaGetObjectOBox(void);
const Vector3f &shaGetObjectAbsoluteCentre(void);
BOOL shaGetReceiveShadows(void);
BOOL shaGetNoLightFlag(void);
void shaSetObjectDistance(FLOAT fDistance);
FLOAT shaGetObjectDistance(void);
// Stored clamped to 0..1.
void shaSetFadeFactor(FLOAT fFade);
FLOAT shaGetFadeFactor(void);
// Whether the scene's depth pre-pass has laid down depth this frame; a
// shader that draws without it clears it around its drawing and restores it.
BOOL shaGetDepthPrepassFlag(void);
void shaSetDepthPrepassFlag(BOOL bDone);
