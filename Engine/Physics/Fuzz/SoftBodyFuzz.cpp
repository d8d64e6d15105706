// A rope and a cloth from outside bytes, as a world or saved game carries
// them: read through the metadata reader, then activated in a test world of
// primitive and field hulls and stepped (SoftBodyFuzzing.h).

#include "Engine/Graphics/Texture/Fuzz/TextureFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Physics/Fuzz/SoftBodyFuzzing.h"
#include "Engine/Physics/Fuzz/PhysicsFuzzWorld.h"
#include <cstdlib>

namespace {

// Once a process: the types and a current world with a simulation and the
// hulls the bodies meet.
void SbfStart(void) {
  texFuzzStart();
  sbfDeclareTypes();
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  phyFuzzNewCurrentWorld();
  sbfAddHulls();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  SbfStart();
  fuzzWriteSeed("SoftBodyFuzz", "hanging", sbfSeedBytes(RFP_North, CFP_NEdge));
  fuzzWriteSeed("SoftBodyFuzz", "free", sbfSeedBytes(RFP_NONE, CFP_NONE));
  fuzzWriteSeed("SoftBodyFuzz", "both-ends", sbfSeedBytes(RFP_North | RFP_South, CFP_NWPoint | CFP_SEPoint));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  SbfStart();
  sbfRunSoftBodies(pubData, ctBytes);
  return 0;
}
