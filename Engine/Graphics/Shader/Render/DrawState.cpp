// The stream table, primitives, bone palette, instance records and object
// state of the draw state.

#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>

namespace {
// Everything the accessors below read and write. shaResetStreams clears only the stream table and
// the primitive and vertex counts; the instance count, bone palette, instance records and object
// state last until they are set again.
struct SDrawState {
  SShaderStream ds_assStreams[SHA_CHANNEL_COUNT];
  GfxPrimitive ds_gpPrimitive = GFX_TRIANGLES;
  INDEX ds_ctPrimitives = 0;
  INDEX ds_ctInstances = 0;
  // Derived from the position stream, never set directly.
  INDEX ds_ctVertices = 0;
  // Borrowed from the caller, who must keep the matrices alive until they have been uploaded.
  const Vector4f *ds_pvBones = nullptr;
  INDEX ds_ctBones = 0;
  // Only buffer, offset, size and address are filled in; usage and stride come with each
  // shaBindInstanceBuffer call.
  SShaderStream ds_ssInstances;
  Matrix34f ds_mPlacement = Matrix34f::Identity();
  Box3f ds_boxObject = Box3f(0, 0, 0, 0, 0, 0);
  // Laid out as three rows of four followed by three half sizes; starts as unit axes with an empty
  // box at the origin.
  FLOAT ds_afOrientedBox[15] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  Vector3f ds_vAbsCentre = Vector3f(0, 0, 0);
  BOOL ds_bReceiveShadows = FALSE;
  BOOL ds_bNoLight = FALSE;
  FLOAT ds_fDistance = 0.0f;
  FLOAT ds_fFade = 1.0f;
};
SDrawState _dsDrawState;

// Both ends are included, and SHA_CHANNEL_NONE (-1) fails the test.
BOOL ChannelInRange(INDEX iChannel) { return iChannel >= SHA_CHANNEL_MIN && iChannel <= SHA_CHANNEL_MAX; }

// The address of a memory stream's first element.
const void *MemoryAddress(const SShaderStream &ss) {
  // A null address stays null instead of becoming a bare offset.
  return ss.ss_pvMemory != nullptr ? (const UBYTE *)ss.ss_pvMemory + ss.ss_ulOffset : nullptr;
}

// Vertices one primitive of the type reads (strips and fans: one more each).
INDEX VerticesPerPrimitive(GfxPrimitive gp) {
  // Serves only the batch statistics, so strips and fans may be approximate: a strip of 10
  // triangles counts as 10, not 12.
  switch (gp) {
    case GFX_LINES: return 2;
    case GFX_TRIANGLES: return 3;
    case GFX_QUADS: return 4;
    default: return 1;
  }
}
}  // namespace

void shaResetStreams(void) {
  // Size 0 and the missing usage are enough to unset a channel, as readers test these before they
  // use the buffer or address left behind.
  for (SShaderStream &ss : _dsDrawState.ds_assStreams) {
    ss.ss_ctSize = 0;
    ss.ss_gutUsage = GFX_UNDEFINED;
    ss.ss_idMapName = IDENT();
  }
  _dsDrawState.ds_ctPrimitives = 0;
  _dsDrawState.ds_ctVertices = 0;
}

void shaSetStream(INDEX iChannel, INDEX iBuffer, GfxUsageType gut, ULONG ulOffset, INDEX ctSize, INDEX iStride,
                  const IDENT &idMapName) {
  // An out-of-range channel is ignored without a report.
  if (!ChannelInRange(iChannel)) return;
  SShaderStream &ss = _dsDrawState.ds_assStreams[iChannel];
  ss.ss_iBuffer = iBuffer;
  ss.ss_ulOffset = ulOffset;
  // Clears the address of an earlier memory stream on this channel. That is why
  // shaSetStreamFromMemory stores its own address after this call.
  ss.ss_pvMemory = nullptr;
  ss.ss_ctSize = ctSize;
  ss.ss_iStride = iStride;
  ss.ss_gutUsage = gut;
  ss.ss_idMapName = idMapName;
  // 1200 bytes at stride 12 give 100 vertices; a remainder is dropped, and a stride of 0 gives 0
  // rather than dividing by it.
  if (iChannel == SHA_POSITION) _dsDrawState.ds_ctVertices = iStride > 0 ? ctSize / iStride : 0;
}

