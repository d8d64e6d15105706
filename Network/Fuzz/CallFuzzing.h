#pragma once
// Any bytes as a remote call's argument bytes, against the test entity's
// functions of every argument type, received by a server or a client.
// Whatever the bytes, the decoder stays inside them, and a call either runs
// its function once or fails with the function not run.

#include "Network/Tests/Calls/CallTestEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <vector>

// The first byte picks the function, the second the receiving side (bit 0:
// a client); the rest are the argument bytes.
inline BOOL netfuzzInvokeCall(const uint8_t *pubData, size_t ctSize) {
  if (ctSize < 2) return FALSE;
  cteDeclare();
  static const char *const _astrFunctions[] = {"Ping", "Aim", "Say", "Broadcast", "Local", "Precise", "Every", "Read"};
  const char *strFunction = _astrFunctions[pubData[0] % (sizeof(_astrFunctions) / sizeof(_astrFunctions[0]))];
  CCallTestEntity *pen = cteNewEntity();
  CCallTestEntity *penOther = cteNewEntity();
  CCallTestNetwork ctn;
  ctn.ctn_eRole = (pubData[1] & 1) != 0 ? CTR_CLIENT : CTR_SERVER;
  ctn.ctn_apenKnown = {pen, penOther};
  // A client knows the other entity under a server handle of its own.
  ctn.ctn_mapServerToLocal = {{0x01000002, penOther->GetHandle().GetValue()}};
  CNetworkInterface *pniSaved = netGetNetworkInterface();
  netSetNetworkInterface(&ctn);

  // The bytes are copied so that a read past them is one past the copy.
  const std::vector<UBYTE> aub(pubData + 2, pubData + ctSize);
  const INDEX iFunction = CCallDispatcher::FindFunctionIndex(mdTypeOf<CCallTestEntity>(), IDENT(strFunction));
  FUZZ_CHECK(iFunction >= 0);
  CExceptionContext ec;
  netGetCallDispatcher().InvokeRemoteCall_t(ec, FALSE, pen->GetHandle().GetValue(), iFunction, aub.data(),
                                           aub.data() + aub.size());
  const BOOL bRan = pen->cte_ctCalls == 1;
  FUZZ_CHECK(pen->cte_ctCalls <= 1 && penOther->cte_ctCalls == 0);
  FUZZ_CHECK(bRan != ec.HasException());
  // A handle that arrived names one of the entities, or none.
  const CEntity *penArrived = pen->cte_ctvEvery.ctv_hen.Get();
  FUZZ_CHECK(penArrived == nullptr || penArrived == penOther);

  netSetNetworkInterface(pniSaved);
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  nfc.nfc_bExecutingReceivedCall = FALSE;
  nfc.nfc_iSenderClient = -1;
  cteDeleteEntity(pen);
  cteDeleteEntity(penOther);
  return bRan;
}
