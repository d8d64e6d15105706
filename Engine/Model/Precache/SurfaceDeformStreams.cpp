// The morph and skin loops over plain vertex arrays.

#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include <algorithm>
#include <cmath>

namespace {

// Whether the map's array holds an entry per index; a shorter one changes
// nothing.
template<class T> BOOL HasEntryPerIndex(const CStaticArray<T> &a, INDEX ctIndices) { return a.Count() >= ctIndices; }

inline void AddScaled(Vector3f &v, FLOAT w, const Vector3f &d) {
  v.x += w * d.x;
  v.y += w * d.y;
  v.z += w * d.z;
}
inline void AddScaled(Vector4f &v, FLOAT w, const Vector4f &d) {
  v.x += w * d.x;
  v.y += w * d.y;
  v.z += w * d.z;
  // The handedness is summed like the other components and may pass through any value until
  // mdlRenormaliseMorphed reduces it to a sign: 1 with a delta of -2 at weight 0.75 becomes -0.5
  // and ends as -1.
  v.w += w * d.w;
}
// Towards the target by the weight; a weight of 1 lands exactly on it.
inline void MoveTowards(Vector3f &v, FLOAT w, const Vector3f &t) {
  // std::lerp is exact at a weight of 1, which v + w * (t - v) is not under rounding. Weights
  // above 1 go past the target: from 2 towards 4 at 1.5 gives 5.
  v.x = std::lerp(v.x, t.x, w);
  v.y = std::lerp(v.y, t.y, w);
  v.z = std::lerp(v.z, t.z, w);
}
inline void MoveTowards(Vector4f &v, FLOAT w, const Vector4f &t) {
  v.x = std::lerp(v.x, t.x, w);
  v.y = std::lerp(v.y, t.y, w);
  v.z = std::lerp(v.z, t.z, w);
  v.w = std::lerp(v.w, t.w, w);
}

// Entry k of the map belongs to the vertex named by index k, so a map lists only the vertices it
// moves. A vertex listed twice is moved twice, the second time from the result of the first.
template<class T>
void ApplyMap(T *av, INDEX ctVertices, const CStaticArray<ULONG> &aulIndices, const CStaticArray<T> &avMap, FLOAT w,
              BOOL bRelative) {
  const INDEX ctIndices = aulIndices.Count();
  if (av == nullptr || !HasEntryPerIndex(avMap, ctIndices)) return;
  for (INDEX k = 0; k < ctIndices; k++) {
    const ULONG v = aulIndices[k];
    // The cast is sound because mdlApplyMorphTarget returns early unless the vertex count is
    // positive; a negative count would turn into a huge limit.
    if (v >= (ULONG)ctVertices) continue;
    if (bRelative) {
      AddScaled(av[v], w, avMap[k]);
    } else {
      MoveTowards(av[v], w, avMap[k]);
    }
  }
}

inline void Renormalise(Vector3f &v) {
  // The estimate takes one refinement step, so lengths are only close to 1: a vector of length 1
  // comes back about 0.9983 long. A zero vector stays zero, because the estimate for 0 is large
  // but finite.
  const FLOAT f = mdlFastInvSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  v.x *= f;
  v.y *= f;
  v.z *= f;
}
inline void RenormaliseTangent(Vector4f &v) {
  // Only x, y and z form the direction; w is left out of the length because it carries the
  // handedness.
  const FLOAT f = mdlFastInvSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  v.x *= f;
  v.y *= f;
  v.z *= f;
  // A handedness of exactly 0 becomes +1.
  v.w = v.w < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

void mdlApplyMorphTarget(INDEX ctVertices, Vector3f *avPositions, Vector3f *avNormals, Vector4f *avTangents,
                         const SMorphTarget &mt) {
  const FLOAT w = mt.mt_fWeight;
  const CSurfaceMorphMap *psmm = mt.mt_psmmMap;
  // Also skips a NaN weight.
  if (ctVertices <= 0 || psmm == nullptr || !(w >= 0.001f)) return;
  // Relative maps hold offsets that are scaled by the weight and added; the others hold full
  // values that the vertex is moved towards.
  const BOOL bRelative = psmm->smm_bRelative;
  // Each stream is checked against the index list on its own, so a map with too few tangents still
  // morphs positions and normals.
  ApplyMap(avPositions, ctVertices, psmm->smm_aulIndices, psmm->smm_avPositions, w, bRelative);
  ApplyMap(avNormals, ctVertices, psmm->smm_aulIndices, psmm->smm_avNormals, w, bRelative);
  ApplyMap(avTangents, ctVertices, psmm->smm_aulIndices, psmm->smm_avTangents, w, bRelative);
}

void mdlRenormaliseMorphed(INDEX ctVertices, Vector3f *avNormals, Vector4f *avTangents) {
  if (avNormals != nullptr) {
    INDEX v = 0;
    // Four vertices a turn, then the remainder one by one: 10 vertices are done as 0 to 3, 4 to 7,
    // then 8 and 9.
    for (; v + 4 <= ctVertices; v += 4) {
      Renormalise(avNormals[v]);
      Renormalise(avNormals[v + 1]);
      Renormalise(avNormals[v + 2]);
      Renormalise(avNormals[v + 3]);
    }
    for (; v < ctVertices; v++) Renormalise(avNormals[v]);
  }
  if (avTangents != nullptr) {
    INDEX v = 0;
    for (; v + 4 <= ctVertices; v += 4) {
      RenormaliseTangent(avTangents[v]);
      RenormaliseTangent(avTangents[v + 1]);
      RenormaliseTangent(avTangents[v + 2]);
      RenormaliseTangent(avTangents[v + 3]);
    }
    for (; v < ctVertices; v++) RenormaliseTangent(avTangents[v]);
  }
}

namespace {

// A matrix as twelve floats, rows of rotation then translation column.
struct SBlend {
  // Elements 3, 7 and 11 are the translation; the other nine are the rotation part, three to a
  // row.
  FLOAT m[12];
};

const Matrix34f &IdentityMatrix(void) {
  // A static, so the address that PaletteRow hands out stays valid after the call.
  static const Matrix34f mIdentity = Matrix34f::Identity();
  return mIdentity;
}

// The palette matrix of a bone byte; the identity beyond the palette.
inline const FLOAT *PaletteRow(const SSkinInput &si, UBYTE ubBone) {
  const Matrix34f &m = ubBone < si.si_ctPalette ? si.si_amPalette[ubBone] : IdentityMatrix();
  return &m.m00;
}
static_assert(sizeof(Matrix34f) == 12 * sizeof(FLOAT), "palette matrices are read as twelve floats");

// The weighted sum of the vertex's matrices: a0 M[b0] + a1 M[b1] + ... with
// the weights of the influence count (the last one makes the sum 1).
template<INDEX F> inline void BlendMatrix(const SSkinInput &si, INDEX v, SBlend &b) {
  const UBYTE *pubB = si.si_pubBones + v * 4;
  const UBYTE *pubW = si.si_pubWeights + v * 4;
  constexpr FLOAT fOo255 = 1.0f / 255.0f;
  if constexpr (F == 1) {
    // A single influence gets the full weight whatever its byte says.
    const FLOAT *m0 = PaletteRow(si, pubB[0]);
    for (INDEX i = 0; i < 12; i++) b.m[i] = m0[i];
  } else if constexpr (F == 2) {
    const FLOAT a0 = pubW[0] * fOo255, a1 = 1.0f - a0;
    const FLOAT *m0 = PaletteRow(si, pubB[0]), *m1 = PaletteRow(si, pubB[1]);
    for (INDEX i = 0; i < 12; i++) b.m[i] = a0 * m0[i] + a1 * m1[i];
  } else if constexpr (F == 3) {
    // Bytes 102 and 102 give 0.4 and 0.4, which leaves 0.2 for the third bone.
    const FLOAT a0 = pubW[0] * fOo255, a1 = pubW[1] * fOo255, a2 = 1.0f - (a0 + a1);
    const FLOAT *m0 = PaletteRow(si, pubB[0]), *m1 = PaletteRow(si, pubB[1]), *m2 = PaletteRow(si, pubB[2]);
    for (INDEX i = 0; i < 12; i++) b.m[i] = a0 * m0[i] + a1 * m1[i] + a2 * m2[i];
  } else {
    const FLOAT a0 = pubW[0] * fOo255, a1 = pubW[1] * fOo255, a2 = pubW[2] * fOo255, a3 = 1.0f - (a0 + a1 + a2);
    const FLOAT *m0 = PaletteRow(si, pubB[0]), *m1 = PaletteRow(si, pubB[1]), *m2 = PaletteRow(si, pubB[2]),
                *m3 = PaletteRow(si, pubB[3]);
    for (INDEX i = 0; i < 12; i++) b.m[i] = a0 * m0[i] + a1 * m1[i] + a2 * m2[i] + a3 * m3[i];
  }
}

// Inputs paired with their outputs. A null input marks the stream as absent; the output pointer is
// not tested again after mdlSkinStreams has filled this in.
struct SSkinStreams {
  const Vector3f *ss_avP;
  Vector3f *ss_avPOut;
  const Vector3f *ss_avN;
  Vector3f *ss_avNOut;
  const Vector4f *ss_avT;
  Vector4f *ss_avTOut;
};

// The matrix is blended once per vertex and shared by its streams; the flags remove the absent
// streams at compile time, so the loop has no tests for them.
template<INDEX F, BOOL bP, BOOL bN, BOOL bT> inline void SkinVertex(const SSkinInput &si, const SSkinStreams &s, INDEX v) {
  SBlend b;
  BlendMatrix<F>(si, v, b);
  const FLOAT *m = b.m;
  if constexpr (bP) {
    // Copied before the output is written, so an output array that is also the input would still
    // be read correctly.
    const Vector3f p = s.ss_avP[v];
    s.ss_avPOut[v] = Vector3f(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                              m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
  }
  if constexpr (bN) {
    const Vector3f n = s.ss_avN[v];
    // The translation is left out, since a direction does not move with the bone. The length is
    // whatever the blend gives: equal parts of no turn and a quarter turn shorten a perpendicular
    // unit normal to about 0.707.
    s.ss_avNOut[v] = Vector3f(m[0] * n.x + m[1] * n.y + m[2] * n.z, m[4] * n.x + m[5] * n.y + m[6] * n.z,
                              m[8] * n.x + m[9] * n.y + m[10] * n.z);
  }
  if constexpr (bT) {
    const Vector4f t = s.ss_avT[v];
    // The handedness passes through unchanged.
    s.ss_avTOut[v] = Vector4f(m[0] * t.x + m[1] * t.y + m[2] * t.z, m[4] * t.x + m[5] * t.y + m[6] * t.z,
                              m[8] * t.x + m[9] * t.y + m[10] * t.z, t.w);
  }
}

template<INDEX F, BOOL bP, BOOL bN, BOOL bT> void SkinLoop(const SSkinInput &si, const SSkinStreams &s) {
  const INDEX ct = si.si_ctVertices;
  INDEX v = 0;
  for (; v + 4 <= ct; v += 4) {
    SkinVertex<F, bP, bN, bT>(si, s, v);
    SkinVertex<F, bP, bN, bT>(si, s, v + 1);
    SkinVertex<F, bP, bN, bT>(si, s, v + 2);
    SkinVertex<F, bP, bN, bT>(si, s, v + 3);
  }
  for (; v < ct; v++) SkinVertex<F, bP, bN, bT>(si, s, v);
}

template<INDEX F> void SkinWithInfluences(const SSkinInput &si, const SSkinStreams &s) {
  // One bit per present stream picks the loop once for the whole surface: positions and tangents
  // give 1 | 4 = 5, the loop with the first and last flags set. With no stream the value is 0 and
  // nothing runs.
  const INDEX iStreams = (s.ss_avP != nullptr ? 1 : 0) | (s.ss_avN != nullptr ? 2 : 0) | (s.ss_avT != nullptr ? 4 : 0);
  switch (iStreams) {
    case 1: SkinLoop<F, TRUE, FALSE, FALSE>(si, s); break;
    case 2: SkinLoop<F, FALSE, TRUE, FALSE>(si, s); break;
    case 3: SkinLoop<F, TRUE, TRUE, FALSE>(si, s); break;
    case 4: SkinLoop<F, FALSE, FALSE, TRUE>(si, s); break;
    case 5: SkinLoop<F, TRUE, FALSE, TRUE>(si, s); break;
    case 6: SkinLoop<F, FALSE, TRUE, TRUE>(si, s); break;
    case 7: SkinLoop<F, TRUE, TRUE, TRUE>(si, s); break;
    default: break;
  }
}

}  // namespace

void mdlSkinStreams(const SSkinInput &si, const Vector3f *avPositions, Vector3f *avSkinnedPositions,
                    const Vector3f *avNormals, Vector3f *avSkinnedNormals, const Vector4f *avTangents,
                    Vector4f *avSkinnedTangents) {
  if (si.si_ctVertices <= 0 || si.si_pubBones == nullptr || si.si_pubWeights == nullptr) return;
  // A stream without an output is entered as absent, so the code below needs to test only the
  // inputs.
  const SSkinStreams s = {avSkinnedPositions != nullptr ? avPositions : nullptr, avSkinnedPositions,
                          avSkinnedNormals != nullptr ? avNormals : nullptr, avSkinnedNormals,
                          avSkinnedTangents != nullptr ? avTangents : nullptr, avSkinnedTangents};
  // The influence count becomes a template argument here. Zero or less writes nothing and leaves
  // the outputs as they were; anything above 4 is treated as 4.
  switch (std::clamp<INDEX>(si.si_ctInfluences, 0, 4)) {
    case 1: SkinWithInfluences<1>(si, s); break;
    case 2: SkinWithInfluences<2>(si, s); break;
    case 3: SkinWithInfluences<3>(si, s); break;
    case 4: SkinWithInfluences<4>(si, s); break;
    default: break;
  }
}
