// What a standard telnet terminal sees and types: every received byte edits
// the session's input line on the server, and every message for the client
// becomes terminal output drawn over the prompt line.
#include "Console/Telnet/TelnetSession.h"
#include "Console/RCon/RConInputWrapper.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServerProtocol.h"
#include "Console/Telnet/TelnetServerProtocol.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Telnet bytes a client may send, as the negotiation report names them.
struct STelnetByteName {
  UBYTE tbn_ub;
  const char *tbn_strName;
};
constexpr STelnetByteName _atbnNames[] = {
  {1, "ECHO"},
  {3, "SUPPRESS GO AHEAD"},
  {24, "TERMINAL TYPE"},
  {31, "WINDOW SIZE"},
  {32, "TERMINAL SPEED"},
  {39, "ENVIRONMENT VARIABLES"},
  {235, "USE NON-STANDARD CLIENT"},
  {240, "END SUB NEGOTIATION"},
  {250, "SUB NEGOTIATION"},
  {251, "WILL"},
  {252, "WON'T"},
  {253, "DO"},
  {254, "DON'T"},
  {255, "COMMAND"},
};

CString TelnetByteName(UBYTE ub) {
  for (const STelnetByteName &tbn : _atbnNames) {
    if (tbn.tbn_ub == ub) return tbn.tbn_strName;
  }
  return CString::PrintF("<%1>", (INDEX)ub);
}

// The 7-bit character table's printable class.
BOOL IsTelnetPrintable(UBYTE ub) { return ub >= 32 && ub < 127; }

constexpr UBYTE TELNET_IAC = 255;
constexpr UBYTE TELNET_DO = 253;
constexpr UBYTE KEY_ESCAPE = 27;

}  // namespace

BOOL CRConTelnetSession::ProcessInput(void) {
  if (rctc_ctRecvBuffSize <= 0) return FALSE;
  CRConInputWrapper &rciw = rcs_rciwInput;
  const UBYTE ub = rctc_aubRecvBuffer[0];
  switch (ub) {
    case 0:
    case 10: break;
    case 1: rciw.SetCursor(0); break;
    case 3: QueueCustomForClient(RCON_CUSTOM_DISCONNECTCLIENT); break;
    case 5: rciw.SetCursor(rciw.GetString().Length()); break;
    case 8: rciw.DeleteChar(-1); break;
    case 9:
      if (rcts_lsLogin == LS_CONFIRMED) rciw.AutoComplete(+1);
      break;
    case 13: OnEnter(); break;
    case 21: rciw.SetString(""); break;
    case KEY_ESCAPE: return OnEscape();
    case 127: rciw.DeleteChar(0); break;
    case TELNET_IAC: {
      if (rctc_ctRecvBuffSize >= 3 && rctc_aubRecvBuffer[1] == TELNET_DO &&
          rctc_aubRecvBuffer[2] == RCTS_OPTION_NONSTANDARD_CLIENT) {
        rctc_bStandardTelnetSession = FALSE;
        DropReceived(3);
        return FALSE;
      }
      OnTelnetCommand();
      return TRUE;
    }
    default:
      // A byte the line does not take still moves the cursor. It is kept
      // from the line here rather than refused by the line's own guard,
      // which reports the program's mistakes, not what strangers type.
      if (IsTelnetPrintable(ub)) rciw.InsertChar((char)ub);
      rciw.SetCursor(rciw.GetCursor() + 1);
      break;
  }
  DropReceived(1);
  return TRUE;
}

