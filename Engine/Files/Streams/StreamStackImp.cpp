// The stream stack as the implementation of a CStream opened with Open_t.

#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

// The stack shows the top layer's span as its own: each operation first
// gives back what the front took (the top's position moves with it), and
// shows the top's span again when it returns.
struct SStackSpanLoan {
  CStreamStackStreamImp &ssl_ssi;
  explicit SStackSpanLoan(CStreamStackStreamImp &ssi) : ssl_ssi(ssi) {
    // A null front span means there is nothing to give back, and the top keeps its own pointers.
    if (ssi.si_pubSpanNext != nullptr && ssi.ssi_pstrmTop != nullptr) {
      CStreamImp *pimpTop = ssi.ssi_pstrmTop->strm_pimp;
      pimpTop->si_pubSpanNext = ssi.si_pubSpanNext;
      pimpTop->si_pubSpanEnd = ssi.si_pubSpanEnd;
    }
  }
  // Looks up the top again instead of remembering it from the constructor, because Start_t sets it
  // and Finish_t and Abandon_t clear it while a loan is alive. Without a top the three pointers
  // become null, so the front can't go on using a buffer of a closed layer.
  ~SStackSpanLoan() {
    CStreamImp *pimpTop = ssl_ssi.ssi_pstrmTop != nullptr ? ssl_ssi.ssi_pstrmTop->strm_pimp : nullptr;
    ssl_ssi.si_pubSpanNext = pimpTop != nullptr ? pimpTop->si_pubSpanNext : nullptr;
    ssl_ssi.si_pubSpanEnd = pimpTop != nullptr ? pimpTop->si_pubSpanEnd : nullptr;
    ssl_ssi.si_pubSpanRoomEnd = pimpTop != nullptr ? pimpTop->si_pubSpanRoomEnd : nullptr;
  }
};

}  // namespace

// The mode must precede OpenFile, which refuses an empty one, and the signature step must precede
// Build, after which no layer can be added. On an exception ssi_pstrmTop stays null, and
// strmCreateStackImp_t deletes the object.
void CStreamStackStreamImp::Start_t(CExceptionContext &ec, const char *strFileName, const char *strAccess,
                                    INDEX iCredentials) {
  ssi_ss.SetMode(strAccess);
  ssi_ss.SetCredentials(iCredentials, FALSE, FALSE);
  ssi_ss.OpenFile(ec, strFileName);
  if (ec.HasException()) return;
  if (strCompareNoCase(strAccess, "w") == 0) {
    // Levels 0 and 1 are written plain.
    if (iCredentials >= STRM_CREDENTIALS_LOCAL) sgnReadSignatureStream(ec, ssi_ss);
  } else {
    sgnCheckStreamSignature(ec, ssi_ss);
  }
  if (ec.HasException()) return;
  // No top is set yet when the loan is constructed, so it lends nothing; its destructor then shows
  // the span of the top assigned below.
  SStackSpanLoan ssl(*this);
  ssi_pstrmTop = &ssi_ss.Build();
}


// The top is null until Start_t succeeds and again after a successful Finish_t or Abandon_t.
// Callers test the returned pointer, and the exception is already set when it is null.
CStream *CStreamStackStreamImp::Top_t(CExceptionContext &ec) {
  if (ssi_pstrmTop == nullptr) ec.SetFileError("Stream stack wasn't properly initialized.", ssi_ss.GetName());
  return ssi_pstrmTop;
}

void CStreamStackStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  SStackSpanLoan ssl(*this);
  if (CStream *pstrm = Top_t(ec)) pstrm->Peek_t(ec, pvBuffer, slCount);
}

void CStreamStackStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  SStackSpanLoan ssl(*this);
  // The front counted the bytes already; the top's own front must not again.
  if (CStream *pstrm = Top_t(ec)) pstrm->strm_pimp->Read_t(ec, pvBuffer, slCount);
}

// Unlike Read_t, this goes through the top's CStream and not straight to its implementation.
void CStreamStackStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  SStackSpanLoan ssl(*this);
  if (CStream *pstrm = Top_t(ec)) pstrm->Write_t(ec, pvBuffer, slCount);
}

void CStreamStackStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  SStackSpanLoan ssl(*this);
  if (CStream *pstrm = Top_t(ec)) pstrm->SetPos_t(ec, slOffset);
}

void CStreamStackStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  SStackSpanLoan ssl(*this);
  if (CStream *pstrm = Top_t(ec)) pstrm->SeekEnd_t(ec, slOffset);
}

// The loan matters most here, as the target depends on the current position. If the top's span
// began at 100 and the front took 10 bytes, a step of -1 must lead to 109; without giving the span
// back it would lead to 99.
void CStreamStackStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  SStackSpanLoan ssl(*this);
  if (CStream *pstrm = Top_t(ec)) pstrm->SeekRelative_t(ec, slOffset);
}

// Passes the size on only for a stack without credentials and with a single layer, where the top
// is the file itself. With more layers the size of the top would not be the size of the file.
void CStreamStackStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  SStackSpanLoan ssl(*this);
  if (ssi_ss.ss_iCredentials != STRM_CREDENTIALS_NONE) {
    ec.SetFileError("Stream size can't be dynamically changed. Use CStreamStack object directly and providede size "
                    "on initialization.",
                    ssi_ss.GetName());
    return;
  }
  if (ssi_ss.GetLayerCount() > 1) {
    ec.SetFileError("StreamStack opened witout credentials should have only one stream layer?", ssi_ss.GetName());
    return;
  }
  if (CStream *pstrm = Top_t(ec)) pstrm->SetSize_t(ec, slSize);
}

// Moves no position and reads no data, so it needs no loan. It is the quiet way to ask whether
// there is a top, with neither a code guard nor an exception.
BOOL CStreamStackStreamImp::IsValid(void) {
  return ssi_pstrmTop != nullptr && ssi_pstrmTop->IsValid();
}

void CStreamStackStreamImp::Finish_t(CExceptionContext &ec) {
  SStackSpanLoan ssl(*this);
  ssi_ss.Finish_t(ec);
  // On failure the top is kept, so the stream can still be abandoned. On success it is cleared
  // before the loan ends, which empties the front's span.
  if (!ec.HasException()) ssi_pstrmTop = nullptr;
}

// Clears the top under the same condition as Finish_t, so later operations fail in Top_t or at a
// code guard.
void CStreamStackStreamImp::Abandon_t(CExceptionContext &ec) {
  SStackSpanLoan ssl(*this);
  ssi_ss.Abandon_t(ec);
  if (!ec.HasException()) ssi_pstrmTop = nullptr;
}

INDEX CStreamStackStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  SStackSpanLoan ssl(*this);
  if (CStream *pstrm = Top_t(ec)) return pstrm->ReadAhead_t(ec, slCount, pvBuffer);
  return 0;
}

SLONG CStreamStackStreamImp::GetSize(void) {
  SStackSpanLoan ssl(*this);
  if (CODEGUARD_CHECK(ssi_pstrmTop == nullptr)) return 0;
  return ssi_pstrmTop->GetSize();
}

// The top must first learn what the front consumed, or the position would lag behind by those
// bytes.
SLONG CStreamStackStreamImp::GetPos(void) {
  SStackSpanLoan ssl(*this);
  if (CODEGUARD_CHECK(ssi_pstrmTop == nullptr)) return -1;
  return ssi_pstrmTop->GetPos();
}

BOOL CStreamStackStreamImp::IsAtEOF(void) {
  SStackSpanLoan ssl(*this);
  // Answering TRUE without a top ends loops that read until the end of the stream.
  if (CODEGUARD_CHECK(ssi_pstrmTop == nullptr)) return TRUE;
  return ssi_pstrmTop->IsAtEOF();
}

void CStreamStackStreamImp::GetSizes(SStreamSizes &ss) {
  SStackSpanLoan ssl(*this);
  // The method has no context to report through, so a missing top is noted in a local one and ss
  // stays unchanged.
  CExceptionContext ec;
  if (CStream *pstrm = Top_t(ec)) pstrm->GetSizes(ss);
}

// Gives the level that SetCredentials derived from the key name, which can differ from the number
// passed to Start_t.
INDEX CStreamStackStreamImp::GetCredentials(void) {
  if (CODEGUARD_CHECK(ssi_pstrmTop == nullptr)) return STRM_CREDENTIALS_NONE;
  return ssi_ss.ss_iCredentials;
}

void CStreamStackStreamImp::GetDescription(CString &strDescription) {
  if (CODEGUARD_CHECK(ssi_pstrmTop == nullptr)) {
    strDescription = "<error>";
    return;
  }
  ssi_pstrmTop->GetDescription(strDescription);
}
