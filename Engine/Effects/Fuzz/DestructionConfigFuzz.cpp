// Destruction configurations from outside bytes: a holder of configurations
// read through the metadata reader, every configuration then played on a
// test model renderable in a world with a floor, a wall and living players
// on the dummy device, and the pieces and effects cleared away again.

#include "Engine/Effects/Fuzz/DestructionConfigFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Game/Project/CollisionCategories.h"

namespace {

CScriptInterface *DcfNoInterface(void) { return nullptr; }

// The world the objects break in, made once.
CDfxFuzzWorld &DcfWorld(void) {
  static CDfxFuzzWorld *pdfw = nullptr;
  if (pdfw != nullptr) return *pdfw;
  fuzzDeclareEngine();
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  prjRegisterCollisionCategories();
  pdfw = new CDfxFuzzWorld(&DcfNoInterface);
  return *pdfw;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mdlFuzzStart();
  if (fuzzSeedFolder() == nullptr) return 0;
  DcfWorld();
  Ptr<CDestructionHolder> pdh = dfxFuzzSeedConfigs();
  fuzzWriteSeed("DestructionConfigFuzz", "everyKind", mdlFuzzWrittenBytes(mdTypeOf<CDestructionHolder>(), pdh.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  dfxFuzzConfigs(pubData, ctBytes, DcfWorld());
  return 0;
}
