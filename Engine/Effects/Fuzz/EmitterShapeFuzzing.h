#pragma once
// Emitter shapes from outside bytes, for the fuzz entry point and the test
// that runs it: a shape of any kind with its members from the input, a
// model renderable with bones from the input, prepared for a count of
// particles and asked for placements at life ratios, spawn fractions,
// stretches and emitter placements from the input. Every placement made
// from finite inputs is finite, and so is one whose shape members are no
// finite number (they count as 0).
//
// Each input starts from the same generator state and an empty bone frame
// list, so that a run repeats; both are left changed.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Effects/Emitters/BonesEmitterShape.h"
#include "Engine/Effects/Emitters/BoxEmitterShape.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Effects/Tests/Support/BonesRenderable.h"
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// The input as a stream of values; past its end, zeros.
struct SEsfInput {
  const uint8_t *esf_pub;
  size_t esf_ct;
  size_t esf_i = 0;
  BOOL esf_bRaw = FALSE;  // raw float bits, else small tame numbers
  // Every value read so far was finite and small enough that the products
  // of sizes, stretches and placements stay numbers.
  BOOL esf_bChecked = TRUE;

  BOOL AtEnd(void) const { return esf_i >= esf_ct; }
  UBYTE Byte(void) { return esf_i < esf_ct ? esf_pub[esf_i++] : 0; }
  FLOAT Value(FLOAT fScale) {
    FLOAT f;
    if (esf_bRaw) {
      const uint8_t aub[4] = {Byte(), Byte(), Byte(), Byte()};
      memcpy(&f, aub, 4);
    } else {
      f = ((FLOAT)Byte() - 128.0f) * fScale;
    }
    if (!(std::fabs(f) <= 1e6f)) esf_bChecked = FALSE;
    return f;
  }
  // A shape's member: the shapes take one that is no finite number as 0,
  // so only a large finite one spoils the check.
  FLOAT Member(FLOAT fScale) {
    const BOOL bChecked = esf_bChecked;
    const FLOAT f = Value(fScale);
    if (!std::isfinite(f)) esf_bChecked = bChecked;
    return f;
  }
  Vector3f Vector(FLOAT fScale) { return Vector3f(Value(fScale), Value(fScale), Value(fScale)); }
  // A rotation from three angles (radians) and a position.
  Matrix34f Placement(void) {
    const Matrix33f m = mthAnglesToMatrix(Vector(0.05f));
    return Matrix34f(m, Vector(0.1f));
  }
};

inline BOOL esfFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The shape of the kind (0 box, 1 sphere, 2 cylinder, 3 bones) with its
// members read from the input.
inline CEmitterShape *esfReadShape(SEsfInput &in) {
  CEmitterShape *pes = nullptr;
  switch (in.Byte() % 4) {
    case 0: {
      CBoxEmitterShape *pbes = new (mdTypeOf<CBoxEmitterShape>()) CBoxEmitterShape;
      for (CGraphHolder *pgh : {&pbes->bes_ghBoxW, &pbes->bes_ghBoxH, &pbes->bes_ghBoxL}) pgh->gh_fValue = in.Member(0.05f);
      pes = pbes;
      break;
    }
    case 1: {
      CSphereEmitterShape *pses = new (mdTypeOf<CSphereEmitterShape>()) CSphereEmitterShape;
      pses->ses_ghEmitPosHMin.gh_fValue = in.Member(3.0f);
      pses->ses_ghEmitPosHMax.gh_fValue = in.Member(3.0f);
      pses->ses_fHRandomness = in.Member(0.01f);
      pses->ses_ghEmitPosPMin.gh_fValue = in.Member(1.0f);
      pses->ses_ghEmitPosPMax.gh_fValue = in.Member(1.0f);
      pses->ses_fPRandomness = in.Member(0.01f);
      pses->ses_ghEmitPosRMin.gh_fValue = in.Member(0.05f);
      pses->ses_ghEmitPosRMax.gh_fValue = in.Member(0.05f);
      pes = pses;
      break;
    }
    case 2: {
      CCylinderEmitterShape *pces = new (mdTypeOf<CCylinderEmitterShape>()) CCylinderEmitterShape;
      for (CGraphHolder *pgh : {&pces->ces_ghHeight, &pces->ces_ghTopRMin, &pces->ces_ghTopRMax, &pces->ces_ghBottomRMin,
                                &pces->ces_ghBottomRMax}) {
        pgh->gh_fValue = in.Member(0.05f);
      }
      pces->ces_ghHMin.gh_fValue = in.Member(3.0f);
      pces->ces_ghHMax.gh_fValue = in.Member(3.0f);
      pes = pces;
      break;
    }
    default: {
      CBonesEmitterShape *pbes = new (mdTypeOf<CBonesEmitterShape>()) CBonesEmitterShape;
      pbes->bes_fRandomization = in.Member(0.02f);
      pes = pbes;
      break;
    }
  }
  pes->es_ghPivotOffsetX.gh_fValue = in.Member(0.05f);
  pes->es_ghPivotOffsetY.gh_fValue = in.Member(0.05f);
  pes->es_ghPivotOffsetZ.gh_fValue = in.Member(0.05f);
  // Values beyond the four a file may hold too.
  pes->es_ldoLaunchDirOverride = (LaunchDirOverride)(in.Byte() % 6);
  pes->es_ghOverrideRatio.gh_fValue = in.Member(0.01f);
  return pes;
}