void CRConTelnetSession::OnEnter(void) {
  CRConInputWrapper &rciw = rcs_rciwInput;
  switch (rcts_lsLogin) {
    case LS_CONFIRMED: {
      const CString strLine = rciw.GetString();
      CRConMessage rcm;
      rcm.WriteIndex(RMT_CMD_EXECUTE);
      rcm.WriteString(strLine);
      QueueForServer(rcm);
      // The line stays until the server answers that it ran it.
      if (rciw.rciw_prcchHistory != nullptr) rciw.AddToHistory(strLine);
      break;
    }
    case LS_REQUIRED: {
      if (strcmp(rciw.GetString().ConstData(), rcts_strAdminPassword.ConstData()) != 0) {
        QueueText(RCTS_INCORRECT_LOGIN);
      } else {
        ConfirmLogin();
      }
      rciw.SetString("");
      break;
    }
    case LS_DISABLED: {
      if (strcmp(rcts_strAdminPassword.ConstData(), "*") != 0) {
        rcts_lsLogin = LS_REQUIRED;
        rciw.SetString("");
      }
      break;
    }
  }
}

BOOL CRConTelnetSession::OnEscape(void) {
  CRConInputWrapper &rciw = rcs_rciwInput;
  // Too short to tell, or no sequence of ours: the escape byte alone goes.
  if (rctc_ctRecvBuffSize < 3 || rctc_aubRecvBuffer[1] != '[') {
    DropReceived(1);
    return TRUE;
  }
  // Only a logged-in terminal browses its client's history.
  const BOOL bConfirmed = rcts_lsLogin == LS_CONFIRMED && rciw.rciw_prcchHistory != nullptr;
  const INDEX ctLength = rciw.GetString().Length();
  switch (rctc_aubRecvBuffer[2]) {
    case 'A':
      if (bConfirmed) rciw.HistoryStep(+1);
      break;
    case 'B':
      if (bConfirmed) rciw.HistoryStep(-1);
      break;
    case 'C': rciw.SetCursor(rciw.GetCursor() + 1); break;
    case 'D': rciw.SetCursor(rciw.GetCursor() - 1); break;
    case 'H': rciw.SetCursor(0); break;
    case 'K': rciw.SetCursor(ctLength); break;
    case '1':
    case '4': {
      // ESC [ 1 ~ and ESC [ 4 ~: the fourth byte may come with the next read.
      if (rctc_ctRecvBuffSize < 4) return FALSE;
      if (rctc_aubRecvBuffer[3] != '~') {
        DropReceived(1);
        return TRUE;
      }
      rciw.SetCursor(rctc_aubRecvBuffer[2] == '1' ? 0 : ctLength);
      DropReceived(4);
      return TRUE;
    }
    default: DropReceived(1); return TRUE;
  }
  DropReceived(3);
  return TRUE;
}

void CRConTelnetSession::OnTelnetCommand(void) {
  if (rcts_bDebugNegotiations && rctc_ctReportedCommandBytes < RCTS_MAX_REPORTED_COMMAND_BYTES) {
    conInfo("Client feature request:\n");
    const INDEX ctReported = std::min(rctc_ctRecvBuffSize, RCTS_MAX_REPORTED_COMMAND_BYTES - rctc_ctReportedCommandBytes);
    for (INDEX i = 0; i < ctReported; i++) conInfo(" - %1\n", TelnetByteName(rctc_aubRecvBuffer[i]));
    rctc_ctReportedCommandBytes += ctReported;
  }
  // Whatever came with the command in the same read goes with it.
  rctc_ctRecvBuffSize = 0;
}

CString CRConTelnetSession::BuildUserLine(INDEX &iTerminalCursor) const {
  const CRConInputWrapper &rciw = rcs_rciwInput;
  switch (rcts_lsLogin) {
    case LS_CONFIRMED: {
      const CString strPrompt = "> ";
      iTerminalCursor = strPrompt.Length() + rciw.GetCursor();
      return strPrompt + rciw.GetString();
    }
    case LS_REQUIRED: {
      const CString strPrompt = "login: ";
      iTerminalCursor = strPrompt.Length() + rciw.GetCursor();
      CString strLine = strPrompt;
      for (INDEX i = 0; i < rciw.GetString().Length(); i++) strLine += "*";
      return strLine;
    }
    case LS_DISABLED:
    default: {
      const CString strPrompt = "login: ";
      iTerminalCursor = strPrompt.Length();
      return strPrompt + "(*DISABLED*)";
    }
  }
}

