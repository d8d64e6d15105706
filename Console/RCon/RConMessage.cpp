#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Streams/StreamOpen.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <bit>
#include <typeinfo>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "message fields are stored as the host holds them");

namespace {

// The largest block a message keeps when it is emptied for reuse.
constexpr SLONG RCM_KEPT_BLOCK = 65536;

const char *const rcm_astrTypeNames[RMT_COUNT] = {
  "RMT_NONE",           "RMP_CUSTOM",       "RMT_LOOPBACK",         "RMT_CMD_EXECUTE", "RMT_CURSOROFFSET",
  "RMT_SETSTRING",      "RMT_SETOFFSET",    "RMT_INSERTSTRING",     "RMT_DELETESTRING", "RMT_AUTOCOMPLETE",
  "RMT_AUTOCOMPLETELIST", "RMT_GETCMDHELP", "RMT_HISTORYLIST",      "RMT_FAVORITELIST", "RMT_ADDFAVORITE",
  "RMT_REMOVEFAVORITE", "RMT_CMD_EXECUTED", "RMT_INPUTCHANGED",     "RMT_CONOUTPUT",
};

// A field's failure is the stranger's, not the program's: logged, not passed on.
void ReportFieldError(CExceptionContext &ec, CRConMessage &rcm) {
  if (!ec.HasException()) return;
  conWarning("%1\n", ec.GetText());
  rcm.rcm_ctFieldErrors++;
}

// Writes into the room a memory stream shows, so that a field needs no
// exception context; FALSE, with nothing written, when it does not fit.
BOOL RcmPutInSpan(CStream &strm, const void *pv1, SLONG ct1, const void *pv2, SLONG ct2) {
  CStreamImp *pimp = strm.GetImp();
  if (pimp->si_pubSpanNext == nullptr || pimp->si_pubSpanRoomEnd - pimp->si_pubSpanNext < (ptrdiff_t)ct1 + ct2) {
    return FALSE;
  }
  memcpy(pimp->si_pubSpanNext, pv1, (size_t)ct1);
  if (ct2 > 0) memcpy(pimp->si_pubSpanNext + ct1, pv2, (size_t)ct2);
  pimp->si_pubSpanNext += ct1 + ct2;
  if (pimp->si_pubSpanEnd < pimp->si_pubSpanNext) pimp->si_pubSpanEnd = pimp->si_pubSpanNext;
  return TRUE;
}

// A string or byte array wholly in the span: its bytes in place, the
// position moved past it. Null, with nothing taken, otherwise (the careful
// path then reads it and reports what is wrong).
const UBYTE *RcmTakeFieldInSpan(CStream &strm, INDEX &ctBytes) {
  const CStreamImp *pimp = strm.GetImp();
  const ptrdiff_t ctSpan = pimp->si_pubSpanEnd - pimp->si_pubSpanNext;
  if (pimp->si_pubSpanNext == nullptr || ctSpan < (ptrdiff_t)sizeof(INDEX)) return nullptr;
  memcpy(&ctBytes, pimp->si_pubSpanNext, sizeof(INDEX));
  if (ctBytes < 0 || ctBytes > ctSpan - (ptrdiff_t)sizeof(INDEX)) return nullptr;
  const UBYTE *pub = strm.TakeSpan((SLONG)sizeof(INDEX) + ctBytes);
  return pub != nullptr ? pub + sizeof(INDEX) : nullptr;
}

}  // namespace

void rconResizeBytes(CStaticStackArray<UBYTE> &aubBytes, INDEX ctBytes) {
  if (ctBytes < 0) ctBytes = 0;
  if (aubBytes.sa_ctCapacity < ctBytes) aubBytes.Reallocate(ctBytes);
  // Bytes need no construction: the count alone makes them part of the array.
  aubBytes.sa_ctCount = ctBytes;
}

const char *rconGetMessageTypeName(INDEX iType) {
  return iType >= 0 && iType < RMT_COUNT ? rcm_astrTypeNames[iType] : "";
}

CRConMessage::CRConMessage() { rcm_strmData.CreateMemoryStream(); }

CRConMessage::~CRConMessage() = default;

