// Any text as the connection data a peer sends: either both numbers are
// whole values in range and are taken, or the game keeps its parameters.

#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 256) return 0;
  fuzzQuietLog();
  static CProjectInstance *ppi = memNewObject<CProjectInstance>();
  // A text ends at its first zero byte, as a received text does.
  const std::string strData(reinterpret_cast<const char *>(pubData), ctSize);
  const EGameDifficulty gdBefore = ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty;
  const EGameType gtBefore = ppi->pi_pppParams->sgp_gtGameType;
  ppi->SetConnectionData(CString(strData.c_str()));
  const INDEX iDifficulty = ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty;
  const INDEX iGameType = ppi->pi_pppParams->sgp_gtGameType;
  const BOOL bKept = iDifficulty == gdBefore && iGameType == gtBefore;
  FUZZ_CHECK(bKept || (iDifficulty >= GD_CASUAL && iDifficulty <= GD_FRANTIC && iGameType >= GT_SINGLEPLAYER &&
                       iGameType <= GT_CAPTURETHEFLAG));
  FUZZ_CHECK(ppi->pi_ulActiveSpawnFlags == prjComputeSpawnFlags(iDifficulty, iGameType) || bKept);
  return 0;
}
