#pragma once
// Writing particle quads straight into the five current output arrays:
// room for a number of quads is made once, each quad's four vertices are
// stored in place with no per-vertex growth checks, and the counts grow by
// what was written at the end. The quad writers of ParticleRendering.h use
// it one quad at a time; an effect that writes thousands of quads a frame
// makes room for many at once.
//
//   SParticleQuadSink pqs;
//   if (prtBeginQuads(ctQuads, pqs)) {
//     prtGetFrameTexCoords(iFrame, avUV);
//     prtWriteQuad(pqs, avCorners, vCentre, avUV, col, colIllumRGBE);  // at most ctQuads times
//     prtEndQuads(pqs);
//   }
//
// Nothing else may append to the output arrays between begin and end.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <new>

struct SParticleQuadSink {
  SParticleOutput pqs_po;                        // the arrays written to
  Vector3f *pqs_pvPositions = nullptr;           // each at its array's first free element
  Vector2f *pqs_pvTexCoords = nullptr;
  COLOR *pqs_pcolColors = nullptr;
  COLOR *pqs_pcolIllumination = nullptr;
  SParticlePivot *pqs_ppPivots = nullptr;
  INDEX pqs_ctRoom = 0;                          // vertices that may be written
  INDEX pqs_ctWritten = 0;                       // vertices written
};

// Makes room for ctQuads quads in the current output arrays; FALSE (and no
// room) when there is no output or the count is not positive.
BOOL prtBeginQuads(INDEX ctQuads, SParticleQuadSink &pqs);
// Adds what was written to the arrays' counts.
void prtEndQuads(SParticleQuadSink &pqs);

// The texture coordinates of a frame's corners in the order top-left,
// bottom-left, bottom-right, top-right: its rectangle in the current frame
// table (frames past its end wrap; without a table the whole texture)
// through the texture-coordinate transform.
void prtGetFrameTexCoords(INDEX iFrame, Vector2f avUV[4]);

// One quad of four corners around a centre; the pivots are the offsets from
// each corner to the centre, in halves.
inline void prtWriteQuad(SParticleQuadSink &pqs, const Vector3f avCorners[4], const Vector3f &vCentre,
                         const Vector2f avUV[4], COLOR col, COLOR colIllumRGBE) {
  const INDEX iFirst = pqs.pqs_ctWritten;
  for (INDEX i = 0; i < 4; i++) {
    new (&pqs.pqs_pvPositions[iFirst + i]) Vector3f(avCorners[i]);
    new (&pqs.pqs_pvTexCoords[iFirst + i]) Vector2f(avUV[i]);
    new (&pqs.pqs_pcolColors[iFirst + i]) COLOR(col);
    new (&pqs.pqs_pcolIllumination[iFirst + i]) COLOR(colIllumRGBE);
    SParticlePivot *ppp = new (&pqs.pqs_ppPivots[iFirst + i]) SParticlePivot;
    const Vector3f vOffset = vCentre - avCorners[i];
    ppp->pp_auwHalf[0] = prtFloatToHalf(vOffset.x);
    ppp->pp_auwHalf[1] = prtFloatToHalf(vOffset.y);
    ppp->pp_auwHalf[2] = prtFloatToHalf(vOffset.z);
    ppp->pp_auwHalf[3] = 0x3C00;  // 1.0
  }
  pqs.pqs_ctWritten = iFirst + 4;
}
