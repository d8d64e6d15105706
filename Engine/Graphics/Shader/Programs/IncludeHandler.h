#pragma once
// Expansion of "#include <name>" lines in GPU program texts: GLSL has none of
// its own. One handler serves one compile. It lists every include it opened
// (a file opened twice is listed twice) and folds their texts into the
// include CRC, which the program cache keeps to tell a changed include.
//
//   CIncludeHandler ih;
//   const CString strText = ih.Expand(shaGetSourceText(ec, "Shaders/PlainShader.psh"));
//   // ih.ih_strIncludeList: "Engine/Graphics/Shader/Include/Macros.hs\n..."
//   // ih.GetIncludeCRC(): CRC-32 of the included texts in the order opened

#include "Engine/Base/Text/String.h"
#include <string>

// Includes nest at most this deep.
#define SHA_MAX_INCLUDE_DEPTH 16
// The expanded text never grows past this many bytes.
#define SHA_MAX_EXPANDED_TEXT (4 * 1024 * 1024)

class CIncludeHandler {
public:
  CString ih_strIncludeList;  // each name opened followed by "\n", in the order opened
  ULONG ih_ulIncludeCRC = 0;  // CRC-32 of the texts opened, in the order opened
  INDEX ih_ctOpened = 0;      // includes opened
  BOOL ih_bFailed = FALSE;    // a limit stopped the expansion

  // The text with every include line replaced by the included text, framed
  // by #line directives: the main text is source string 0 and the n-th
  // include opened is string n (line n of the include list), so compiler
  // messages point into the right file. Past the nesting depth or the size
  // limit the error is logged, an #error line ends the text and expansion
  // stops there. Sets the include list, count and CRC of this expansion.
  CString Expand(const char *strSource);
  // The CRC-32 of the texts opened; 0 when none was opened.
  ULONG GetIncludeCRC(void) const { return ih_ulIncludeCRC; }

private:
  std::string ih_strOut;   // the expanded text so far
  std::string ih_strList;  // the include list so far

  // Appends one text's lines, expanding its includes; FALSE once stopped.
  BOOL ExpandText(const char *strText, INDEX iString, INDEX iDepth);
  // Opens one include by its name below "Sources/": lists it, reads it
  // through the source cache and folds its text into the CRC. One that
  // cannot be read is logged with the failure and gives the empty text.
  CString Open(const char *strName);
  BOOL Append(const char *pch, size_t ct);
  // Logs the reason, ends the text with an #error line, stops expanding.
  BOOL Stop(const char *strReason, const char *strName);
};