void shaSetStreamFromMemory(INDEX iChannel, const void *pvData, GfxUsageType gut, INDEX ctSize, INDEX iStride,
                            const IDENT &idMapName) {
  // Null data get size 0, which leaves the channel unset.
  shaSetStream(iChannel, 0, gut, 0, pvData != nullptr ? ctSize : 0, iStride, idMapName);
  if (ChannelInRange(iChannel)) _dsDrawState.ds_assStreams[iChannel].ss_pvMemory = pvData;
}

const SShaderStream *shaGetStream(INDEX iChannel) {
  // Points into the shared table, so the entry changes with the next reset or set of that channel.
  return ChannelInRange(iChannel) ? &_dsDrawState.ds_assStreams[iChannel] : nullptr;
}

BOOL shaIsStreamSet(INDEX iChannel) {
  const SShaderStream *pss = shaGetStream(iChannel);
  // Both tests are needed: after an indexed draw the index channel keeps its size but has no
  // usage.
  return pss != nullptr && pss->ss_gutUsage != GFX_UNDEFINED && pss->ss_ctSize > 0;
}

INDEX shaGetVertexCount(void) { return _dsDrawState.ds_ctVertices; }
INDEX shaGetInstanceCount(void) { return _dsDrawState.ds_ctInstances; }
INDEX shaGetPrimitiveCount(void) { return _dsDrawState.ds_ctPrimitives; }
GfxPrimitive shaGetPrimitiveType(void) { return _dsDrawState.ds_gpPrimitive; }

void shaSetPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctInstances) {
  _dsDrawState.ds_gpPrimitive = gp;
  _dsDrawState.ds_ctPrimitives = ctPrimitives;
  _dsDrawState.ds_ctInstances = ctInstances;
}

INDEX shaFindMapChannel(const IDENT &idMapName) {
  // Planar projections are computed by the programs; no stream carries them.
  static const IDENT idXPlane("X-plane"), idYPlane("Y-plane"), idZPlane("Z-plane");
  // These names give -1 quietly, before the search and its warning.
  if (idMapName.IsEmpty() || idMapName == idXPlane || idMapName == idYPlane || idMapName == idZPlane) return -1;
  for (INDEX i = SHA_CHANNEL_MIN; i <= SHA_CHANNEL_MAX; i++) {
    const SShaderStream &ss = _dsDrawState.ds_assStreams[i];
    // If two channels carry the same name, the lowest one wins. A channel of size 0 is passed over
    // even when its name matches.
    if (ss.ss_idMapName == idMapName && ss.ss_ctSize > 0) return i;
  }
  // The warning needs the arguments being rendered to name their type; outside a surface draw the
  // search just fails.
  const CShaderArgs *psa = shaGetArgsBeingRendered();
  if (psa != nullptr) {
    const CDataType *pdt = ((const CObject *)psa)->mdGetDataType();
    conReportOnce(LL_WARNING, "Specified '%1' UV-map in '%2' doesn't exist!\n", idMapName.GetName(),
                  pdt != nullptr ? pdt->GetNameText() : "");
  }
  return -1;
}

BOOL shaBindStream(INDEX iInput, INDEX iChannel) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!shaIsStreamSet(iChannel)) {
    // Each bit stands for one input, so input 2 gives mask 4. The range check keeps the shift
    // within 32 bits.
    if (iInput >= 0 && iInput < 32) pgd->ResetStreams(1UL << iInput);
    return FALSE;
  }
  const SShaderStream &ss = _dsDrawState.ds_assStreams[iChannel];
  if (ss.ss_iBuffer == 0) {
    pgd->SetStreamFromMemory(iInput, MemoryAddress(ss), ss.ss_gutUsage, ss.ss_ctSize, ss.ss_iStride);
  } else {
    pgd->SetStream(iInput, ss.ss_iBuffer, ss.ss_gutUsage, (SLONG)ss.ss_ulOffset, ss.ss_ctSize, ss.ss_iStride);
  }
  // FALSE does not mean failure: a stream of floats is bound and also returns it. Use
  // shaIsStreamSet to learn whether a channel is there.
  return ss.ss_gutUsage == GFX_COLOR || ss.ss_gutUsage == GFX_UBYTE4N || ss.ss_gutUsage == GFX_UBYTE4;
}

