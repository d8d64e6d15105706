// Text elements read from a stream directly, without the XML reader.

#include "Engine/Files/Streams/StreamTextInput.h"
#include "Engine/Base/Text/XMLReader.h"
#include <string>

CString xmlReadElementText_t(CExceptionContext &ec, CStream &strm, const char *strTag, BOOL bRequired) {
  const CString strStart = CString::PrintF("<%1>", strTag);
  const CString strEnd = CString::PrintF("</%1>", strTag);
  if (!strm.ExpectWord_t(ec, strStart, bRequired) || ec.HasException()) return CString();
  std::string strText;
  const size_t ctEnd = (size_t)strEnd.Length();
  for (;;) {
    if (strm.IsAtEOF()) {
      if (bRequired) ec.SetErrorF("%1 : Expected word %2", strm.GetDescription(), strEnd);
      return CString();
    }
    char ch = 0;
    // Read_t and not ReadTextChar_t, so tabs and line ends inside the element arrive unchanged.
    strm.Read_t(ec, &ch, 1);
    if (ec.HasException()) return CString();
    strText += ch;
    // Compares the tail after every byte. For the tag "a" the end is 4 long, so "xy</a>" matches
    // at size 6 and is cut to "xy" below.
    if (strText.size() >= ctEnd && strText.compare(strText.size() - ctEnd, ctEnd, strEnd.ConstData()) == 0) break;
  }
  strText.resize(strText.size() - ctEnd);
  CString strResult;
  strResult.Assign(strText.data(), (INDEX)strText.size());
  // Unescaping comes last, so an escaped end tag within the text can't end the element.
  return xmlUnescape(strResult);
}

// An empty result can mean a missing start tag, a missing end tag or an empty element.
CString xmlReadTextElement(CExceptionContext &ec, CStream &strm, const char *strTag) {
  // Not finding the element is an answer, not an error.
  CExceptionContext ecRead(&ec);
  return xmlReadElementText_t(ecRead, strm, strTag, FALSE);
}
