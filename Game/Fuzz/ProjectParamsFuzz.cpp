// Any bytes as a parameter record (enumerations, counts, texts), started by
// StartWithParams on a test instance over the dummy device: values outside
// their enumerations start nothing and make no spawn bit of their own.

#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct SParamsFuzzBytes {
  const uint8_t *pfb_pub;
  size_t pfb_ct;
  size_t pfb_i = 0;
  INDEX Index(void) {
    INDEX i = 0;
    for (INDEX iByte = 0; iByte < 4; iByte++) i = (INDEX)((ULONG)i << 8 | (pfb_i < pfb_ct ? pfb_pub[pfb_i++] : 0));
    return i;
  }
  CString Text(void) {
    const size_t ct = pfb_i < pfb_ct ? pfb_pub[pfb_i++] % 48 : 0;
    std::string str;
    for (size_t i = 0; i < ct && pfb_i < pfb_ct; i++) str += (char)(pfb_pub[pfb_i++] | 1);
    return CString(str.c_str());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 512) return 0;
  fuzzQuietLog();
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)bDeclared;
  static CProjectInstance *ppi = memNewObject<CProjectInstance>();
  SParamsFuzzBytes b{pubData, ctSize};
  CProjectParams pp;
  pp.sgp_esgaStartAs = (EStartGameAs)b.Index();
  pp.sgp_gtGameType = (EGameType)b.Index();
  pp.sgp_doDifficulty.do_gdDifficulty = (EGameDifficulty)b.Index();
  pp.sgp_doDifficulty.do_bCustomizedDifficulty = b.Index();
  pp.sgp_doDifficulty.do_iRespawnCredits = b.Index();
  pp.sgp_doDifficulty.do_iExtraEnemyStrength = b.Index();
  pp.sgp_doDifficulty.do_iExtraEnemyStrengthPerPlayer = b.Index();
  pp.sgp_ctMaxPlayers = b.Index();
  pp.sgp_ctFragsLimit = b.Index();
  // Worlds and demos that are not there, some of them unsafe names.
  pp.pp_strWorld = b.Text();
  pp.sgp_strLevel = b.Text();
  pp.sgp_strDemoToPlay = b.Text();
  ppi->StartWithParams(&pp);
  const CDifficultyOptions &dop = ppi->pi_pppParams->sgp_doDifficulty;
  FUZZ_CHECK(dop.do_iRespawnCredits >= -1 && dop.do_iRespawnCredits <= 1000);
  FUZZ_CHECK(dop.do_iExtraEnemyStrength >= 0 && dop.do_iExtraEnemyStrength <= 500);
  ppi->UpdateActiveSpawnFlags();
  FUZZ_CHECK((ppi->pi_ulActiveSpawnFlags & ~0x1F001EUL) == 0);
  ppi->StopGame();
  ppi->pi_jsqStates.Clear();
  return 0;
}