// Tame values: the kind, its members, the pivot and a normal override, a
// renderable with two bones, eight particles, then two questions.
inline std::string fxFuzzEmitterShapeSeed(UBYTE ubKind) {
  std::string str;
  str.push_back(0);
  str.push_back((char)ubKind);
  const INDEX actMembers[] = {3, 8, 7, 1};
  for (INDEX i = 0; i < actMembers[ubKind]; i++) str.push_back((char)(140 + i * 7));
  for (INDEX i = 0; i < 3; i++) str.push_back((char)(128 + i));
  str.push_back(3);
  str.push_back((char)200);
  for (INDEX i = 0; i < 6; i++) str.push_back((char)(128 + i));
  str.push_back(2);
  for (INDEX iBone = 0; iBone < 2; iBone++) {
    for (INDEX i = 0; i < 6; i++) str.push_back((char)(128 + iBone * 20 - i));
    str.push_back((char)(150 + iBone * 10));
  }
  str.push_back(1);
  str.push_back(8);
  for (INDEX iAsk = 0; iAsk < 2; iAsk++) {
    str.push_back((char)(178 + iAsk));
    str.push_back((char)(128 + iAsk * 50));
    str.push_back((char)178);
    str.push_back((char)iAsk);
    for (INDEX i = 0; i < 6; i++) str.push_back((char)(120 + i * 3));
  }
  return str;
}

// Runs one input; the count of placements asked for.
inline INDEX fxFuzzEmitterShape(const uint8_t *pubData, size_t ctBytes) {
  mthSetRandomSeed(0x2545F491u, 0x9E3779B9u);
  pfxGetEmitterBoneFrames().ebf_amFrames.PopAll();
  pfxGetEmitterBoneFrames().ebf_ctParticles = 0;
  SEsfInput in{pubData, ctBytes};
  in.esf_bRaw = (in.Byte() & 1) != 0;
  CEmitterShape *pes = esfReadShape(in);

  CTestBonesRenderable mr;
  const Matrix34f mRenderable = in.Placement();
  mr.SetAbsolutePlacement(QuatVect(mthMatrixToQuaternion(mRenderable.Rotation()), mRenderable.Translation()));
  const INDEX ctBones = in.Byte() % 6;
  for (INDEX i = 0; i < ctBones; i++) {
    mr.tbr_amBones.push_back(in.Placement());
    mr.tbr_afLengths.push_back(in.Value(0.05f));
  }
  const BOOL bRenderable = (in.Byte() & 1) != 0;
  const INDEX ctParticles = in.Byte() % 40;
  pes->Prepare(bRenderable ? &mr : nullptr, ctParticles);

  INDEX ctAsked = 0;
  for (; ctAsked < 64 && (ctAsked == 0 || !in.AtEnd()); ctAsked++) {
    const FLOAT fLifeRatio = in.Value(0.01f);
    const FLOAT fFraction = in.Value(0.01f);
    const FLOAT fStretch = in.Value(0.02f);
    const BOOL bLocal = (in.Byte() & 1) != 0;
    const Matrix34f mEmitter = in.Placement();
    Vector3f vPosition(0, 0, 0);
    Matrix33f mLaunch = Matrix33f::Identity();
    pes->GetEmitPlacement(fLifeRatio, fFraction, mEmitter, fStretch, vPosition, mLaunch, bLocal);
    if (in.esf_bChecked) {
      FUZZ_CHECK(esfFinite(vPosition));
      for (INDEX iColumn = 0; iColumn < 3; iColumn++) FUZZ_CHECK(esfFinite(mLaunch.Column(iColumn)));
    }
  }
  mdDeleteObject(pes->mdGetDataType(), pes);
  return ctAsked;
}
