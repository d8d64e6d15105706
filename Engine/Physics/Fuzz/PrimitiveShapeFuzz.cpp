// Primitive shapes with sizes and rays taken from the input, thin and thick,
// as level files and game code hand them over: every kind (unknown ones
// included) against rays of any origin and direction. Finite inputs give
// finite or empty intervals; the box, volume and normal of finite sizes are
// numbers.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Fuzz/FuzzValues.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

BOOL PsfFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void PsfCheckInterval(const Box1f &box, BOOL bFinite) {
  if (!bFinite) return;
  FUZZ_CHECK(box.IsEmpty() || (std::isfinite(box.x0) && std::isfinite(box.x1)));
  // Empty is the one empty interval.
  if (box.IsEmpty()) FUZZ_CHECK(box == Box1f::Empty());
}

// A shape and two rays: mode, kind, sizes, origin, direction, radius.
std::string PsfSeed(UBYTE ubKind, UBYTE ubSize, UBYTE ubOrigin, UBYTE ubDirection) {
  std::string str;
  str.push_back(0);
  str.push_back((char)ubKind);
  for (INDEX i = 0; i < 3; i++) str.push_back((char)(128 + ubSize + i));
  for (INDEX i = 0; i < 3; i++) str.push_back((char)(128 + ubOrigin - i * 20));
  for (INDEX i = 0; i < 3; i++) str.push_back((char)(128 - ubDirection + i * 3));
  str.push_back((char)140);
  return str;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzQuietLog();
  for (UBYTE ubKind = 0; ubKind < 6; ubKind++) {
    fuzzWriteSeed("PrimitiveShapeFuzz", "kind" + std::to_string(ubKind), PsfSeed(ubKind, 30, 60, 5));
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  SFuzzValues in{pubData, ctBytes};
  in.fv_bRaw = (in.Byte() & 1) != 0;
  const PrimitiveType prt = (PrimitiveType)(in.Byte() % 8);
  const CPrimitiveDesc pd(prt, in.Value(0.05f), in.Value(0.05f), in.Value(0.05f));
  const BOOL bFiniteShape = in.fv_bFinite;
  const Vector3f vOrigin = in.Vector(0.1f);
  const Vector3f vDirection = in.Vector(0.02f);
  const FLOAT fRadius = in.Value(0.01f);
  const BOOL bFinite = in.fv_bFinite;

  PsfCheckInterval(pd.IntersectRay(vOrigin, vDirection), bFinite);
  PsfCheckInterval(pd.IntersectThickRay(vOrigin, vDirection, fRadius), bFinite);
  // The same ray the other way round and from the far side.
  PsfCheckInterval(pd.IntersectRay(vOrigin + vDirection, -vDirection), bFinite && PsfFinite(vOrigin + vDirection));
  if (bFiniteShape) {
    const Box3f box = pd.GetBoundingBox();
    FUZZ_CHECK(PsfFinite(box.Min()) && PsfFinite(box.Max()));
    // Sizes whose products stay within float range have a volume.
    const FLOAT fLargest = std::max({std::fabs(pd.pd_fSizeX), std::fabs(pd.pd_fSizeY), std::fabs(pd.pd_fSizeZ)});
    if (fLargest < 1e12f) FUZZ_CHECK(std::isfinite(pd.GetVolume()));
    if (bFinite) {
      const Vector3f vNormal = pd.GetNormal(vOrigin);
      FUZZ_CHECK(PsfFinite(vNormal));
    }
  }
  return 0;
}
