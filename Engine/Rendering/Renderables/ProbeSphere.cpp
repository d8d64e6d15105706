/*
 * Builds a unit sphere as a plain triangle list by repeatedly splitting the faces of an
 * octahedron, and uploads it as a vertex buffer. The upload builds the list in memory, hands it to
 * the device and frees it.
 */
#include "Engine/Rendering/Renderables/ProbeSphere.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// These must stay above the table: objects of one source file are initialised in order of
// definition, and the table copies them.
const Vector3f _vPX(1, 0, 0), _vNX(-1, 0, 0), _vPY(0, 1, 0), _vNY(0, -1, 0), _vPZ(0, 0, 1), _vNZ(0, 0, -1);
// Every face lists its corners counter-clockwise seen from outside, and the split below keeps that
// winding.
const SProbeSphereTriangle _apstOctahedron[8] = {
  {{_vPY, _vPZ, _vPX}}, {{_vNX, _vPZ, _vPY}}, {{_vNY, _vPZ, _vNX}}, {{_vPX, _vPZ, _vNY}},
  {{_vNZ, _vPY, _vPX}}, {{_vNZ, _vNX, _vPY}}, {{_vNZ, _vNY, _vNX}}, {{_vNZ, _vPX, _vNY}},
};

// The midpoint pushed out onto the unit sphere; the factor is capped so a
// degenerate midpoint stays finite.
Vector3f SphereMidpoint(const Vector3f &a, const Vector3f &b) {
  const Vector3f v((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
  const FLOAT fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // For (1,0,0) and (0,1,0) the midpoint is (0.5,0.5,0), its length 0.7071 and the factor 1.4142,
  // giving (0.7071,0.7071,0).
  const FLOAT fScale = fLength > 0.0f ? std::min(1.0f / fLength, 3e38f) : 3e38f;
  return Vector3f(v.x * fScale, v.y * fScale, v.z * fScale);
}

}  // namespace

SProbeSphereTriangle *shaBuildUnitSphere(INDEX iLevel, INDEX &ctTriangles) {
  // Level 1 is the bare octahedron, so level 5 runs 4 rounds: 8, 32, 128, 512, then 2048
  // triangles.
  const INDEX ctRounds = std::clamp<INDEX>(iLevel, 1, 9) - 1;
  ctTriangles = 8;
  SProbeSphereTriangle *apst = (SProbeSphereTriangle *)memAllocateRaw(sizeof(_apstOctahedron));
  memcpy(apst, _apstOctahedron, sizeof(_apstOctahedron));
  for (INDEX iRound = 0; iRound < ctRounds; iRound++) {
    SProbeSphereTriangle *apstNew =
      (SProbeSphereTriangle *)memAllocateRaw((size_t)ctTriangles * 4 * sizeof(SProbeSphereTriangle));
    for (INDEX i = 0; i < ctTriangles; i++) {
      // References into the old array, which therefore is freed only after the whole round.
      const Vector3f &a = apst[i].pst_av[0], &b = apst[i].pst_av[1], &c = apst[i].pst_av[2];
      const Vector3f ab = SphereMidpoint(a, b), ac = SphereMidpoint(a, c), bc = SphereMidpoint(b, c);
      SProbeSphereTriangle *pst = apstNew + (size_t)i * 4;
      pst[0] = {{a, ab, ac}};
      pst[1] = {{ab, b, bc}};
      pst[2] = {{ac, ab, bc}};
      pst[3] = {{ac, bc, c}};
    }
    memFree(apst);
    apst = apstNew;
    ctTriangles *= 4;
  }
  return apst;
}

INDEX shaCreateUnitSphereBuffer(INDEX iLevel, INDEX &ctTriangles) {
  ctTriangles = 0;
  if (gfx_pGfxDevice == nullptr) return 0;
  INDEX ct = 0;
  SProbeSphereTriangle *apst = shaBuildUnitSphere(iLevel, ct);
  const INDEX iBuffer =
    gfx_pGfxDevice->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, (SLONG)(ct * sizeof(SProbeSphereTriangle)), apst);
  memFree(apst);
  if (iBuffer != 0) ctTriangles = ct;
  return iBuffer;
}