void shaDrawPrimitives(void) {
  SDrawState &ds = _dsDrawState;
  // Returns before the index channel is touched, so a later draw with primitives still binds its
  // indices.
  if (ds.ds_ctPrimitives <= 0) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  SShaderStream &ssIndex = ds.ds_assStreams[SHA_INDEX];
  // The size decides whether the draw is indexed and the usage whether the indices still need
  // binding. After the first pass the size remains and the usage is gone, so later passes draw
  // indexed with the device's bound indices. Binding other indices in between would therefore
  // break them.
  if (ssIndex.ss_ctSize > 0) {
    if (ssIndex.ss_gutUsage != GFX_UNDEFINED) {
      const INDEX iIndexSize = ssIndex.ss_gutUsage == GFX_UWORD ? 2 : 4;
      const INDEX ctIndices = ssIndex.ss_ctSize / iIndexSize;
      if (ssIndex.ss_iBuffer != 0) {
        // The device takes the start in indices, not bytes: offset 600 with GFX_UWORD becomes
        // first index 300. The offset should be a multiple of the index size, as the division
        // drops any remainder.
        pgd->SetIndices(ssIndex.ss_iBuffer, (INDEX)(ssIndex.ss_ulOffset / (ULONG)iIndexSize), ctIndices);
      } else {
        pgd->SetIndicesFromMemory(MemoryAddress(ssIndex), ctIndices, iIndexSize == 2 ? GFX_UWORD : GFX_ULONG);
      }
    }
    pgd->DrawIndexedPrimitives(ds.ds_gpPrimitive, ds.ds_ctPrimitives, ds.ds_ctVertices, 0);
    // Later passes over this geometry reuse the bound indices.
    ssIndex.ss_gutUsage = GFX_UNDEFINED;
  } else {
    pgd->DrawPrimitives(ds.ds_gpPrimitive, ds.ds_ctPrimitives, 0);
  }
  // Multiplied in the wider type because the product can pass the INDEX limit: 1,000,000,000
  // triangles make 3,000,000,000 vertices, which are then capped at 0x7FFFFFFF.
  const SQUAD sqElements = (SQUAD)ds.ds_ctPrimitives * VerticesPerPrimitive(ds.ds_gpPrimitive);
  gfxCountBatchSize((INDEX)std::min<SQUAD>(sqElements, 0x7FFFFFFF));
}

// Stores the pointer without copying. A null pointer or a count of 0 turns skinning off for the
// draws that follow.
void shaSetBonePalette(const Vector4f *pvMatrices, INDEX ctBones, INDEX) {
  _dsDrawState.ds_pvBones = pvMatrices;
  _dsDrawState.ds_ctBones = ctBones;
}

BOOL shaHasBonePalette(void) { return _dsDrawState.ds_pvBones != nullptr && _dsDrawState.ds_ctBones > 0; }
INDEX shaGetBoneCount(void) { return _dsDrawState.ds_ctBones; }

void shaUploadBonePalette(INDEX iFirstRegister) {
  if (!shaHasBonePalette()) return;
  // Each bone fills three registers, so 20 bones from register 40 on occupy 40 to 99. The rows are
  // read as one contiguous run of FLOATs.
  gfx_pGfxDevice->SetVertexProgramConstantsF(iFirstRegister, _dsDrawState.ds_ctBones * 3,
                                             &_dsDrawState.ds_pvBones->x);
}

void shaSetInstanceBuffer(INDEX iBuffer, ULONG ulOffset, INDEX ctSize, const void *pvMemory) {
  SShaderStream &ss = _dsDrawState.ds_ssInstances;
  ss.ss_iBuffer = iBuffer;
  ss.ss_ulOffset = ulOffset;
  ss.ss_ctSize = ctSize;
  // The address is kept only for buffer 0, so a device buffer never carries a stale one.
  ss.ss_pvMemory = iBuffer == 0 ? pvMemory : nullptr;
}

INDEX shaGetInstanceDataSize(void) { return _dsDrawState.ds_ssInstances.ss_ctSize; }

void shaBindInstanceBuffer(INDEX iInput, GfxUsageType gut, INDEX iByteOffset, INDEX iStride) {
  const SShaderStream &ss = _dsDrawState.ds_ssInstances;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Also covers the case of no records: with size 0 every offset fails and the input is disabled.
  if (iByteOffset < 0 || iByteOffset >= ss.ss_ctSize) {
    if (iInput >= 0 && iInput < 32) pgd->ResetStreams(1UL << iInput);
    return;
  }
  // Only the bytes after the offset remain: 4800 bytes of records bound from offset 48 leave 4752.
  const INDEX ctSize = ss.ss_ctSize - iByteOffset;
  if (ss.ss_iBuffer == 0) {
    // MemoryAddress has already added the records' own offset, so both offsets count, as in the
    // device buffer branch.
    const UBYTE *pub = (const UBYTE *)MemoryAddress(ss);
    pgd->SetStreamFromMemory(iInput, pub != nullptr ? pub + iByteOffset : nullptr, gut, ctSize, iStride);
  } else {
    pgd->SetStream(iInput, ss.ss_iBuffer, gut, (SLONG)(ss.ss_ulOffset + (ULONG)iByteOffset), ctSize, iStride);
  }
}