void CRConMessage::OpenFile_t(CExceptionContext &ec, const char *strPath, const char *strMode) {
  // Until the file is open the message is empty: a failed open leaves
  // nothing that a field could be read from or written to.
  rcm_strmData.Close();
  if (strMode == nullptr || (strCompareNoCase(strMode, "r") != 0 && strCompareNoCase(strMode, "w") != 0)) {
    ec.SetFileError("Invalid mode selection! (r | w supported.)", strPath != nullptr ? strPath : "");
    return;
  }
  strmOpenFile_t(ec, rcm_strmData, strPath, strMode);
}

void CRConMessage::Close_t(CExceptionContext &ec) {
  rcm_strmData.Finish_t(ec);
  rcm_strmData.CreateMemoryStream();
}

namespace {

// The stream's memory implementation, or null. The plain one is recognised
// without a walk through the class tree.
CMemStreamImp *RcmMemoryImp(CStream &strm) {
  CStreamImp *pimp = strm.GetImp();
  if (pimp == nullptr) return nullptr;
  if (typeid(*pimp) == typeid(CMemStreamImp)) return static_cast<CMemStreamImp *>(pimp);
  return dynamic_cast<CMemStreamImp *>(pimp);
}

// A message used again and again (a session's fetches, the forwarded
// console lines) keeps its block; an unusually large or limited one is
// replaced by a plain new stream.
void RcmEmpty(CStream &strm, CMemStreamImp *pms) {
  if (pms != nullptr && pms->ms_slMaxSize == 0 && pms->ms_iCredentials == STRM_CREDENTIALS_NONE &&
      pms->ms_slCapacity <= RCM_KEPT_BLOCK) {
    pms->Empty();
  } else {
    strm.CreateMemoryStream();
  }
}

}  // namespace

void CRConMessage::Reset(void) {
  RcmEmpty(rcm_strmData, RcmMemoryImp(rcm_strmData));
  rcm_ctFieldErrors = 0;
}

BOOL CRConMessage::ResetIfInMemory(void) {
  CMemStreamImp *pms = RcmMemoryImp(rcm_strmData);
  if (pms == nullptr) return FALSE;
  RcmEmpty(rcm_strmData, pms);
  rcm_ctFieldErrors = 0;
  return TRUE;
}

SLONG CRConMessage::GetBytesLeft(void) const {
  const SLONG slLeft = rcm_strmData.GetSize() - rcm_strmData.GetPos();
  return slLeft > 0 ? slLeft : 0;
}

void CRConMessage::WriteIndex(INDEX iValue) {
  if (RcmPutInSpan(rcm_strmData, &iValue, sizeof(iValue), nullptr, 0)) return;
  CExceptionContext ec;
  rcm_strmData.Write_t(ec, &iValue, sizeof(iValue));
  ReportFieldError(ec, *this);
}

void CRConMessage::WriteBytes(const void *pvBytes, INDEX ctBytes) {
  if (ctBytes < 0 || (ctBytes > 0 && pvBytes == nullptr)) ctBytes = 0;
  if (RcmPutInSpan(rcm_strmData, &ctBytes, sizeof(ctBytes), pvBytes, ctBytes)) return;
  CExceptionContext ec;
  rcm_strmData.Write_t(ec, &ctBytes, sizeof(ctBytes));
  if (!ec.HasException() && ctBytes > 0) rcm_strmData.Write_t(ec, pvBytes, ctBytes);
  ReportFieldError(ec, *this);
}

void CRConMessage::WriteString(const char *strText) {
  if (strText == nullptr) strText = "";
  WriteBytes(strText, (INDEX)strlen(strText));
}

void CRConMessage::WriteBytes(const CStaticStackArray<UBYTE> &aubBytes) {
  WriteBytes(aubBytes.Count() > 0 ? &aubBytes[0] : nullptr, aubBytes.Count());
}

