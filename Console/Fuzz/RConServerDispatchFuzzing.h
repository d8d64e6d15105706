#pragma once
// Any bytes as one client message through the remote-console server's
// dispatch, on a session of the in-process protocol: the server takes it in
// the frame it arrives, answers only with whole messages of the server's
// kinds, leaves the session's line consistent and no edit's request id
// behind.

#include "Console/RCon/RConInputWrapper.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include <cstddef>
#include <cstdint>

inline void rconfuzzDispatch(CRConSession *prcs, const uint8_t *pubData, size_t ctSize) {
  CRConMessage rcm;
  if (ctSize > 0) {
    CExceptionContext ec;
    rcm.GetStream().Write_t(ec, pubData, (SLONG)ctSize);
    FUZZ_CHECK(!ec.HasException());
  }
  prcs->QueueForServer(rcm);
  rconStepServer();
  FUZZ_CHECK(prcs->rcs_rcmqToServer.IsEmpty());
  FUZZ_CHECK(rconCurrentRequestID() == -1);
  const INDEX iCursor = prcs->rcs_rciwInput.GetCursor();
  FUZZ_CHECK(iCursor >= 0 && iCursor <= prcs->rcs_rciwInput.GetString().Length());
  CRConMessage rcmOut;
  while (prcs->FetchForClient(rcmOut)) {
    const INDEX iType = rcmOut.ReadIndex();
    FUZZ_CHECK(iType == RMT_LOOPBACK || iType == RMT_AUTOCOMPLETELIST || iType == RMT_GETCMDHELP
               || iType == RMT_HISTORYLIST || iType == RMT_FAVORITELIST || iType == RMT_CMD_EXECUTED
               || iType == RMT_INPUTCHANGED || iType == RMT_CONOUTPUT);
  }
}
