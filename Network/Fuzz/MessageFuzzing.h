#pragma once
// Messages from any bytes: as one datagram of messages and as a demo's
// stream of messages. Whatever the bytes, a reader never reads past them,
// a message read packs again to exactly its packed size, and the reader
// stops at the first unknown or corrupt message.

#include "Network/Messages/MessageFactory.h"
#include "Network/Messages/NetworkMessage.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Messages packed one after another, as a seed of a message stream.
inline std::string netfuzzPackMessages(const std::vector<const CNetworkMessage *> &apnm) {
  std::string str;
  for (const CNetworkMessage *pnm : apnm) {
    std::vector<UBYTE> aub((size_t)pnm->GetPackedSize());
    UBYTE *pub = aub.data();
    SLONG slLeft = (SLONG)aub.size();
    pnm->Pack(pub, slLeft);
    str.append(aub.begin(), aub.end());
  }
  return str;
}

// A read message dumps and packs again to exactly its packed size.
inline void netfuzzRepack(const CNetworkMessage &nm) {
  nm.Dump();
  const SLONG slSize = nm.GetPackedSize();
  FUZZ_CHECK(slSize >= 1);
  std::vector<UBYTE> aub((size_t)slSize + 16);
  UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  FUZZ_CHECK(nm.Pack(pub, slLeft));
  FUZZ_CHECK(pub - aub.data() == slSize && slLeft == 16);
  // One byte short, nothing is written.
  pub = aub.data();
  slLeft = slSize - 1;
  FUZZ_CHECK(!nm.Pack(pub, slLeft) && pub == aub.data() && slLeft == slSize - 1);
}

// The messages read from the datagram.
inline INDEX netfuzzUnpackDatagram(const uint8_t *pubData, size_t ctSize) {
  const UBYTE *pub = pubData;
  SLONG slLeft = (SLONG)ctSize;
  INDEX ctMessages = 0;
  while (slLeft > 0) {
    const UBYTE *pubBefore = pub;
    std::unique_ptr<CNetworkMessage> pnm(netUnpackNextMessage(pub, slLeft));
    FUZZ_CHECK(slLeft >= 0 && pub >= pubBefore && pub + slLeft == pubData + ctSize);
    if (pnm == nullptr) break;
    FUZZ_CHECK(pub > pubBefore);
    netfuzzRepack(*pnm);
    ctMessages++;
  }
  return ctMessages;
}

// The messages read from the bytes as a stream.
inline INDEX netfuzzReadStream(const uint8_t *pubData, size_t ctSize) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, pubData, (SLONG)ctSize);
  INDEX ctMessages = 0;
  while (!ec.HasException() && !strm.IsAtEOF()) {
    const SLONG slBefore = strm.GetPos();
    std::unique_ptr<CNetworkMessage> pnm(netReadNextMessage_t(ec, strm));
    FUZZ_CHECK(strm.GetPos() <= (SLONG)ctSize);
    if (pnm == nullptr) {
      FUZZ_CHECK(ec.HasException());
      break;
    }
    FUZZ_CHECK(strm.GetPos() > slBefore);
    netfuzzRepack(*pnm);
    ctMessages++;
  }
  return ctMessages;
}
