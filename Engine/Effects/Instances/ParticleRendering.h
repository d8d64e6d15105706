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
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"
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

// The corner offsets of n vertices (four half floats each) as three floats
// each, appended to the float copy; returns its first element.
const Vector3f *prtConvertCornerOffsets(INDEX ctVertices, const SParticlePivot *ppp);

// Floats to halves as the corner offsets store them: truncated, with
// magnitudes past the largest half stored as it.
inline UWORD prtFloatToHalf(FLOAT f) {
  const ULONG ul = std::bit_cast<ULONG>(f);
  const UWORD uwSign = (UWORD)((ul >> 16) & 0x8000);
  const SLONG slExponent = (SLONG)((ul >> 23) & 0xFF);
  const ULONG ulFraction = ul & 0x7FFFFF;
  if (slExponent == 0 && ulFraction == 0) return uwSign;
  const SLONG slHalfExponent = slExponent - 112;
  if (slHalfExponent >= 31) return uwSign | 0x7BFF;
  if (slHalfExponent >= 1) return (UWORD)(uwSign | slHalfExponent << 10 | ulFraction >> 13);
  // A half subnormal; magnitudes below the smallest one keep only the sign.
  const SLONG slShift = 113 - slExponent;
  if (slShift > 24) return uwSign;
  return (UWORD)(uwSign | (((ulFraction + 0x800000) >> slShift) >> 13));
}

// ---- the scene's batch, drawn by the particle flushing command
// Sorts and uploads the batch for drawing as prt_iBatchSortingMethod says.
void prtSortAndUploadBatch(void);
// Clamps the sorting method, readies the batch for the sections (sorted,
// uploaded, its shader and texture bound); FALSE when it is empty.
BOOL prtStartFlushing(void);
// Draws the next particles deeper than the depth; returns how many.
INDEX prtFlushBehind(FLOAT fDepth);
// Draws what is left, then empties the batch and clears its shader,
// texture and argument name so that the next scene starts a new batch.
void prtFinishFlushing(void);
// Empties the batch (every count to zero, no shader, texture or name).
void prtEmptyBatch(void);
// The buffer lease of the batch upload: the device's lease when a device
// of the class the particle buffers are made for is current, else -1 (the
// code guard reports each of the two causes once).
INDEX prtLeaseBatchBuffer(SLONG slSize, BOOL bIndices);
