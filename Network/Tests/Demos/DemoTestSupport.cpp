/*
 * Parses the bytes of a demo file into an SDemoFile, where a failed read ends up as text in
 * df_strError through the one exception context all reads share.
 */
#include "Network/Tests/Demos/DemoTestSupport.h"
#include "Network/Messages/WireForm.h"
#include <cstring>

SDemoFile dtsReadDemo(const std::string &strBytes) {
  SDemoFile df;
  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, strBytes.data(), (SLONG)strBytes.size());
  strm.ExpectID_t(ec, "DMST");
  strm.ExpectID_t(ec, "AVTR");
  // The cast through SLONG keeps the sign: four bytes of 0xFF read as -1.
  df.df_iClient = (INDEX)(SLONG)(ULONG)netReadNumber_t(ec, strm, 4);
  strm.ExpectID_t(ec, "TIME");
  df.df_tmStart = Time{(SQUAD)netReadNumber_t(ec, strm, 8)};
  while (!ec.HasException()) {
    char achID[4];
    strm.Read_t(ec, achID, 4);
    if (ec.HasException()) break;
    if (memcmp(achID, "DMEN", 4) == 0) {
      df.df_bEnded = TRUE;
      break;
    }
    if (memcmp(achID, "TIME", 4) != 0) {
      df.df_strError = "chunk " + std::string(achID, 4);
      return df;
    }
    SDemoRun &dr = df.df_adr.emplace_back();
    dr.dr_tm = Time{(SQUAD)netReadNumber_t(ec, strm, 8)};
    strm.ExpectID_t(ec, "MSGS");
    for (;;) {
      char achNext[4];
      // Peeked, because these bytes may be the start of a message; a chunk mark is left for the
      // outer loop to read.
      strm.Peek_t(ec, achNext, 4);
      if (ec.HasException()) break;
      if (memcmp(achNext, "TIME", 4) == 0 || memcmp(achNext, "DMEN", 4) == 0) break;
      CNetworkMessage *pnm = netReadNextMessage_t(ec, strm);
      if (pnm == nullptr) break;
      dr.dr_apnm.emplace_back(pnm);
    }
  }
  if (ec.HasException()) df.df_strError = ec.GetText();
  // Set only when no earlier error is recorded, so the first cause is kept.
  if (!strm.IsAtEOF() && df.df_strError.empty()) df.df_strError = "bytes after the end";
  return df;
}
