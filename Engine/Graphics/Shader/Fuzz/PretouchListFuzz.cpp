// The key-list reader on outside text: whatever the lines hold, the keys it
// finds are written and read back as the same keys.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  std::vector<ULONG> aulKeys;
  shaParseKeyList((const char *)pubData, ctBytes, aulKeys);
  // Every key takes at least eight bytes of its own line.
  FUZZ_CHECK(aulKeys.size() * 8 <= ctBytes);
  const CString strList = shaFormatKeyList(aulKeys);
  std::vector<ULONG> aulAgain;
  shaParseKeyList(strList.ConstData(), (size_t)strList.Length(), aulAgain);
  FUZZ_CHECK(aulAgain == aulKeys);
  return 0;
}