INDEX CRConMessage::ReadIndex(void) {
  INDEX iValue = 0;
  if (const UBYTE *pub = rcm_strmData.TakeSpan(sizeof(iValue))) {
    memcpy(&iValue, pub, sizeof(iValue));
    return iValue;
  }
  CExceptionContext ec;
  rcm_strmData.Read_t(ec, &iValue, sizeof(iValue));
  if (ec.HasException()) iValue = 0;
  ReportFieldError(ec, *this);
  return iValue;
}

namespace {

// The count of a string or byte array, checked against what the stream
// still holds, so that a hostile count never allocates what is not there.
INDEX ReadFieldCount_t(CExceptionContext &ec, CRConMessage &rcm) {
  INDEX ctBytes = 0;
  rcm.rcm_strmData.Read_t(ec, &ctBytes, sizeof(ctBytes));
  if (ec.HasException()) return 0;
  if (ctBytes < 0 || ctBytes > rcm.GetBytesLeft()) {
    ec.SetErrorF("Invalid field size in a remote console message: %1 bytes with %2 left.", ctBytes,
                 (INDEX)rcm.GetBytesLeft());
    return 0;
  }
  return ctBytes;
}

}  // namespace

CString CRConMessage::ReadString(void) {
  CString strText;
  INDEX ctInSpan = 0;
  if (const UBYTE *pubText = RcmTakeFieldInSpan(rcm_strmData, ctInSpan)) {
    strText.Assign((const char *)pubText, ctInSpan);
    return strText;
  }
  CExceptionContext ec;
  const INDEX ctBytes = ReadFieldCount_t(ec, *this);
  if (!ec.HasException() && ctBytes > 0) {
    // A memory message gives its bytes in place.
    const UBYTE *pubText = rcm_strmData.TakeSpan(ctBytes);
    if (pubText != nullptr) {
      strText.Assign((const char *)pubText, ctBytes);
    } else {
      CStaticStackArray<UBYTE> aubText;
      rconResizeBytes(aubText, ctBytes);
      rcm_strmData.Read_t(ec, &aubText[0], ctBytes);
      if (!ec.HasException()) strText.Assign((const char *)&aubText[0], ctBytes);
    }
  }
  ReportFieldError(ec, *this);
  if (ec.HasException()) strText.Clear();
  return strText;
}

CStaticStackArray<UBYTE> CRConMessage::ReadBytes(void) {
  CExceptionContext ec;
  CStaticStackArray<UBYTE> aubBytes;
  const INDEX ctBytes = ReadFieldCount_t(ec, *this);
  if (!ec.HasException() && ctBytes > 0) {
    rconResizeBytes(aubBytes, ctBytes);
    rcm_strmData.Read_t(ec, &aubBytes[0], ctBytes);
    if (ec.HasException()) aubBytes.Clear();
  }
  ReportFieldError(ec, *this);
  return aubBytes;
}

void CRConMessage::Rewind(void) {
  // A memory stream keeps its position in the span it shows: back to its start.
  CStreamImp *pimp = rcm_strmData.GetImp();
  if (pimp != nullptr && pimp->si_pubSpanNext != nullptr && typeid(*pimp) == typeid(CMemStreamImp)) {
    pimp->si_pubSpanNext = static_cast<CMemStreamImp *>(pimp)->ms_pubData;
    return;
  }
  CExceptionContext ec;
  rcm_strmData.SetPos_t(ec, 0);
  ReportFieldError(ec, *this);
}

const UBYTE *CRConMessage::TakeAllInMemory(SLONG &slSize) {
  slSize = 0;
  CStreamImp *pimp = rcm_strmData.GetImp();
  if (pimp == nullptr || pimp->si_pubSpanNext == nullptr || typeid(*pimp) != typeid(CMemStreamImp)) return nullptr;
  const UBYTE *pubData = static_cast<CMemStreamImp *>(pimp)->ms_pubData;
  slSize = (SLONG)(pimp->si_pubSpanEnd - pubData);
  pimp->si_pubSpanNext = pimp->si_pubSpanEnd;
  strmCountBytesRead((ULONG)slSize);
  return pubData;
}

BOOL CRConMessage::WriteInPlace(const void *pv1, SLONG ct1, const void *pv2, SLONG ct2) {
  return RcmPutInSpan(rcm_strmData, pv1, ct1, pv2, ct2);
}
