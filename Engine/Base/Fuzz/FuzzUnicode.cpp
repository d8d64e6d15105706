// UTF-8 and UTF-16 conversions of outside text, both ways. A well-formed text
// survives the round trip unchanged; any text converts without a fault.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/WString.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

// Whether the bytes are well-formed UTF-8 without a zero byte (no overlong
// forms, no surrogates, nothing above 0x10FFFF).
bool IsWellFormedUTF8(const std::string &str) {
  for (size_t i = 0; i < str.size();) {
    const unsigned char ch = (unsigned char)str[i];
    if (ch == 0) return false;
    size_t ct;
    unsigned long ulCode;
    if (ch < 0x80) { i++; continue; }
    if (ch >= 0xC2 && ch <= 0xDF) { ct = 1; ulCode = ch & 0x1F; }
    else if (ch >= 0xE0 && ch <= 0xEF) { ct = 2; ulCode = ch & 0x0F; }
    else if (ch >= 0xF0 && ch <= 0xF4) { ct = 3; ulCode = ch & 0x07; }
    else return false;
    if (i + ct >= str.size()) return false;
    for (size_t j = 1; j <= ct; j++) {
      const unsigned char chNext = (unsigned char)str[i + j];
      if ((chNext & 0xC0) != 0x80) return false;
      ulCode = (ulCode << 6) | (chNext & 0x3F);
    }
    if ((ct == 2 && ulCode < 0x800) || (ct == 3 && ulCode < 0x10000) || ulCode > 0x10FFFF ||
        (ulCode >= 0xD800 && ulCode <= 0xDFFF)) {
      return false;
    }
    i += ct + 1;
  }
  return true;
}

// Whether the units are well-formed UTF-16 without a zero unit.
bool IsWellFormedUTF16(const std::vector<char16_t> &awch) {
  for (size_t i = 0; i < awch.size(); i++) {
    const char16_t wch = awch[i];
    if (wch == 0) return false;
    if (wch >= 0xDC00 && wch <= 0xDFFF) return false;
    if (wch >= 0xD800 && wch <= 0xDBFF) {
      if (i + 1 >= awch.size() || awch[i + 1] < 0xDC00 || awch[i + 1] > 0xDFFF) return false;
      i++;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  // The bytes as UTF-8.
  const std::string strBytes((const char *)pubData, ctBytes);
  const CWString wstr = CWString::FromUTF8(strBytes.c_str());
  const CString strBack = CString::FromWide(wstr);
  if (IsWellFormedUTF8(strBytes)) FUZZ_CHECK(strcmp(strBack, strBytes.c_str()) == 0);
  for (INDEX iPos = 0; iPos < (INDEX)strlen(strBytes.c_str());) {
    const INDEX iBefore = iPos;
    strDecodeUTF8Char(strBytes.c_str(), iPos);
    FUZZ_CHECK(iPos > iBefore && iPos <= (INDEX)strlen(strBytes.c_str()));
  }

  // The bytes as UTF-16 units, cut at the first zero unit.
  std::vector<char16_t> awch;
  for (size_t i = 0; i + 1 < ctBytes; i += 2) {
    const char16_t wch = (char16_t)(pubData[i] | (pubData[i + 1] << 8));
    if (wch == 0) break;
    awch.push_back(wch);
  }
  awch.push_back(0);
  const CString strUTF8 = CString::FromWide(awch.data());
  const CWString wstrBack = CWString::FromUTF8(strUTF8);
  awch.pop_back();
  if (IsWellFormedUTF16(awch)) {
    FUZZ_CHECK((size_t)wstrBack.Length() == awch.size());
    FUZZ_CHECK(memcmp(wstrBack.ConstData(), awch.data(), awch.size() * sizeof(char16_t)) == 0);
  }
  return 0;
}
