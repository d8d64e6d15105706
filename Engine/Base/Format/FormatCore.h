#pragma once
// Pieces shared by the formatter, the float printer and the scanner.

#include "Engine/Base/Types.h"
#include "Engine/Base/Format/FormatArgs.h"

// Option flags of a parsed argument.
#define FOF_LEFT      0x0001  // "-"
#define FOF_PLUS      0x0002  // "+"
#define FOF_BLANK     0x0004  // " "
#define FOF_ZERO      0x0008  // "0"
#define FOF_HASH      0x0010  // "#"
#define FOF_HEXLOWER  0x0020  // "x"
#define FOF_HEXUPPER  0x0040  // "X"
#define FOF_EXPLOWER  0x0080  // "e"
#define FOF_EXPUPPER  0x0100  // "E"
#define FOF_FIXED     0x0200  // "f"
#define FOF_QUOTE     0x0400  // "q"
#define FOF_HEX       (FOF_HEXLOWER | FOF_HEXUPPER)

// One argument as the fetch step yields it.
struct SFormatParsedArg {
  ULONG fpa_ulTag = 0;
  ULONG fpa_ulFlags = 0;
  INDEX fpa_iWidth = -1;      // -1 when none
  INDEX fpa_iPrecision = -1;  // -1 when none
  union {
    SQUAD sq;
    UQUAD uq;
    FLOAT f;      // kind 7, narrowed from the double in the list
    DOUBLE d;
    const void *p;
  } fpa_value = {0};

  ULONG Kind(void) const { return fpa_ulTag & FMT_TAG_KINDMASK; }
  BOOL IsByRef(void) const { return (fpa_ulTag & FMT_TAG_BYREF) != 0; }
};

// Parses an option text into flags, width and precision; false when invalid.
BOOL fmtParseOption(const char *strOption, SFormatParsedArg &fpa);
// Fetches argument n (counted from 1); false when it is missing, untagged or
// has an invalid option text.
BOOL fmtFetchArg(const SFormatArgs &args, INDEX iArg, SFormatParsedArg &fpa);

// The output side of the formatter.
struct SFormatOutput {
  FFormatOutput fo_pfOutput;
  void *fo_pvData;
  void Put(char ch) { fo_pfOutput(fo_pvData, ch); }
  void Repeat(char ch, INDEX ct) { for (INDEX i = 0; i < ct; i++) fo_pfOutput(fo_pvData, ch); }
  void Text(const char *str) { for (; *str != 0; str++) fo_pfOutput(fo_pvData, *str); }
};

// Writes a 32-bit float by the engine's own conversion.
void fmtEmitFloat(SFormatOutput &out, FLOAT fValue, const SFormatParsedArg &fpa);

// Gives the next input character; false when the input has ended.
typedef BOOL (*FScanInput)(void *pvData, char &ch);
// Scans from any character source. Returns the characters consumed or -1;
// bLookAhead tells whether a character was read ahead and not consumed.
INDEX strScanCore(FScanInput pfInput, void *pvData, const char *strTemplate, const SFormatArgs &args,
                  BOOL &bLookAhead);
