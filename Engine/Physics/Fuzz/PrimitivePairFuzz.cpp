// The pair tests of spheres, boxes, capsules and cylinders (capsule-box,
// cylinder-box and box-box among them) on shapes, placements and walking
// support taken from the input, NaN and infinity included, through the
// primitive dispatch in both orders and in a query-only context. Every
// contact a test emits for finite inputs must be finite, a test emits no
// more than a clipped cap or box face holds, and a walking-support box
// touches another box only within its own height.

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Base/Fuzz/FuzzValues.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/PairTests/PrimitivePairTests.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <cstring>

namespace {

void ReadHull(SFuzzValues &pfi, CPrimitiveHull &hu, UBYTE ubSwitches) {
  const PrimitiveType prt = (PrimitiveType)(pfi.Byte() % 4);
  const FLOAT fX = pfi.Value(0.03f), fY = pfi.Value(0.03f), fZ = pfi.Value(0.03f);
  hu.SetShape(CPrimitiveDesc(prt, fX, fY, fZ));
  Quaternion q(pfi.Value(0.01f), pfi.Value(0.01f), pfi.Value(0.01f), pfi.Value(0.01f));
  // Tame inputs give rotations; raw ones whatever they hold.
  if (!pfi.fv_bRaw) q = Dot(q, q) > 0.0f ? Normalize(q) : Quaternion::Identity();
  const Vector3f v(pfi.Value(0.02f), pfi.Value(0.02f), pfi.Value(0.02f));
  hu.as_qvAbsPlacement = hu.as_qvRelPlacement = QuatVect(q, v);
  hu.hu_bUseRollingFriction = (ubSwitches & 1) != 0;
  hu.hu_bWalkingSupport = (ubSwitches & 2) != 0;
}

void CheckContacts(const SCollisionThreadContext &ctc, BOOL bFinite) {
  // Two octagons clipped against each other, the incident one first cut by
  // the reference cap plane: at most 9 + 8 corners; a box face clipped into
  // a cap's octagon or a box face holds fewer.
  FUZZ_CHECK(ctc.ctc_ahcContacts.Count() <= 17);
  if (!bFinite) return;
  for (INDEX i = 0; i < ctc.ctc_ahcContacts.Count(); i++) {
    const SHullContact &hc = ctc.ctc_ahcContacts[i];
    FUZZ_CHECK(std::isfinite(hc.hc_vPoint.x) && std::isfinite(hc.hc_vPoint.y) && std::isfinite(hc.hc_vPoint.z));
    FUZZ_CHECK(std::isfinite(hc.hc_vNormal.x) && std::isfinite(hc.hc_vNormal.y) && std::isfinite(hc.hc_vNormal.z));
    FUZZ_CHECK(std::isfinite(hc.hc_fDepth));
  }
}

// Two boxes of which one is a walking support touch only within the
// support's height: a contact's signed height above its centre never
// exceeds its half height.
void CheckWalkingBoxContacts(const SCollisionThreadContext &ctc, const SHullPair &hp) {
  const CPrimitiveHull *phuA = static_cast<const CPrimitiveHull *>(hp.hp_phuA);
  const CPrimitiveHull *phuB = static_cast<const CPrimitiveHull *>(hp.hp_phuB);
  if (phuA->hu_pdPrimitive.pd_prtType != PRT_BOX || phuB->hu_pdPrimitive.pd_prtType != PRT_BOX) return;
  if (phuA->hu_bWalkingSupport == phuB->hu_bWalkingSupport) return;
  const CPrimitiveHull *phuSupport = phuA->hu_bWalkingSupport ? phuA : phuB;
  const FLOAT fHalf = std::fabs(phuSupport->hu_pdPrimitive.pd_fSizeY * 0.5f);
  for (INDEX i = 0; i < ctc.ctc_ahcContacts.Count(); i++) {
    const SHullContact &hc = ctc.ctc_ahcContacts[i];
    FUZZ_CHECK(hc.hc_ulFlags & (CF_SRC_WALKING | CF_DST_WALKING));
    FUZZ_CHECK(!(std::fabs(hc.hc_fDepth) > fHalf));
  }
}

// One pair as the seeds hold it: mode, switches, then each hull's kind,
// sizes, rotation and position, as tame bytes.
std::string SeedBytes(UBYTE ubKindA, UBYTE ubKindB, const UBYTE aubA[10], const UBYTE aubB[10]) {
  std::string str;
  str.push_back(0);      // tame
  str.push_back(0x5);    // A rolls, B rolls
  str.push_back((char)ubKindA);
  str.append((const char *)aubA, 10);
  str.push_back((char)ubKindB);
  str.append((const char *)aubB, 10);
  return str;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  // sizes 2 x 4 x 2, no turn, at the origin; the other raised by ~0.9
  const UBYTE aubAtOrigin[10] = {195, 228, 195, 128, 128, 128, 228, 128, 128, 128};
  const UBYTE aubRaised[10] = {195, 228, 195, 128, 128, 128, 228, 128, 173, 128};
  const UBYTE aubTurned[10] = {195, 228, 195, 199, 128, 128, 199, 138, 170, 131};
  for (UBYTE a = 0; a < 4; a++) {
    for (UBYTE b = 0; b < 4; b++) {
      const std::string strName = "kinds" + std::to_string(a) + std::to_string(b);
      fuzzWriteSeed("PrimitivePairFuzz", strName, SeedBytes(a, b, aubAtOrigin, aubRaised));
      fuzzWriteSeed("PrimitivePairFuzz", strName + "turned", SeedBytes(a, b, aubAtOrigin, aubTurned));
    }
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  static CPrimitiveHull *phuA = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  static CPrimitiveHull *phuB = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  static SCollisionThreadContext ctc;
  phyRegisterRoundPairTests();

  SFuzzValues pfi{pubData, ctBytes};
  pfi.fv_bRaw = (pfi.Byte() & 1) != 0;
  const UBYTE ubSwitches = pfi.Byte();
  ReadHull(pfi, *phuA, ubSwitches);
  ReadHull(pfi, *phuB, ubSwitches >> 2);
  for (INDEX iPass = 0; iPass < 3; iPass++) {
    SHullPair hp;
    hp.hp_phuA = iPass == 1 ? phuB : phuA;
    hp.hp_phuB = iPass == 1 ? phuA : phuB;
    ctc.ctc_ahcContacts.PopAll();
    ctc.ctc_bTouched = FALSE;
    ctc.ctc_bQueryOnly = iPass == 2;
    const INDEX iResult = phyDispatchPrimitivePair(ctc, hp);
    CheckContacts(ctc, pfi.fv_bFinite);
    CheckWalkingBoxContacts(ctc, hp);
    // Contacts only where the hulls touch; a query stores none.
    if (ctc.ctc_ahcContacts.Count() > 0) FUZZ_CHECK(iResult != 0 && ctc.ctc_bTouched);
    if (ctc.ctc_bQueryOnly) FUZZ_CHECK(ctc.ctc_ahcContacts.Count() == 0);
  }
  ctc.ctc_bQueryOnly = FALSE;
  ctc.ctc_ahcContacts.PopAll();
  return 0;
}
