#include "Network/VoiceChat/VoiceData.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"

void CNMVoiceData::Read_t(CExceptionContext &ec, CStream &strm) {
  nmvd_ubSize = 0;
  UBYTE aubHeader[2] = {0, 0};
  strm.Read_t(ec, aubHeader, 2);
  if (ec.HasException()) return;
  if (aubHeader[1] > strm.GetSize() - strm.GetPos()) {
    ec.SetErrorF("Voice message of %1 bytes carries only %2.", aubHeader[1], strm.GetSize() - strm.GetPos());
    return;
  }
  strm.Read_t(ec, nmvd_aubData, aubHeader[1]);
  if (ec.HasException()) return;
  nmvd_iPlayer = (SBYTE)aubHeader[0];
  nmvd_ubSize = aubHeader[1];
}

void CNMVoiceData::Write_t(CExceptionContext &ec, CStream &strm) const {
  const UBYTE aubHeader[2] = {(UBYTE)nmvd_iPlayer, nmvd_ubSize};
  strm.Write_t(ec, aubHeader, 2);
  if (!ec.HasException()) strm.Write_t(ec, nmvd_aubData, nmvd_ubSize);
}
