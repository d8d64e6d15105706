// Any bytes as an XML file, read the way the program's readers do: nested
// elements found by peeking, their ends expected, text elements looked for.
#include "Engine/Base/Text/XMLReader.h"
#include "Engine/Base/Fuzz/FuzzStream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 65536) return 0;
  CStream strm;
  fuzzFillStream(strm, pubData, ctSize);
  CExceptionContext ec;
  CStreamTextInput sti(strm);
  CXMLReader xr;
  xr.Open_t(ec, sti);
  if (!ec.HasException()) {
    xr.ExpectStartTag_t(ec, "A");
    for (INDEX i = 0; i < 1000 && !ec.HasException(); i++) {
      if (xr.PeekStartTag_t(ec, "B")) {
        xr.ReadQuoted_t(ec);
        xr.ExpectEndTag_t(ec, "B");
      } else {
        xr.ExpectEndTag_t(ec, "A");
        break;
      }
    }
  }
  CExceptionContext ecText;
  strm.SetPos_t(ecText, 0);
  xmlReadTextElement(ecText, strm, "T");
  return 0;
}
