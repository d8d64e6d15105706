#pragma once
// A source of text for the base's readers (the XML reader): bytes read one at
// a time with one of look-ahead, a position to come back to, and a
// description for messages. The file layer's streams give one
// (CStreamTextInput), so the readers need not know streams.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Log/Exception.h"

class CTextInput {
public:
  virtual ~CTextInput() = default;
  virtual BOOL IsAtEOF(void) = 0;
  // The next byte, consumed or not; a failure goes to the context.
  virtual void ReadChar_t(CExceptionContext &ec, char &ch) = 0;
  virtual void PeekChar_t(CExceptionContext &ec, char &ch) = 0;
  // Up to ctMax bytes into the buffer; how many were read, 0 at the end or
  // on a failure. One byte at a time unless the source has a faster way.
  virtual INDEX ReadBlock_t(CExceptionContext &ec, char *pchBuffer, INDEX ctMax) {
    INDEX ct = 0;
    while (ct < ctMax && !IsAtEOF()) {
      ReadChar_t(ec, pchBuffer[ct]);
      if (ec.HasException()) return ct;
      ct++;
    }
    return ct;
  }
  virtual SLONG GetPos(void) = 0;
  virtual void SetPos_t(CExceptionContext &ec, SLONG slPos) = 0;
  // What the messages name as the text's origin (a file name).
  virtual CString GetDescription(void) = 0;
};
