#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Streams/StreamOpen.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "message fields are stored as the host holds them");

namespace {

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

void CRConMessage::Reset(void) {
  rcm_strmData.CreateMemoryStream();
  rcm_ctFieldErrors = 0;
}

SLONG CRConMessage::GetBytesLeft(void) const {
  const SLONG slLeft = rcm_strmData.GetSize() - rcm_strmData.GetPos();
  return slLeft > 0 ? slLeft : 0;
}

void CRConMessage::WriteIndex(INDEX iValue) {
  CExceptionContext ec;
  rcm_strmData.Write_t(ec, &iValue, sizeof(iValue));
  ReportFieldError(ec, *this);
}

void CRConMessage::WriteBytes(const void *pvBytes, INDEX ctBytes) {
  CExceptionContext ec;
  if (ctBytes < 0 || (ctBytes > 0 && pvBytes == nullptr)) ctBytes = 0;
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
  CExceptionContext ec;
  INDEX iValue = 0;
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
  CExceptionContext ec;
  CString strText;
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
  return ec.HasException() ? CString() : strText;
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
  CExceptionContext ec;
  rcm_strmData.SetPos_t(ec, 0);
  ReportFieldError(ec, *this);
}
