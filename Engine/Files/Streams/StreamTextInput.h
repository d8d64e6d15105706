#pragma once
// A stream as a source of text for the base's readers (CTextInput), and the
// text elements read from a stream directly.
//
//   CStreamTextInput sti(strm);
//   CXMLReader xr;
//   xr.Open_t(ec, sti);

#include "Engine/Base/Text/TextInput.h"
#include "Engine/Files/Streams/Stream.h"

class CStreamTextInput : public CTextInput {
public:
  CStream &sti_strm;

  explicit CStreamTextInput(CStream &strm) : sti_strm(strm) {}
  BOOL IsAtEOF(void) override { return sti_strm.IsAtEOF(); }
  void ReadChar_t(CExceptionContext &ec, char &ch) override { sti_strm.Read_t(ec, &ch, 1); }
  void PeekChar_t(CExceptionContext &ec, char &ch) override { sti_strm.Peek_t(ec, &ch, 1); }
  INDEX ReadBlock_t(CExceptionContext &ec, char *pchBuffer, INDEX ctMax) override {
    const SLONG slLeft = sti_strm.GetSize() - sti_strm.GetPos();
    if (slLeft <= 0 || ctMax <= 0) return CTextInput::ReadBlock_t(ec, pchBuffer, ctMax);
    const INDEX ct = slLeft < ctMax ? (INDEX)slLeft : ctMax;
    sti_strm.Read_t(ec, pchBuffer, ct);
    return ec.HasException() ? 0 : ct;
  }
  SLONG GetPos(void) override { return sti_strm.GetPos(); }
  void SetPos_t(CExceptionContext &ec, SLONG slPos) override { sti_strm.SetPos_t(ec, slPos); }
  CString GetDescription(void) override { return sti_strm.GetDescription(); }
};

// A whole text element found by its start tag "<name>" after white space:
// the text up to "</name>", unescaped. Empty when the tag is not there or the
// stream ends first.
CString xmlReadTextElement(CExceptionContext &ec, CStream &strm, const char *strTag);
// The same for readers that need the element: with bRequired a missing start
// tag or end tag leaves "%1 : Expected word %2" in the context.
CString xmlReadElementText_t(CExceptionContext &ec, CStream &strm, const char *strTag, BOOL bRequired);