void CRConTelnetSession::Redraw(const CString &strNew, const CString &strOld, INDEX iCursor, BOOL bFinish) {
  CString strOut = "\r";
  const INDEX ctNew = strNew.Length();
  const INDEX ctOld = strOld.Length();
  // What covers the old line is the new text's first line only: a text with
  // line feeds may count more characters and still leave the old ones
  // showing behind it.
  INDEX ctCovering = 0;
  const char *strNewText = strNew.ConstData();
  while (ctCovering < ctNew && strNewText[ctCovering] != '\n' && strNewText[ctCovering] != '\r') ctCovering++;
  if (ctOld > ctCovering) {
    for (INDEX i = 0; i < ctOld; i++) strOut += " ";
    strOut += "\r";
  }
  strOut += strNew;
  if (iCursor != -1 && iCursor != ctNew) {
    strOut += "\r";
    strOut += strNew.Left(iCursor);
  } else if (bFinish) {
    strOut += "\r";
  }
  // In the telnet stream a data byte 255 goes doubled: alone it would start
  // a command the terminal obeys.
  std::string strSent;
  strSent.reserve((size_t)strOut.Length());
  for (const char *pch = strOut.ConstData(); *pch != 0; pch++) {
    strSent += *pch;
    if ((UBYTE)*pch == TELNET_IAC) strSent += *pch;
  }
  SendBytes(strSent.data(), (INDEX)strSent.size());
}

CRConTelnetSession::EOutputResult CRConTelnetSession::HandleOutput(CBaseRConServerProtocol *prcsp,
                                                                    CRConMessage &rcm) {
  rcm.Rewind();
  const INDEX iType = rcm.ReadIndex();
  switch (iType) {
    case RMT_CMD_EXECUTED: rcs_rciwInput.SetString(""); return OR_NOTHING;
    case RMP_CUSTOM: {
      const CString strName = rcm.ReadString();
      if (strName == RCON_CUSTOM_UPDATEUSERLINE) {
        INDEX iCursor = -1;
        const CString strLine = BuildUserLine(iCursor);
        // Every key queues a redraw or two; those after the first find the
        // line drawn already.
        if (iCursor == rctc_iLastCursor && strLine == rctc_strLastLine) return OR_NOTHING;
        Redraw(strLine, rctc_strLastLine, iCursor, FALSE);
        rctc_strLastLine = strLine;
        rctc_iLastCursor = iCursor;
        return OR_WRITTEN;
      }
      if (strName == RCON_CUSTOM_SENDTEXT) {
        Redraw(rcm.ReadString(), rctc_strLastLine, -1, TRUE);
        rctc_strLastLine = "";
        rctc_iLastCursor = -1;
        QueueUpdateUserLine();
        return OR_WRITTEN;
      }
      if (strName == RCON_CUSTOM_SENDCOMMAND) {
        const CStaticStackArray<UBYTE> aubBytes = rcm.ReadBytes();
        if (aubBytes.Count() == 0) return OR_NOTHING;
        SendBytes(&aubBytes[0], aubBytes.Count());
        return OR_WRITTEN;
      }
      if (strName == RCON_CUSTOM_DISCONNECTCLIENT) {
        if (CODEGUARD_CHECK(prcsp == nullptr)) return OR_NOTHING;
        prcsp->RemoveSession(this);
        return OR_REMOVED;
      }
      return OR_NOTHING;
    }
    case RMT_CONOUTPUT: {
      // Console output is for logged-in terminals only.
      if (rcts_lsLogin != LS_CONFIRMED) return OR_NOTHING;
      rcm.ReadIndex();
      Redraw(rcm.ReadString(), rctc_strLastLine, -1, TRUE);
      rctc_strLastLine = "";
      rctc_iLastCursor = -1;
      QueueUpdateUserLine();
      return OR_WRITTEN;
    }
    default: return OR_NOTHING;
  }
}
