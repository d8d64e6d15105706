// Any bytes as the start options of a dedicated server on a test instance
// with no world: the options are kept as text, the refused world ends the
// program's run without a game, and the game type they ask for is one of
// the two a server runs.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 1024) return 0;
  fuzzQuietLog();
  static CProjectInstance *ppi = memNewObject<CProjectInstance>();
  // The world is refused before any file is opened.
  gam_strLevel = "../NoWorld.wld";
  prj_bLANServer = 1;
  const std::string strOptions(reinterpret_cast<const char *>(pubData), ctSize);
  ppi->StartGame(CString(strOptions.c_str()));
  FUZZ_CHECK(ppi->pi_strStartOptions == CString(strOptions.c_str()));
  FUZZ_CHECK(!ppi->pi_bRunning);
  FUZZ_CHECK(ppi->pi_psimSimulation == nullptr);
  ppi->pi_bRunning = TRUE;
  // What a server on a world that is there would be: one of the two types.
  const EGameType gt = prjGetStartOptionsGameType(ppi->pi_strStartOptions);
  FUZZ_CHECK(gt == GT_COOPERATIVE || gt == GT_DEATHMATCH);
  return 0;
}
