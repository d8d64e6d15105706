#pragma once
// A small pull reader for the program's simple XML files: a declaration,
// nested elements and text with the five predefined entities. It takes a
// text input (a stream gives one: CStreamTextInput) into memory as it opens
// and keeps no tree: the caller asks for the elements it expects, in order. The
// first error stops the reading with "<description>(<line>): <message>" in
// the context; the caller reports it and abandons the file.
//
//   CXMLReader xr;
//   xr.Open_t(ec, ti);
//   xr.ExpectStartTag_t(ec, "ITEMS");
//   while (xr.PeekStartTag_t(ec, "ITEM")) { ...; xr.ExpectEndTag_t(ec, "ITEM"); }
//   xr.ExpectEndTag_t(ec, "ITEMS");
//
// Attributes are read in the order the file format fixes them
// (ReadAttribute_t after the start tag's name). Comments, CDATA and
// processing instructions are not read.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/TextInput.h"
#include <string>

class CXMLReader {
public:
  CTextInput *xr_ptiInput = nullptr;
  INDEX xr_iLine = 1;
  // A start tag whose ">" is not read yet: its name in the text (none while
  // the length is 0).
  size_t xr_iPendingTag = 0;
  size_t xr_ctPendingTag = 0;
  // The input's bytes, the next one to read and the input's description.
  std::string xr_strText;
  size_t xr_iNext = 0;
  CString xr_strDescription;

  // Starts on the input (kept, not owned): takes all its bytes, then reads
  // the declaration. An encoding other than UTF-8 only logs a warning.
  void Open_t(CExceptionContext &ec, CTextInput &ti);
  void SkipWhiteSpace_t(CExceptionContext &ec, BOOL bRequired);
  void Expect_t(CExceptionContext &ec, const char *strText);
  // Characters up to (not including) the first of the stop set.
  CString ReadUntil_t(CExceptionContext &ec, const char *strStopChars);
  // A double-quoted value (no line feed inside), entities replaced.
  CString ReadQuoted_t(CExceptionContext &ec);
  // The next attribute of the start tag being read, which must have the
  // name: white space (required), "name=" and its quoted value.
  CString ReadAttribute_t(CExceptionContext &ec, const char *strName);
  // Closes a pending tag and reads the next start tag's name.
  CString ReadStartTag_t(CExceptionContext &ec);
  void ExpectStartTag_t(CExceptionContext &ec, const char *strName);
  // Whether the next start tag has the name; when not, the reading position,
  // the line and the pending tag are as they were.
  BOOL PeekStartTag_t(CExceptionContext &ec, const char *strName);
  // The end of the element (also the "/>" form).
  void ExpectEndTag_t(CExceptionContext &ec, const char *strName);

  // Leaves "%1(%2): %3" (description, line, message) in the context.
  template<class... Args> void Error_t(CExceptionContext &ec, const char *strTemplate, const Args &...args) {
    ErrorV_t(ec, strTemplate, SFormatArgArray<Args...>(args...).Get());
  }
  void ErrorV_t(CExceptionContext &ec, const char *strTemplate, const SFormatArgs &args);

  CString GetPendingTag(void) const { return TextAt(xr_iPendingTag, xr_ctPendingTag); }

private:
  // Moves up to the first of the stop set; where it started.
  size_t ScanUntil_t(CExceptionContext &ec, const char *strStopChars);
  void ReadStartTagName_t(CExceptionContext &ec);
  BOOL IsText(size_t iStart, size_t ct, const char *strText) const;
  CString TextAt(size_t iStart, size_t ct) const;
  char ReadChar_t(CExceptionContext &ec);
  char PeekChar_t(CExceptionContext &ec);
};

// Replaces "&lt;", "&gt;", "&quot;", "&apos;" and then "&amp;" (letter case of
// the names ignored) in every occurrence.
CString xmlUnescape(const CString &str);
