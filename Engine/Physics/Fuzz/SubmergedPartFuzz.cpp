// A fluid hull and a box, capsule or cylinder with sizes and placements
// from the input, as worlds and saved games give them, then the part of
// the shape below the fluid's surface (SubmergedPartFuzzing.h).

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Fuzz/SubmergedPartFuzzing.h"
#include <cstdlib>
#include <string>

namespace {

// Tame values: the mode, the kind, sizes, the shape's angles and position,
// the fluid box's corners, the fluid's angles and position.
std::string SpfSeed(UBYTE ubKind, UBYTE ubHeight) {
  const UBYTE aub[] = {0, ubKind, 178, 178, 178, 128, 128, 128, 128, ubHeight, 128,
                       28, 28, 28, 228, 128, 228, 128, 128, 128, 128, 128, 128};
  return std::string((const char *)aub, sizeof(aub));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  texFuzzStart();
  for (UBYTE ubKind = 0; ubKind < 3; ubKind++) {
    fuzzWriteSeed("SubmergedPartFuzz", "half" + std::to_string(ubKind), SpfSeed(ubKind, 128));
    fuzzWriteSeed("SubmergedPartFuzz", "below" + std::to_string(ubKind), SpfSeed(ubKind, 60));
  }
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  texFuzzStart();
  phyFuzzSubmergedPart(pubData, ctBytes);
  return 0;
}
