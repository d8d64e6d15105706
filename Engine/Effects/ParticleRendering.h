#pragma once
// Drawing particles as camera-facing quads. An effect begins a batch with
// its material, appends quads and beams, and renders the batch: at once, or,
// while frame batching is on (prtSetBatching), into the frame's particle
// batch, which the view's flushing command sorts, uploads and draws in
// depth sections among the translucent objects.
//
//   prtBeginParticles(pspMaterial);
//   prtSetFrameTable(pet);                         // optional
//   prtAddParticleQuad(vPos, 0.5f, 0.0f, 0, 0xFFFFFFFF, 0);
//   prtRenderParticles(boxAbs);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"

class CShaderPreset;
class CShaderModifierList;
class CParticleEffectTexture;

// prt_bAllowBatching: batched effects go to the frame's batch at all.
extern BOOL prt_bAllowBatching;
// prt_iBatchSortingMethod: 0 no sorting, 1 and 2 far to near (clamped 0..2).
extern INDEX prt_iBatchSortingMethod;

// Begins a batch: material, optional modifiers; one full frame.
void prtBeginParticles(CShaderPreset *pspMaterial, CShaderModifierList *psmlModifiers = nullptr);
// Builds the frame table of an animated texture (its columns x rows) and
// takes the texture the frame's batch binds.
void prtSetFrameTable(CParticleEffectTexture &pet);
// A camera-facing square of half size fSize at a position, rolled by an
// angle in radians, showing a frame of the table.
void prtAddParticleQuad(const Vector3f &vPos, FLOAT fSize, FLOAT fAngle, INDEX iFrame, COLOR col, ULONG ulFlags);
// A camera-facing beam of four vertices from one point to another.
void prtAddBeamQuad(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fWidth, INDEX iFrame, COLOR col,
                    ULONG ulFlags);
// Draws the batch (streams "Texture" and "Colors"), or appends it to the
// frame's batch while frame batching is on; grows the box by the quads.
void prtRenderParticles(Box3f &boxAbs);
// The quads begun and not rendered yet.
INDEX prtGetPendingQuads(void);

// While on, prtRenderParticles appends to the frame's batch.
void prtSetBatching(BOOL bOn);
BOOL prtIsBatching(void);

// ---- the frame's batch (Engine/Rendering/Particles/ParticleBatch.h)
// Clamps the sorting method, sorts the batch as it says, binds its texture
// and resets the flushed position; FALSE when the batch is empty.
BOOL prtStartFlushing(void);
// Draws the next particles deeper than the depth; returns how many.
INDEX prtFlushBehind(FLOAT fDepth);
// Draws what is left, releases the bound texture and empties the batch.
void prtFinishFlushing(void);
// Empties the batch (every count to zero).
void prtEmptyBatch(void);
