#pragma once
// Drawing particles: the particle vertex arrays, the set-up state of the
// particle effect being drawn and the scene's particle batch.
//
// A particle effect (or another renderable that writes particle quads) sets
// itself up with its material and modifiers, offers itself to the scene's
// batch when it is batched, writes its quads and draws them:
//
//   prtSetupParticleEffect(pspMaterial, psmlModifiers);
//   if (bBatched) prtTryBatchParticles(pdt, pvEffect);
//   pet.BuildFrameTable();
//   prtAddParticleQuad(vPos, fSize, fAngle, iFrame, col, colIllumRGBE);
//   prtRenderParticles();
//
// Two sets of five parallel arrays hold the quads, four vertices each: the
// immediate set, drawn and emptied by prtRenderParticles after each
// particle effect, and the batch set, which collects the particles of every
// batched particle effect of a scene and is sorted, uploaded and drawn by
// the scene's particle flushing command. The five current output pointers
// say which set the writers append to.
//
// Everything here is process-wide and used on the main thread only, between
// one particle effect's set-up and its prtRenderParticles.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include <bit>

class CDataType;
class CParticleBatch;
class CShaderPreset;
class CShaderModifierList;
class CTexture;
struct SParticlePivot;

// prt_bAllowBatching: batched particle effects may join the scene's batch.
extern BOOL prt_bAllowBatching;
// prt_iBatchSortingMethod: 0 the batch keeps its order; 1 sorted far to near
// and drawn through indices over one uploaded buffer; 2 sorted far to near
// by rearranging the batch in memory. Clamped to 0..2 by each flush.
extern INDEX prt_iBatchSortingMethod;
// prt_fParticleBias: scales the particle kinds' emission; clamped to
// 0.1..10 by every effect render.
extern FLOAT prt_fParticleBias;

// The five current output pointers.
struct SParticleOutput {
  CStaticStackArray<Vector3f> *po_pavPositions = nullptr;
  CStaticStackArray<Vector2f> *po_pavTexCoords = nullptr;
  CStaticStackArray<COLOR> *po_pacolColors = nullptr;
  CStaticStackArray<COLOR> *po_pacolIllumination = nullptr;
  CStaticStackArray<SParticlePivot> *po_pappOffsets = nullptr;
};

// The set-up state of the particle effect being drawn.
struct SParticleSetup {
  CShaderPreset *ps_pspMaterial = nullptr;          // the current particle shader
  CShaderModifierList *ps_psmlModifiers = nullptr;  // the current modifier list
  CTexture *ps_ptxBatchTexture = nullptr;           // the texture the batch would bind
  INDEX ps_iBatchTexture = 0;                       // its device texture; 0 none
  IDENT ps_idTextureArgument;                       // the argument it binds to
  Vector4f ps_vUVTransform = Vector4f(1, 1, 0, 0);  // scale u, scale v, offset u, offset v
  BOOL ps_bBatching = FALSE;                        // the particles go to the batch
  SParticleOutput ps_poOutput;
};
const SParticleSetup &prtGetSetup(void);
// The five current output pointers, which the quad writers append to.
SParticleOutput &prtGetOutput(void);

// The immediate particle arrays (the batch set is renGetParticleBatch()).
CParticleBatch &prtGetImmediateArrays(void);

// The particle set-up before a particle effect draws: one whole-texture
// frame appended to the frame-rectangle table and made current, the
// texture-coordinate transform reset, the material and modifiers taken, no
// batch texture nor argument name; when the modifiers are exactly one
// constant modifier holding a static texture, that texture is prepared and
// its atlas rectangle, argument name and device texture taken (only such
// particle effects can be batched). Batching off, output to the immediate
// arrays.
void prtSetupParticleEffect(CShaderPreset *pspMaterial, CShaderModifierList *psmlModifiers);

// Offers the particle effect set up last to the scene's batch (pdt its
// data type, pvEffect the object, for the messages). With batching allowed
// and the same shader, texture and argument name as the batch has (or an
// empty batch), the particles go to the batch arrays; otherwise an error is
// reported once and they draw immediately.
void prtTryBatchParticles(CDataType *pdt, const void *pvEffect);

