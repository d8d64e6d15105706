#pragma once
// Any bytes read as a remote-console message: a type, every kind of field
// and a choice list. Every read ends inside the bytes, a failed one gives 0
// or an empty value, and a message that a queue takes pops with the same
// bytes.

#include "Console/Completion/RConInputChoices.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConMessageQueue.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

inline void confuzzReadMessage(const uint8_t *pubData, size_t ctSize) {
  CRConMessage rcm;
  CExceptionContext ec;
  rcm.GetStream().CreateMemoryStream_t(ec, pubData, (SLONG)ctSize);
  FUZZ_CHECK(!ec.HasException());
  const SLONG slSize = rcm.GetSize();

  const INDEX iType = rcm.ReadIndex();
  (void)rconGetMessageTypeName(iType);
  CRConInputChoices rcic;
  const INDEX ctErrors = rcm.rcm_ctFieldErrors;
  if (rcic.Read(rcm)) {
    FUZZ_CHECK(rcm.rcm_ctFieldErrors == ctErrors);
    for (INDEX i = 0; i < rcic.Count(); i++) {
      FUZZ_CHECK(rcic[i].rcci_iCursorOffset >= 0 && rcic[i].rcci_iCursorOffset <= rcic[i].rcci_strFullLine.Length());
    }
  } else {
    FUZZ_CHECK(rcic.Count() == 0);
  }
  FUZZ_CHECK(rcm.GetPos() <= slSize);
  for (INDEX i = 0; i < 8; i++) {
    const INDEX ctBefore = rcm.rcm_ctFieldErrors;
    const CString str = rcm.ReadString();
    FUZZ_CHECK(rcm.rcm_ctFieldErrors == ctBefore || str.IsEmpty());
    const CStaticStackArray<UBYTE> aub = rcm.ReadBytes();
    FUZZ_CHECK(aub.Count() <= slSize);
    FUZZ_CHECK(rcm.GetPos() <= slSize);
  }

  // Through a queue the bytes stay as they were.
  CRConMessageQueue rcmq;
  CRConMessage rcmOut;
  if (rcmq.Push(rcm)) {
    FUZZ_CHECK(rcmq.Pop(rcmOut));
    FUZZ_CHECK(rcmOut.GetSize() == slSize && rcmOut.GetPos() == 0);
    CStaticStackArray<UBYTE> aubOut;
    rconResizeBytes(aubOut, slSize);
    rcmOut.GetStream().Read_t(ec, &aubOut[0], slSize);
    FUZZ_CHECK(!ec.HasException() && memcmp(&aubOut[0], pubData, ctSize) == 0);
  } else {
    FUZZ_CHECK(ctSize == 0 && rcmq.IsEmpty());
  }
}
