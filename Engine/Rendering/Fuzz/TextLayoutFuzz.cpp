// Text layout on outside texts (scripts, the HUD, debug objects): the first
// bytes choose the wrap width, the scale and the style; the rest is the text,
// any bytes. Layout ends with one record per character, its breaks ascend,
// and wrapping gives text whose every line feed comes from the text or a break.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <string>

namespace {

CFontInstance &FuzzFont(void) {
  static CFontInstance *pfi = nullptr;
  if (pfi == nullptr) {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    static CFontInstance fi;
    fi.SetFont(fntCreateBuiltInFont());
    pfi = &fi;
  }
  return *pfi;
}

INDEX CountChars(const char *strText, INDEX &ctLineFeeds) {
  INDEX ct = 0, iPos = 0;
  ctLineFeeds = 0;
  for (;;) {
    const ULONG ulChar = strDecodeUTF8Char(strText, iPos);
    if (ulChar == 0) return ct;
    ctLineFeeds += ulChar == '\n';
    ct++;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  if (ctBytes < 3) return 0;
  CFontInstance &fi = FuzzFont();
  const FLOAT fWidth = (FLOAT)pubData[0] * 2.0f - 20.0f;
  fi.fi_fScale = 0.25f + (FLOAT)(pubData[1] & 0x0F);
  fi.fi_fSmallCapsScale = (pubData[1] & 0x10) ? 0.5f : 1.0f;
  fi.fi_ulFlags = pubData[2] & (FNT_BOLD | FNT_ITALIC);
  if (pubData[2] & 0x80) fi.fi_ulFlags |= FNT_FIXED_WIDTH | FNT_UPPERCASE;
  fi.fi_pixFixedWidth = (pubData[2] & 0x40) ? -1 : (PIX)(pubData[2] & 0x0F);
  const std::string strRaw((const char *)pubData + 3, ctBytes - 3);
  const CString strText(strRaw.c_str());

  INDEX ctLineFeeds = 0;
  const INDEX ctChars = CountChars(strText, ctLineFeeds);
  CTextLayout tl;
  txtComputeLineBreaks(strText, &fi, tl, TRUE, fWidth);
  FUZZ_CHECK(tl.tl_avPositions.Count() == ctChars);
  FUZZ_CHECK(tl.tl_avSizes.Count() == ctChars && tl.tl_aboxTexCoords.Count() == ctChars);
  for (INDEX i = 1; i < tl.tl_aiBreaks.Count(); i++) FUZZ_CHECK(tl.tl_aiBreaks[i] >= tl.tl_aiBreaks[i - 1]);
  for (INDEX i = 0; i < tl.tl_aiBreaks.Count(); i++) FUZZ_CHECK(tl.tl_aiBreaks[i] >= 0 && tl.tl_aiBreaks[i] < ctChars);

  CString strWrapped;
  txtWrapText(strWrapped, strText, &fi, fWidth);
  INDEX ctWrappedFeeds = 0;
  CountChars(strWrapped, ctWrappedFeeds);
  FUZZ_CHECK(ctWrappedFeeds <= ctLineFeeds + tl.tl_aiBreaks.Count());
  Vector2f vSize;
  txtMeasureText(vSize, strText, &fi);
  FUZZ_CHECK(vSize.x >= 0.0f && vSize.y >= 0.0f);
  return 0;
}
