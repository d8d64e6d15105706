/*
 * Cuts a SubRip text into lines, entry numbers, times and tag attributes. srtReadLine takes the
 * stream byte by byte and srtReadEntryNumber builds on it, while srtScanTimes and srtSplitTag work
 * on a line already read. The place in the text is held by the stream alone, so callers must read
 * the number, the time line and the text lines in file order.
 */
#include "Engine/Sound/Resources/Subtitles/SubRipReader.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include <string>

BOOL srtReadLine(CExceptionContext &ec, CStream &strm, CString &strLine) {
  strLine.Clear();
  // Testing for the end first tells it apart from an empty line, which gives TRUE and an empty
  // string. "A" with a line feed behind it is one line, then FALSE.
  if (ec.HasException() || strm.IsAtEOF()) return FALSE;
  std::string str;
  while (!strm.IsAtEOF()) {
    char ch = 0;
    strm.Read_t(ec, &ch, 1);
    if (ec.HasException()) return FALSE;
    if (ch == 10 || ch == 13) {
      // CR LF and LF CR end one line.
      const char chOther = ch == 13 ? 10 : 13;
      if (!strm.IsAtEOF()) {
        char chNext = 0;
        // Only peeked, as the character may belong to the next line: two line feeds in a row are
        // two line ends.
        strm.Peek_t(ec, &chNext, 1);
        if (!ec.HasException() && chNext == chOther) strm.Read_t(ec, &chNext, 1);
      }
      break;
    }
    str.push_back(ch);
  }
  strLine.Assign(str.data(), (INDEX)str.size());
  // A last line without a line end also gives TRUE.
  return !ec.HasException();
}

namespace {

// Reads an integer at the position (optional sign, at least one digit);
// FALSE when there is none. Digits past what fits are still taken.
BOOL SrtScanInteger(const char *&pch, SQUAD &sqValue) {
  // Works on a copy of the position, so that the caller's pointer moves only on success.
  const char *pchAt = pch;
  BOOL bNegative = FALSE;
  if (*pchAt == '-' || *pchAt == '+') bNegative = *pchAt++ == '-';
  if (*pchAt < '0' || *pchAt > '9') return FALSE;
  SQUAD sq = 0;
  for (; *pchAt >= '0' && *pchAt <= '9'; pchAt++) {
    // Once the value has ten digits the rest are passed over, which keeps it far from overflowing:
    // 12345678901 gives 1234567890.
    if (sq < 1000000000LL) sq = sq * 10 + (*pchAt - '0');
  }
  sqValue = bNegative ? -sq : sq;
  pch = pchAt;
  return TRUE;
}

// "h:m:s,ms" at the position, in seconds.
BOOL SrtScanTime(const char *&pch, FLOAT &fSeconds) {
  const char *pchAt = pch;
  SQUAD asq[4];
  static const char achSeparators[3] = {':', ':', ','};
  for (INDEX i = 0; i < 4; i++) {
    if (!SrtScanInteger(pchAt, asq[i])) return FALSE;
    // The terminating zero matches no separator, so a short text returns here before anything
    // behind it is read.
    if (i < 3 && *pchAt++ != achSeparators[i]) return FALSE;
  }
  // The last part is a whole number of milliseconds, not a decimal fraction: "0:0:1,5" is 1.005
  // seconds, and "00:01:02,500" is 60 + 2 + 0.5 = 62.5.
  fSeconds = (FLOAT)((double)asq[0] * 3600.0 + (double)asq[1] * 60.0 + (double)asq[2] + (double)asq[3] / 1000.0);
  pch = pchAt;
  return TRUE;
}

}  // namespace

BOOL srtReadEntryNumber(CExceptionContext &ec, CStream &strm, INDEX &iNumber) {
  CString strLine;
  do {
    if (!srtReadLine(ec, strm, strLine)) return FALSE;
    strLine.Trim();
  } while (strLine.IsEmpty());
  const char *pch = strLine.ConstData();
  SQUAD sq = 0;
  // What stands behind the digits is ignored, so "12 x" gives 12.
  iNumber = SrtScanInteger(pch, sq) ? (INDEX)sq : 0;
  return TRUE;
}

SSubRipTimes srtScanTimes(const char *strLine) {
  SSubRipTimes srt;
  const char *pch = strLine;
  // The early returns hand back what matched so far; the two flags tell the caller how far that
  // was.
  if (!SrtScanTime(pch, srt.srt_fStart)) return srt;
  srt.srt_bStart = TRUE;
  static const char strArrow[] = " --> ";
  for (const char *pchArrow = strArrow; *pchArrow != 0; pchArrow++) {
    // The arrow needs exactly one blank on each side. A line that ends early differs at its
    // terminating zero and stops the loop there.
    if (*pch++ != *pchArrow) return srt;
  }
  FLOAT fStop = 0.0f;
  if (!SrtScanTime(pch, fStop)) return srt;
  srt.srt_bStop = TRUE;
  srt.srt_fStop = fStop;
  srt.srt_ctChars = (INDEX)(pch - strLine);
  return srt;
}

BOOL srtSplitTag(const CString &strLine, CString &strWord, CStaticStackArray<SSubRipAttribute> &asra,
                 CString &strRest) {
  const std::string str(strLine.ConstData());
  if (str.empty() || str[0] != '<') return FALSE;
  // The first ">" closes the tag even inside a quoted value.
  const size_t iClose = str.find('>', 1);
  if (iClose == std::string::npos) return FALSE;
  const std::string strInside = str.substr(1, iClose - 1);
  size_t i = 0;
  while (i < strInside.size() && strInside[i] != ' ') i++;
  strWord = CString(strInside.substr(0, i).c_str());
  asra.Clear();
  while (i < strInside.size()) {
    while (i < strInside.size() && strInside[i] == ' ') i++;
    if (i >= strInside.size()) break;
    // The name runs up to the "=", blanks included: in "bold size=3" the one attribute is named
    // "bold size".
    const size_t iNameStart = i;
    while (i < strInside.size() && strInside[i] != '=') i++;
    SSubRipAttribute &sra = asra.Push();
    sra.sra_strName = CString(strInside.substr(iNameStart, i - iNameStart).c_str());
    sra.sra_strName.Trim();
    if (i >= strInside.size()) break;  // a name without a value
    i++;
    size_t iValueStart = i;
    size_t iValueEnd = 0;
    // Quotes let a value hold blanks: <b style="Big Red">Hi gives the word b, style with Big Red,
    // and the rest Hi. Without a closing quote the value takes all that is left of the tag.
    if (i < strInside.size() && strInside[i] == '"') {
      iValueStart = ++i;
      while (i < strInside.size() && strInside[i] != '"') i++;
      iValueEnd = i;
      if (i < strInside.size()) i++;
    } else {
      while (i < strInside.size() && strInside[i] != ' ') i++;
      iValueEnd = i;
    }
    sra.sra_strValue = CString(strInside.substr(iValueStart, iValueEnd - iValueStart).c_str());
  }
  strRest = CString(str.substr(iClose + 1).c_str());
  return TRUE;
}
