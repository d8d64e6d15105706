// Formatted scanning of outside text: a template and a text, both from the
// input (split at the first zero byte), read into every kind of variable.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/WString.h"
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  const std::string strAll((const char *)pubData, ctBytes);
  const size_t iSplit = strAll.find('\0');
  const std::string strTemplate = iSplit == std::string::npos ? std::string("%1 %2") : strAll.substr(0, iSplit);
  const std::string strText = iSplit == std::string::npos ? strAll : strAll.substr(iSplit + 1);
  const CString strOwnText(strText.c_str());

  char ch = 0;
  char16_t wch = 0;
  SLONG sl = 0;
  ULONG ul = 0;
  SQUAD sq = 0;
  UQUAD uq = 0;
  FLOAT f = 0.0f;
  CString str;
  CWString wstr;
  const INDEX ctRead = strScanF(strOwnText, strTemplate.c_str(), &sl, &f, &str, &ul, &sq, &uq, &ch, &wch, &wstr);
  // What was read lies within the text.
  FUZZ_CHECK(ctRead <= (INDEX)strlen(strOwnText));
  FUZZ_CHECK(str.Length() <= (INDEX)strlen(strOwnText));
  // Every template again with each single kind in place of argument 1.
  strScanF(strOwnText, strTemplate.c_str(), &f);
  strScanF(strOwnText, strTemplate.c_str(), &str);
  strScanF(strOwnText, strTemplate.c_str(), &wstr);
  strScanF(strOwnText, strTemplate.c_str(), &uq);
  return 0;
}