void shaSetObjectPlacement(const Matrix34f &mPlacement, const Box3f &boxObject, BOOL bReceiveShadows,
                           BOOL bNoLight) {
  SDrawState &ds = _dsDrawState;
  ds.ds_mPlacement = mPlacement;
  ds.ds_boxObject = boxObject;
  const Vector3f vCentre = boxObject.Center();
  const Vector3f vHalf = boxObject.Size() * 0.5f;
  // The centre goes through the whole placement, while the half sizes stay in object units; any
  // scale remains in the 3x3 part. A box from 0 to 2 on x, moved by 10, gives centre 11 and half
  // size 1.
  ds.ds_vAbsCentre = mPlacement.TransformPoint(vCentre);
  // Reads the matrix as 12 consecutive FLOATs, row by row, so it depends on the member order of
  // Matrix34f.
  const FLOAT *pfRows = &mPlacement.m00;
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    // Skips the fourth column, which holds the placement's translation; the box centre is stored
    // there instead.
    for (INDEX iCol = 0; iCol < 3; iCol++) ds.ds_afOrientedBox[iRow * 4 + iCol] = pfRows[iRow * 4 + iCol];
  }
  ds.ds_afOrientedBox[3] = ds.ds_vAbsCentre.x;
  ds.ds_afOrientedBox[7] = ds.ds_vAbsCentre.y;
  ds.ds_afOrientedBox[11] = ds.ds_vAbsCentre.z;
  ds.ds_afOrientedBox[12] = vHalf.x;
  ds.ds_afOrientedBox[13] = vHalf.y;
  ds.ds_afOrientedBox[14] = vHalf.z;
  ds.ds_bReceiveShadows = bReceiveShadows;
  ds.ds_bNoLight = bNoLight;
}

const Matrix34f &shaGetObjectPlacement(void) { return _dsDrawState.ds_mPlacement; }
const Box3f &shaGetObjectBox(void) { return _dsDrawState.ds_boxObject; }

// The caller's array must have room for 15 FLOATs; the parameter is only a pointer and its size is
// not checked.
void shaGetObjectOrientedBox(FLOAT afBox[15]) { std::copy_n(_dsDrawState.ds_afOrientedBox, 15, afBox); }

OBox3f shaGetObjectOBox(void) {
  const FLOAT *pf = _dsDrawState.ds_afOrientedBox;
  // The first 12 values are the placement rows with the centre as translation, the last three the
  // half sizes.
  return OBox3f(Matrix34f(pf[0], pf[1], pf[2], pf[3], pf[4], pf[5], pf[6], pf[7], pf[8], pf[9], pf[10], pf[11]),
                Vector3f(pf[12], pf[13], pf[14]));
}

const Vector3f &shaGetObjectAbsoluteCentre(void) { return _dsDrawState.ds_vAbsCentre; }
BOOL shaGetReceiveShadows(void) { return _dsDrawState.ds_bReceiveShadows; }
BOOL shaGetNoLightFlag(void) { return _dsDrawState.ds_bNoLight; }
void shaSetObjectDistance(FLOAT fDistance) { _dsDrawState.ds_fDistance = fDistance; }
FLOAT shaGetObjectDistance(void) { return _dsDrawState.ds_fDistance; }
void shaSetFadeFactor(FLOAT fFade) { _dsDrawState.ds_fFade = std::clamp(fFade, 0.0f, 1.0f); }
FLOAT shaGetFadeFactor(void) { return _dsDrawState.ds_fFade; }
// Kept in the global ren_bDepthPrepassDone and not in the draw state, so describing new geometry
// does not affect it.
BOOL shaGetDepthPrepassFlag(void) { return ren_bDepthPrepassDone; }
void shaSetDepthPrepassFlag(BOOL bDone) { ren_bDepthPrepassDone = bDone; }
