#pragma once
// The menus' text helpers on any bytes, for the fuzz entry point and the
// test that runs its seeds. The first byte gives the pattern's length (its
// value modulo the bytes left), the pattern follows, the text is the rest;
// each ends at its first zero byte. Whatever the bytes: the upper case of
// the upper case is the same text, a first line holds no line feed, and a
// plain pattern short enough to be matched in the step bound matches itself
// and nothing else.

#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/Patterns/FirstLine.h"
#include "Engine/Base/Text/Patterns/WildcardMatch.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

struct STextHelpersRun {
  BOOL th_bMatched = FALSE;
  CString th_strUpper;
};

inline STextHelpersRun thFuzzTextHelpers(const uint8_t *pubData, size_t ctBytes) {
  STextHelpersRun th;
  if (ctBytes == 0) return th;
  const size_t ctPattern = pubData[0] % ctBytes;
  const std::string strPattern((const char *)pubData + 1, ctPattern);
  const std::string strText((const char *)pubData + 1 + ctPattern, ctBytes - 1 - ctPattern);
  const char *strP = strPattern.c_str(), *strT = strText.c_str();

  th.th_bMatched = strMatchWildcardEscaped(strP, strT);
  const BOOL bPlain = strpbrk(strP, "*?\\") == nullptr;
  if (bPlain && strlen(strT) < STR_WILDCARD_MAX_STEPS) FUZZ_CHECK(th.th_bMatched == (strcmp(strP, strT) == 0));
  if (bPlain && strlen(strP) < STR_WILDCARD_MAX_STEPS) FUZZ_CHECK(strMatchWildcardEscaped(strP, strP));

  th.th_strUpper = strToUpperUTF8(strT);
  FUZZ_CHECK(strcmp(strToUpperUTF8(th.th_strUpper).ConstData(), th.th_strUpper.ConstData()) == 0);
  const CString strLine = strFirstLine(strT);
  FUZZ_CHECK(strchr(strLine.ConstData(), '\n') == nullptr);
  FUZZ_CHECK(strncmp(strLine.ConstData(), strT, strlen(strLine.ConstData())) == 0);
  return th;
}
