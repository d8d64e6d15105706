#include "Console/RCon/RConMessageQueue.h"
#include "Console/RCon/RConMessage.h"
#include "Console/ConsoleFilters.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>

SLONG rcon_slMaxBufferSize = 131072;

CRConMessageQueue::~CRConMessageQueue() { Clear(); }

void CRConMessageQueue::Clear(void) {
  rcmq_crcmbBlocks.DeleteAll();
  rcmq_iFirst = 0;
  rcmq_slTotal = 0;
}

BOOL CRConMessageQueue::Push(CRConMessage &rcm) {
  if (rcmq_slTotal > rcon_slMaxBufferSize) {
    // One marker stands for a whole run of dropped messages.
    const INDEX ctBlocks = rcmq_crcmbBlocks.Count();
    if (!IsEmpty() && !rcmq_crcmbBlocks[ctBlocks - 1]->rcmb_bOverflow) {
      CRConMessageBlock *prcmb = memNewObject<CRConMessageBlock>();
      prcmb->rcmb_bOverflow = TRUE;
      rcmq_crcmbBlocks.Add(prcmb);
    }
    return FALSE;
  }
  CExceptionContext ec;
  CStream &strm = rcm.GetStream();
  strm.SetPos_t(ec, 0);
  const SLONG slSize = ec.HasException() ? 0 : strm.GetSize();
  if (slSize <= 0) {
    if (ec.HasException()) conWarning("%1\n", ec.GetText());
    return FALSE;
  }
  CRConMessageBlock *prcmb = memNewObject<CRConMessageBlock>();
  rconResizeBytes(prcmb->rcmb_aubData, slSize);
  // A memory message gives its bytes in place; a file is read out.
  const UBYTE *pubData = strm.TakeSpan(slSize);
  if (pubData != nullptr) {
    memcpy(&prcmb->rcmb_aubData[0], pubData, (size_t)slSize);
  } else {
    strm.Read_t(ec, &prcmb->rcmb_aubData[0], slSize);
  }
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    memDeleteObject(prcmb);
    return FALSE;
  }
  rcmq_crcmbBlocks.Add(prcmb);
  rcmq_slTotal += slSize;
  return TRUE;
}

BOOL CRConMessageQueue::Pop(CRConMessage &rcm) {
  if (IsEmpty()) return FALSE;
  CRConMessageBlock *prcmb = rcmq_crcmbBlocks[rcmq_iFirst];
  rcmq_crcmbBlocks[rcmq_iFirst++] = nullptr;
  if (IsEmpty()) {
    rcmq_crcmbBlocks.PopAll();
    rcmq_iFirst = 0;
  } else if (rcmq_iFirst >= 64 && rcmq_iFirst * 2 >= rcmq_crcmbBlocks.Count()) {
    // Popping from the front moves nothing; the emptied front goes at once
    // when it is the larger part.
    const INDEX ctLeft = Count();
    for (INDEX i = 0; i < ctLeft; i++) rcmq_crcmbBlocks[i] = rcmq_crcmbBlocks[rcmq_iFirst + i];
    rcmq_crcmbBlocks.PopUntil(ctLeft);
    rcmq_iFirst = 0;
  }
  // A memory message is emptied; a message on a file just opened for
  // writing takes the bytes as it is.
  if (dynamic_cast<CMemStreamImp *>(rcm.GetStream().GetImp()) != nullptr) rcm.Reset();
  if (prcmb->rcmb_bOverflow) {
    rcm.WriteIndex(RMT_CONOUTPUT);
    rcm.WriteIndex(CMT_ERROR);
    rcm.WriteString(RCON_OVERFLOW_TEXT);
  } else {
    const INDEX ctBytes = prcmb->rcmb_aubData.Count();
    rcmq_slTotal -= ctBytes;
    CExceptionContext ec;
    rcm.GetStream().Write_t(ec, &prcmb->rcmb_aubData[0], ctBytes);
    if (ec.HasException()) conWarning("%1\n", ec.GetText());
  }
  rcm.Rewind();
  memDeleteObject(prcmb);
  return TRUE;
}

namespace {
constexpr ULONG _ulRConSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
constexpr SDeclRecord _adrRConMessageQueue[] = {
  MD_GLOBAL(rcon_slMaxBufferSize, "SLONG").Flags(_ulRConSavedCvar),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/RCon/RConMessageQueue", _adrRConMessageQueue);
