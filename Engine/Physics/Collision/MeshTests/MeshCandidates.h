#pragma once
// The records that the per-triangle contact routines of the mesh tests
// leave in their thread context: the triangles they kept (turned to face
// the primitive) and the candidate contacts that the mesh test then checks
// against those triangles before it emits the survivors.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CMaterialAttributes;

// Feature kinds of a candidate.
#define MCF_NONE 0
#define MCF_FACE 1
#define MCF_EDGE 2
#define MCF_VERTEX 3

// Feature flags of a triangle: corners 0, 1, 2 and edges 0-1, 1-2, 2-0.
#define MTF_CORNER0 0x01
#define MTF_EDGE0 0x08

struct SMeshTriangle {
  INDEX mt_aiKeys[3] = {-1, -1, -1};
  Vector3f mt_avCorners[3] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
  Vector3f mt_vNormal = Vector3f(0, 0, 0);   // unit, facing the primitive
  ULONG mt_ulFlags = 0;                      // feature flags in the low byte

  // The slot (0..2) of a vertex key, -1 when the triangle lacks it.
  INDEX FindKey(INDEX iKey) const {
    for (INDEX i = 0; i < 3; i++) {
      if (mt_aiKeys[i] == iKey) return i;
    }
    return -1;
  }
};

struct SContactCandidate {
  ULONG cc_ulFlags = 0;            // ContactFlags passed to EmitContact
  INDEX cc_iWord = 0;              // 1 once a generator filled it
  FLOAT cc_fDepth = -3e38f;
  Vector3f cc_vPoint = Vector3f(0, 0, 0);    // world space
  Vector3f cc_vNormal = Vector3f(0, 0, 0);   // from the primitive towards the mesh
  INDEX cc_iKey1 = -1;
  INDEX cc_iKey2 = -1;
  INDEX cc_iFeature = MCF_NONE;
  CMaterialAttributes *cc_pmaA = nullptr;
  CMaterialAttributes *cc_pmaB = nullptr;

  // Flags, word, depth, point, normal and materials from the arguments,
  // both keys -1; the caller sets the feature and keys.
  void Fill(ULONG ulFlags, INDEX iWord, FLOAT fDepth, const Vector3f &vPoint, const Vector3f &vNormal,
            CMaterialAttributes *pmaA, CMaterialAttributes *pmaB) {
    cc_ulFlags = ulFlags;
    cc_iWord = iWord;
    cc_fDepth = fDepth;
    cc_vPoint = vPoint;
    cc_vNormal = vNormal;
    cc_pmaA = pmaA;
    cc_pmaB = pmaB;
    cc_iKey1 = -1;
    cc_iKey2 = -1;
  }
};
