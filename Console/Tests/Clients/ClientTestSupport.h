#pragma once
// What the client tests share: the protocol names registered for one test
// (as their services do) and taken out again, and a recorder of what a
// remote input client hands its callbacks.

#include "Console/Clients/RConClient.h"
#include "Console/Clients/RConClientProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <string>
#include <vector>

namespace clt {

// The three protocol names while it lives, with the reflected classes they
// name; a name the process registered already stays as it was.
class CProtocolNames {
public:
  BOOL pn_abRegistered[3] = {FALSE, FALSE, FALSE};
  CProtocolNames() {
    rttDeclareCore();
    if (rconFindClientProtocol("telnet", "CTelnetRConClientProtocol") < 0) {
      rconStartTelnetClientProtocol();
      pn_abRegistered[0] = TRUE;
    }
    if (rconFindClientProtocol("file", "CFileRConClientProtocol") < 0) {
      rconStartFileClientProtocol();
      pn_abRegistered[1] = TRUE;
    }
    if (rconFindClientProtocol("local", "CLocalRConClientProtocol") < 0) {
      rconStartLocalClientProtocol();
      pn_abRegistered[2] = TRUE;
    }
  }
  ~CProtocolNames() {
    if (pn_abRegistered[0]) rconStopTelnetClientProtocol();
    if (pn_abRegistered[1]) rconStopFileClientProtocol();
    if (pn_abRegistered[2]) rconStopLocalClientProtocol();
  }
  CProtocolNames(const CProtocolNames &) = delete;
  CProtocolNames &operator=(const CProtocolNames &) = delete;
};

// One message a callback got: its type and, for loopbacks, console output
// and input-line reports, the text.
struct SHeard {
  std::string h_strWho;
  INDEX h_iType = -1;
  std::string h_strText;
  INDEX h_iRequest = -2;  // an input-line report's request id
};

// A callback's user data: who it is and where it writes.
struct SListener {
  std::string l_strWho;
  std::vector<SHeard> *l_pahHeard = nullptr;
};

inline void Hear(void *pvUserData, INDEX iType, CRConMessage &rcm) {
  SListener &l = *static_cast<SListener *>(pvUserData);
  SHeard h;
  h.h_strWho = l.l_strWho;
  h.h_iType = iType;
  if (iType == RMT_LOOPBACK) {
    h.h_strText = rcm.ReadString().ConstData();
  } else if (iType == RMT_CONOUTPUT) {
    rcm.ReadIndex();
    h.h_strText = rcm.ReadString().ConstData();
  } else if (iType == RMT_INPUTCHANGED) {
    rcm.ReadIndex();
    h.h_strText = rcm.ReadString().ConstData();
    rcm.ReadIndex();
    rcm.ReadIndex();
    h.h_iRequest = rcm.ReadIndex();
  }
  l.l_pahHeard->push_back(h);
}

// Who heard which text, of the messages of one type, in order.
inline std::vector<std::string> Texts(const std::vector<SHeard> &ah, INDEX iType, BOOL bWho = FALSE) {
  std::vector<std::string> astr;
  for (const SHeard &h : ah) {
    if (h.h_iType == iType) astr.push_back(bWho ? h.h_strWho + ":" + h.h_strText : h.h_strText);
  }
  return astr;
}

// A loopback message of one text.
inline void BuildLoopback(CRConMessage &rcm, const char *strText) {
  rcm.WriteIndex(RMT_LOOPBACK);
  rcm.WriteString(strText);
}

}  // namespace clt
