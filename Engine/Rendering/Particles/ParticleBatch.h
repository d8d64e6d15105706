#pragma once
// Particle vertex arrays: five parallel arrays, four vertices per quad. The
// scene's particle batch is one such set: every batched particle of the
// scene with one shader and one texture, sorted from far to near. Batched
// particle effects fill it (Engine/Effects/Instances/ParticleRendering.h)
// before the translucent pass; the view's flushing command sorts it, draws
// it piece by piece among the translucent objects (renFlushParticleSection,
// ParticleSections.h) and empties it. The immediate set of one particle
// effect uses the same arrays.
//
// Vertex data lie in a leased device buffer (mode 1) or in memory arrays
// (any other mode); a mode above 0 means the keys are sorted.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CShaderModifierList;
class CShaderPreset;
class CTexture;

// One quad's place in the draw order.
struct SParticleSortKey {
  INDEX psk_iQuad = 0;        // the quad the key stands for, where it was appended
  FLOAT psk_fDepth = 0.0f;    // its view depth; the batch is drawn from the largest
};

// Four half floats: the offset from the corner to its quad's centre and a
// value the shaders do not read.
struct SParticlePivot {
  UWORD pp_auwHalf[4] = {0, 0, 0, 0};
};

// The layout of the vertex data in buffer mode, in bytes per vertex from the
// buffer's start times the vertex count.
#define REN_PARTICLE_TEXCOORD_OFFSET 12
#define REN_PARTICLE_COLOR_OFFSET 20
#define REN_PARTICLE_ILLUM_OFFSET 24
#define REN_PARTICLE_PIVOT_OFFSET 28
#define REN_PARTICLE_VERTEX_BYTES 36
// Quads that sixteen-bit indices reach; larger batches in buffer mode are
// indexed with 32 bits.
#define REN_PARTICLE_MAX_SHORT_INDEXED_QUADS 16384

class CParticleBatch {
public:
  BOOL pb_bOn = FALSE;
  INDEX pb_ctVertices = 0;                       // 4 per quad
  CStaticStackArray<SParticleSortKey> pb_apskKeys;
  INDEX pb_iMode = 0;                            // above 0: sorted; 1: in a device buffer
  // Buffer mode: the buffer and the quads' indices, 6 per quad, in 16 bits
  // up to REN_PARTICLE_MAX_SHORT_INDEXED_QUADS quads and in 32 above.
  INDEX pb_iBuffer = 0;
  CStaticStackArray<UWORD> pb_auwIndices;
  CStaticStackArray<ULONG> pb_aulIndices;
  // Memory mode: one entry per vertex.
  CStaticStackArray<Vector3f> pb_avPositions;
  CStaticStackArray<Vector2f> pb_avTexCoords;
  CStaticStackArray<COLOR> pb_acolColors;
  CStaticStackArray<COLOR> pb_acolIllumination;
  CStaticStackArray<SParticlePivot> pb_appPivots;
  // What the whole batch is drawn with.
  Matrix34f pb_mPlacement = Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
  CShaderModifierList *pb_psmlModifiers = nullptr;  // not owned
  Ptr<CShaderPreset> pb_pspMaterial;
  // The texture the batch's modifiers bind while it is flushed, its device
  // texture and the shader argument it is bound to (those of the first
  // batched particle effect of the scene).
  Ptr<CTexture> pb_ptxTexture;
  INDEX pb_iGfxTexture = 0;
  IDENT pb_idTextureArgument;
  // The first quad not drawn yet this frame.
  INDEX pb_iFirstUnflushed = 0;
  // Pivots widened to three floats for devices without half-float vertices
  // (of the immediate set only: it is the one program-wide copy).
  CStaticStackArray<Vector3f> pb_avPivotScratch;

  // The arrays grow by large steps: a frame's particles number thousands.
  CParticleBatch();
  // The quad count: whole quads of the vertices.
  INDEX GetQuadCount(void) const { return pb_ctVertices / 4; }
  // Whether buffer mode indexes this batch with 32 bits.
  BOOL HasWideIndices(void) const { return GetQuadCount() > REN_PARTICLE_MAX_SHORT_INDEXED_QUADS; }
  // Empties the batch for the next frame (the scratch keeps its memory).
  void Clear(void);
};

// The batch of the calling thread's rendering environment, so that views
// rendered by different threads never share one; a thread without a
// rendering environment (tools, tests) shares one batch with the others
// that have none.
CParticleBatch &renGetParticleBatch(void);
