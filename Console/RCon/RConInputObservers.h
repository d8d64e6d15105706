#pragma once
// Observers of a session's input line: each hears every edit with the
// change flags (RCIL_TEXTCHANGED, RCIL_CURSORCHANGED).

#include "Engine/Base/Types.h"

class CDataType;
class CRConSession;

class CRCInputObserver {
public:
  CRConSession *rcio_prcsSession = nullptr;  // the session whose line it watches

  CRCInputObserver() = default;
  explicit CRCInputObserver(CRConSession *prcs) : rcio_prcsSession(prcs) {}
  virtual ~CRCInputObserver() = default;
  virtual CDataType *mdGetDataType(void) const;
  virtual void OnInputChanged(INDEX iFlags);
};

// Reports a change to the session's client as RMT_INPUTCHANGED: text
// changed (0/1), text, cursor changed (0/2), cursor, the server's current
// request id (-1 without a server, after a code guard).
class CRCSessionInputObserver : public CRCInputObserver {
public:
  CRCSessionInputObserver() = default;
  explicit CRCSessionInputObserver(CRConSession *prcs) : CRCInputObserver(prcs) {}
  CDataType *mdGetDataType(void) const override;
  void OnInputChanged(INDEX iFlags) override;
};

// A terminal's line: any change queues RCON_CUSTOM_UPDATEUSERLINE for the
// session itself, so that the prompt and line are redrawn when it writes to
// its client.
class CRCTelnetInputObserver : public CRCInputObserver {
public:
  CRConSession *m_rctsSession = nullptr;  // the telnet session

  CRCTelnetInputObserver() = default;
  explicit CRCTelnetInputObserver(CRConSession *prcs) : CRCInputObserver(prcs), m_rctsSession(prcs) {}
  CDataType *mdGetDataType(void) const override;
  void OnInputChanged(INDEX iFlags) override;
};
