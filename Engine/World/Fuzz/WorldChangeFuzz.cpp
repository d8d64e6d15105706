// Fuzz entry of a level change: the input is a world's file (and files it
// refers to, FuzzFiles.h), loaded by a simulation that runs a copy filtered
// by the spawn mask of a game mode the input's first byte picks. The copy
// starts, steps a second, and is stopped with the change flag, so that its
// travelling entities are copied into the carry-over world; then the
// simulation stops.

#include "Engine/World/Fuzz/FuzzLevel.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include <cstddef>
#include <cstdint>

// An entity that travels to the next world.
class CFuzzTravellerEntity : public CBaseEntity {
public:
  INDEX fte_iValue = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CFuzzTravellerEntity>(); }
  BOOL PrepareForWorldChange(void) override { return TRUE; }
};

static constexpr SDeclMember _admFuzzTraveller[] = {
  MD_MEMBER(CFuzzTravellerEntity, fte_iValue, "INDEX"),
};
static constexpr SDeclRecord _adrWorldChangeFuzz[] = {
  mdStruct<CFuzzTravellerEntity>("CFuzzTravellerEntity").Base("CBaseEntity").Members(_admFuzzTraveller),
};
MD_DECLARE_BLOCK("WorldChangeFuzz", "Types", _adrWorldChangeFuzz);

static void StartWorldChanges(void) {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  fuzzStartLevels();
  mdDeclareModule("WorldChangeFuzz");
  mdUpdateDataTypes();
}

// Travellers and plain entities with placed properties of every spawn mask.
static std::string MakeSeed(void) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  ULONG ulID = 1;
  for (ULONG ulMask : {0xFFFFFFFFUL, 0x1UL, 0x2UL, 0x4UL}) {
    CFuzzTravellerEntity *pen = new (mdTypeOf<CFuzzTravellerEntity>()) CFuzzTravellerEntity;
    pen->en_ulEntityID = ulID;
    pen->fte_iValue = (INDEX)ulID;
    pwo->wo_cenEntities.Add(pen);
    CBaseProperties *pep = new (mdTypeOf<CBaseProperties>()) CBaseProperties;
    pep->ep_ulEntityID = ulID++;
    pep->ep_ulSpawnMask = ulMask;
    pwo->wo_cepProperties.Add(pep);
  }
  return fuzzWorldFileBytes(prf);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  StartWorldChanges();
  fuzzWriteSeed("WorldChangeFuzz", "world", std::string(1, '\1') + MakeSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctData) {
  if (ctData < 1 || ctData > 1024 * 1024) return 0;
  StartWorldChanges();
  sim_bSpawnMaskFilter = TRUE;
  sim_iGameModeIndex = pubData[0];
  const std::vector<std::string> astrFiles = fuzzFillFolder(pubData + 1, ctData - 1, ".wld");
  CSimulation *psim = fuzzStartSimulation(astrFiles[0].c_str(), nullptr);
  fuzzTicks(psim, 10);
  psim->StopWorld(TRUE);
  psim->Stop();
  delete psim;
  sim_bSpawnMaskFilter = FALSE;
  sim_iGameModeIndex = 0;
  fuzzForgetFiles();
  return 0;
}
