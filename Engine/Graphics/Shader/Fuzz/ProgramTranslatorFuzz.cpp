// The low-level program translator on outside texts: the first byte chooses
// the target and the device's pixel program version, the rest is the text
// (given the dialect's prefix when the byte asks). It ends, and its usage
// mask names texture registers only.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramTranslator.h"
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  if (ctBytes < 1) return 0;
  const UBYTE ubChoice = pubData[0];
  const GfxAPI ga = (ubChoice & 1) != 0 ? GFX_API_OGL : GFX_API_D3D;
  gfx_iPixelProgramVersion = (ubChoice & 2) != 0 ? 30 : 14;
  static const char *const astrPrefixes[4] = {"", "DRvs.1.1\n", "DRps.1.1\n", "DRps.1.4\n"};
  std::string strText = astrPrefixes[(ubChoice >> 2) & 3];
  strText.append((const char *)pubData + 1, ctBytes - 1);
  ULONG ulMask = 0;
  const CString strOut = shaTranslateGPUProgram(strText.c_str(), ga, ulMask);
  FUZZ_CHECK((ulMask & ~0xFFUL) == 0);
  // Texts outside the dialect pass unchanged.
  if (strText.compare(0, 4, "DRvs") != 0 && strText.compare(0, 4, "DRps") != 0 && strlen(strText.c_str()) >= 8) {
    FUZZ_CHECK(strcmp(strOut, strText.c_str()) == 0);
  }
  return 0;
}
