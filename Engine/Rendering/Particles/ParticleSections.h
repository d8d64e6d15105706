#pragma once
// Drawing the frame's particle batch in sections. Whenever the translucent
// pass reaches an object, the particles farther away than that object are
// drawn first; the end of the pass draws the rest.
//
//   renFlushParticleSection(fObjectDepth);   // before each translucent object
//   renFlushParticleSection(REN_FLUSH_ALL);  // at the end of the pass

#include "Engine/Base/Types.h"

// The depth limit that asks for every quad left (no key lies beyond it).
#define REN_FLUSH_ALL 3e38f

// Draws the quads from the first unflushed one on whose sort depth lies
// beyond the limit (all that remain for REN_FLUSH_ALL) and returns how many
// it drew. A batch that is off, empty, sorted with a key count that differs
// from its quad count, or whose arrays are shorter than it says draws
// nothing; an unsorted batch (it has no keys) draws only for REN_FLUSH_ALL.
INDEX renFlushParticleSection(FLOAT fDepthLimit);

class CParticleBatch;
// Draws quads iFirst .. iFirst + ct - 1 of a batch with its placement,
// modifiers and material, in the batch's mode; a range the arrays do not
// hold draws nothing.
void renDrawParticleQuads(CParticleBatch &pb, INDEX iFirst, INDEX ct);
