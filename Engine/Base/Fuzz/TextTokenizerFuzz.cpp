// Any bytes as a source, with every switch on, read to the end.
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/TextTokenizer.h"
#include <cstddef>
#include <cstdint>

static const STokenDelimiter _atdDelimiters[] = {
  {TDF_COMMENT | TDF_MULTILINE, "/*", "*/"},
  {TDF_COMMENT | TDF_SINGLELINE, "//", nullptr},
  {TDF_STRING, "\"", "\""},
  {TDF_STRING | TDF_MULTILINE, "[[", "]]"},
  {0, nullptr, nullptr},
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  // The first byte holds the switches and the rest is the source, so a one-byte input is an empty
  // source and an empty input has nothing to read.
  if (ctSize < 1 || ctSize > 65536) return 0;
  const UBYTE ubSwitches = pubData[0];
  CTextTokenizer tt((const char *)pubData + 1, (INDEX)ctSize - 1, "fuzz.txt");
  tt.tt_atdDelimiters = _atdDelimiters;
  tt.tt_bReportErrors = FALSE;
  tt.tt_bLineEndTokens = (ubSwitches & 1) != 0;
  tt.tt_bJoinStrings = (ubSwitches & 2) != 0;
  tt.tt_bListMode = (ubSwitches & 4) != 0;
  // This bit counts the other way round: a first byte of 5 gives line-end tokens and list mode,
  // and leaves keywords exact because bit 8 is clear.
  tt.tt_ktKeywords.kt_bExact = (ubSwitches & 8) == 0;
  tt.AddKeyword(1, "if");
  tt.AddKeyword(2, "while");
  tt.AddOperator(3, "+");
  tt.AddOperator(4, "++");
  tt.AddOperator(5, "<<=");
  CExceptionContext ec;
  for (INDEX i = 0; i < 200000; i++) {
    CToken *ptok = tt.NextToken(ec);
    if (ptok == nullptr || ptok->tok_iID == TID_END) break;
    // At i = 7, 15, 23 and so on the token is handed back and read again, so the source still
    // advances.
    if ((i & 7) == 7) tt.PushBack(*ptok), tt.NextToken(ec);
  }
  return 0;
}
