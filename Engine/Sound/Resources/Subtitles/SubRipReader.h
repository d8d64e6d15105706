#pragma once
// What the sound, movie and credits readers share of a SubRip text (".srt",
// and the credits' ".crt"): lines that end at the end of the text, the time
// line and the tag that may open an entry's first line.
//
//   CString strLine;
//   while (srtReadLine(ec, strm, strLine)) { ... }
//   SSubRipTimes srt = srtScanTimes("00:00:01,500 --> 00:00:04,000");

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CExceptionContext;
class CStream;

// One line without its end (a line feed, a carriage return or a pair of
// them). FALSE at the end of the text, when nothing is left to read.
BOOL srtReadLine(CExceptionContext &ec, CStream &strm, CString &strLine);
// Skips empty lines and reads the entry number from the next line (0 when
// it does not begin with one). FALSE at the end of the text.
BOOL srtReadEntryNumber(CExceptionContext &ec, CStream &strm, INDEX &iNumber);

// A time line "h:m:s,ms --> h:m:s,ms", in seconds.
struct SSubRipTimes {
  BOOL srt_bStart = FALSE;    // the start time matched
  BOOL srt_bStop = FALSE;     // and the stop time too
  FLOAT srt_fStart = 0.0f;
  FLOAT srt_fStop = 0.0f;
  INDEX srt_ctChars = 0;      // characters the two times took, both matched
};
SSubRipTimes srtScanTimes(const char *strLine);

struct SSubRipAttribute {
  CString sra_strName;    // trimmed
  CString sra_strValue;   // without its quotes
};
// A tag that opens a first line: "<" and a word, then name=value attributes
// up to the first ">", after which the line's text goes on. FALSE when the
// line does not begin with "<" or holds no ">" after it.
BOOL srtSplitTag(const CString &strLine, CString &strWord, CStaticStackArray<SSubRipAttribute> &asra,
                 CString &strRest);