// One camera-facing square of side fSize at a position, rolled by an angle
// in radians, showing a frame of the current frame table, with a colour and
// an RGBE illumination.
void prtAddParticleQuad(const Vector3f &vPos, FLOAT fSize, FLOAT fAngle, INDEX iFrame, COLOR col, COLOR colIllumRGBE);
// One particle given by its four corners (in drawing order around it).
void prtAddParticleCorners(const Vector3f avCorners[4], INDEX iFrame, COLOR col, COLOR colIllumRGBE);
// One line particle: a quad of the width along the segment, turned to face
// the camera.
void prtAddParticleLine(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fWidth, INDEX iFrame, COLOR col,
                        COLOR colIllumRGBE);

// Draws the immediate arrays with the current shader and modifiers and
// empties them; empties the frame-rectangle table. Draws nothing while the
// particles went to the batch.
void prtRenderParticles(void);

// The centre offsets of n vertices (four half floats each) as three floats
// each, appended to the program-wide float copy (emptied with the immediate
// arrays and when flushing finishes); returns the first one appended.
const Vector3f *prtExpandCentreOffsets(INDEX ctVertices, const SParticlePivot *ppp);

// A float as the centre offsets store it: the nearest half (ties to even),
// with magnitudes past the largest half (infinities and NaNs too) held to
// it, 65504, with their sign.
inline UWORD prtFloatToHalf(FLOAT f) {
  const ULONG ul = std::bit_cast<ULONG>(f);
  const UWORD uwSign = (UWORD)((ul >> 16) & 0x8000);
  const ULONG ulAbs = ul & 0x7FFFFFFF;
  // 65520 and above round past the largest half.
  if (ulAbs >= 0x477FF000) return uwSign | 0x7BFF;
  if (ulAbs >= 0x38800000) {
    // Normal: rebase the exponent, round away the 13 low fraction bits; a
    // carry into the exponent is the right result.
    const ULONG ulRebased = ulAbs - (112UL << 23);
    return (UWORD)(uwSign | ((ulRebased + 0xFFF + ((ulRebased >> 13) & 1)) >> 13));
  }
  // Half the smallest half subnormal and below round to zero.
  if (ulAbs <= 0x33000000) return uwSign;
  // Subnormal: the fraction with its leading one, shifted down to units of
  // the smallest subnormal and rounded; 2^-14 itself may come out of it.
  const ULONG ulMantissa = (ulAbs & 0x7FFFFF) | 0x800000;
  const INDEX iShift = 126 - (INDEX)(ulAbs >> 23);
  const ULONG ulHalfway = 1UL << (iShift - 1);
  const ULONG ulRest = ulMantissa & ((ulHalfway << 1) - 1);
  ULONG ulHalf = ulMantissa >> iShift;
  if (ulRest > ulHalfway || (ulRest == ulHalfway && (ulHalf & 1))) ulHalf++;
  return (UWORD)(uwSign | ulHalf);
}

// ---- the scene's batch, drawn by the particle flushing command
// Readies the batch for the sections as prt_iBatchSortingMethod says: 0
// leaves it as it is; 1 and 2 give every quad a key with its distance from
// the camera and sort the keys far to near; 1 then writes the quads'
// indices in that order (32-bit past REN_PARTICLE_MAX_SHORT_INDEXED_QUADS
// quads) and uploads the five arrays into one leased buffer, 2 rearranges
// the arrays into that order. Where method 1 cannot have its
// buffer (none leased or locked, or a device without half-float vertices)
// the batch is rearranged as under 2.
void prtPrepareBatch(void);
// Clamps the sorting method to 0..2 (stored back), readies the batch for the
// sections (prepared, its shader and texture bound); FALSE when it is empty.
BOOL prtStartFlushing(void);
// Draws the next particles farther than the depth (every one left for
// REN_FLUSH_ALL, the only depth that draws an unsorted batch); returns how
// many.
INDEX prtFlushSection(FLOAT fDepth);
// Draws what is left, then empties the batch and clears its shader,
// texture and argument name so that the next scene starts a new batch.
void prtFinishFlushing(void);
// Empties the batch (every count to zero, no shader, texture or name).
void prtEmptyBatch(void);
// The buffer lease of the batch upload: the device's lease when a device
// of the class the particle buffers are made for is current, else -1 (the
// code guard reports each of the two causes once).
INDEX prtLeaseBatchBuffer(SLONG slSize, BOOL bIndices);
