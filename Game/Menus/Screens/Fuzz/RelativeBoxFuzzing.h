#pragma once
// Any encoded relative box decoded in pixels, for the fuzz entry point and
// the test that runs its seeds. The bytes are nine little-endian FLOATs (the
// box's left, top, right and bottom, the parent's width and height, the
// menu scale, the two safe-area fractions) and two 16-bit screen sizes;
// missing bytes read 0. Whatever the bytes, finite input decodes to finite
// coordinates.

#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The display's safe-area setting (Engine/Graphics).
extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

#define RBF_FLOATS 9
#define RBF_BYTES (RBF_FLOATS * 4 + 4)

struct SRelativeBoxRun {
  Box2f rb_boxDecoded = Box2f(0, 0, 0, 0);
  // Whether every number read was finite, and every one decoded.
  BOOL rb_bFiniteInput = FALSE;
  BOOL rb_bFiniteResult = FALSE;
};

inline SRelativeBoxRun rbfFuzzRelativeBox(const uint8_t *pubData, size_t ctBytes) {
  uint8_t aub[RBF_BYTES] = {};
  memcpy(aub, pubData, ctBytes < sizeof(aub) ? ctBytes : sizeof(aub));
  FLOAT af[RBF_FLOATS];
  memcpy(af, aub, sizeof(af));
  UWORD auwScreen[2];
  memcpy(auwScreen, aub + sizeof(af), sizeof(auwScreen));
  SRelativeBoxRun rb;
  rb.rb_bFiniteInput = TRUE;
  for (FLOAT f : af) rb.rb_bFiniteInput = rb.rb_bFiniteInput && std::isfinite(f);
  // The safe area is the display's setting: the run's own, put back after.
  const FLOAT fSafeXWas = gfx_fSafeAreaX, fSafeYWas = gfx_fSafeAreaY;
  gfx_fSafeAreaX = af[7];
  gfx_fSafeAreaY = af[8];
  rb.rb_boxDecoded = widDecodeRelativeBox(Box2f(af[0], af[1], af[2], af[3]), Vector2f(af[4], af[5]),
                                          Vector2l(auwScreen[0], auwScreen[1]), af[6]);
  gfx_fSafeAreaX = fSafeXWas;
  gfx_fSafeAreaY = fSafeYWas;
  const Box2f &box = rb.rb_boxDecoded;
  rb.rb_bFiniteResult = std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) &&
                        std::isfinite(box.y1);
  return rb;
}

// The bytes of a run.
inline std::string rbfSeed(const Box2f &box, FLOAT fParentW, FLOAT fParentH, FLOAT fScale, FLOAT fSafeX,
                           FLOAT fSafeY, UWORD uwScreenW, UWORD uwScreenH) {
  const FLOAT af[RBF_FLOATS] = {box.x0, box.y0, box.x1, box.y1, fParentW, fParentH, fScale, fSafeX, fSafeY};
  std::string str((const char *)af, sizeof(af));
  const UWORD auw[2] = {uwScreenW, uwScreenH};
  str.append((const char *)auw, sizeof(auw));
  return str;
}
