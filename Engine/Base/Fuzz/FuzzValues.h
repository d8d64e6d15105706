#pragma once
// The fuzzer's bytes as a stream of values, for entries that build shapes
// and placements from them; past the end every read gives zero. Tame
// values are small numbers of one byte each (the byte less 128, scaled);
// raw ones are a float's four bytes, whatever they hold.
//
//   SFuzzValues fv{pubData, ctBytes};
//   fv.fv_bRaw = (fv.Byte() & 1) != 0;
//   const Vector3f vSize = fv.Vector(0.05f);
//   if (fv.fv_bFinite) ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct SFuzzValues {
  const uint8_t *fv_pub;
  size_t fv_ct;
  size_t fv_i = 0;
  BOOL fv_bRaw = FALSE;     // raw float bits, else small tame numbers
  BOOL fv_bFinite = TRUE;   // every value read so far was finite

  UBYTE Byte(void) { return fv_i < fv_ct ? fv_pub[fv_i++] : 0; }
  FLOAT Value(FLOAT fScale) {
    FLOAT f;
    if (fv_bRaw) {
      const uint8_t aub[4] = {Byte(), Byte(), Byte(), Byte()};
      memcpy(&f, aub, 4);
    } else {
      f = ((FLOAT)Byte() - 128.0f) * fScale;
    }
    if (!std::isfinite(f)) fv_bFinite = FALSE;
    return f;
  }
  Vector3f Vector(FLOAT fScale) { return Vector3f(Value(fScale), Value(fScale), Value(fScale)); }
};
