/*
 * Holds what the network messages share: the type names for the log, the header's reset and dump,
 * the byte and float steps of the archives, and the functions that turn incoming data into message
 * objects. The packer, unpacker and reader remember a failure, so the fields after it are skipped
 * and one check at the end is enough. Both reading functions choose the class by the first byte
 * and hand the finished object to the caller, who owns it.
 */
#include "Network/Messages/NetworkMessage.h"
#include "Network/Messages/MessageFactory.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include <cstring>
#include <memory>

namespace {
// Rows are matched by value, so their order is free. A type without a row, such as one of the
// environment's, logs as "Unknown error".
const SNetNameRecord _anrMessageTypes[] = {
  {NMT_REQ_CONNECT, "NMT_REQ_CONNECT", "Connect request"},
  {NMT_REQ_CHALLENGE, "NMT_REQ_CHALLENGE", "Challenge request"},
  {NMT_REP_CHALLENGE, "NMT_REP_CHALLENGE", "Challenge response"},
  {NMT_REP_CONNECT, "NMT_REP_CONNECT", "Connect response"},
  {NMT_DISCONNECT, "NMT_DISCONNECT", "Disconnect"},
  {NMT_SESSIONPARAMS, "NMT_SESSIONPARAMS", "Session parameters"},
  {NMT_REMAPLIST, "NMT_REMAPLIST", "Remap list"},
  {NMT_MODULEINDEX, "NMT_MODULEINDEX", "Module index"},
  {NMT_CREATE_ENTITY, "NMT_CREATE_ENTITY", "Create entity"},
  {NMT_DELETE_ENTITY, "NMT_DELETE_ENTITY", "Delete entity"},
  {NMT_UPDATE, "NMT_UPDATE", "Entity update"},
  {NMT_INITIAL_UPDATE, "NMT_INITIAL_UPDATE", "Initial entity update"},
  {NMT_RELIABLE_RPC, "NMT_RELIABLE_RPC", "Reliable remote call"},
  {NMT_UNRELIABLE_RPC, "NMT_UNRELIABLE_RPC", "Unreliable remote call"},
  {NMT_KEEPALIVE, "NMT_KEEPALIVE", "Keep-alive"},
  {NMT_RELIABLE_KEEPALIVE, "NMT_RELIABLE_KEEPALIVE", "Reliable keep-alive"},
  {NMT_PRE_WORLD_CHANGE, "NMT_PRE_WORLD_CHANGE", "Before a world change"},
  {NMT_POST_WORLD_CHANGE, "NMT_POST_WORLD_CHANGE", "After a world change"},
};
}  // namespace

const char *netLookupName(const SNetNameRecord *anr, INDEX ctRecords, SLONG slValue) {
  for (INDEX i = 0; anr != nullptr && i < ctRecords; i++) {
    if (anr[i].nnr_slValue == slValue) return anr[i].nnr_strName;
  }
  return "Unknown error";
}

const SNetNameRecord *netGetMessageTypeTable(INDEX &ctRecords) {
  ctRecords = (INDEX)(sizeof(_anrMessageTypes) / sizeof(_anrMessageTypes[0]));
  return _anrMessageTypes;
}

// Being noexcept, a null from here makes the new expression yield null without running the
// constructor.
void *CNetworkMessage::operator new(size_t size) noexcept { return memAllocate(size, nullptr); }
void CNetworkMessage::operator delete(void *pv) noexcept { memFreeCounted(pv, nullptr); }

void CNetworkMessage::Reset(void) {
  nm_ulType = 0;
  nm_slGeneralSequence = -1;
  nm_slReliableSequence = -1;
  nm_iRetained = 0;
}

void CNetworkMessage::DumpHeader(void) const {
  INDEX ctTypes = 0;
  const SNetNameRecord *anr = netGetMessageTypeTable(ctTypes);
  conLog("Network message type: %1\n", netLookupName(anr, ctTypes, (SLONG)nm_ulType));
}

// Derived classes supply only DumpFields; the type and sequence lines come from here.
void CNetworkMessage::Dump(void) const {
  DumpHeader();
  conLog("  Batch general sequence: %1     Batch reliable sequence: %2\n", nm_slGeneralSequence,
         nm_slReliableSequence);
  DumpFields();
}

// A field that does not fit is not written in part: with 3 bytes left, a 4-byte number fails, and
// a 1-byte field after it is refused too.
void CMessagePacker::Bytes(UBYTE *pub, SLONG ct) {
  if (!mp_bOK) return;
  if (mp_slLeft < ct) {
    mp_bOK = FALSE;
    return;
  }
  // An empty buffer may come with a null pointer, which memcpy must not get even for 0 bytes.
  if (ct > 0) memcpy(mp_pub, pub, (size_t)ct);
  mp_pub += ct;
  mp_slLeft -= ct;
}

// The float travels as its bit pattern through Number, so 1.0 goes out as 0x3F800000 in the byte
// order of any other number.
void CMessagePacker::Float(FLOAT &f) {
  ULONG ul = 0;
  memcpy(&ul, &f, 4);
  Number(ul, 4);
}

void CMessageUnpacker::Bytes(UBYTE *pub, SLONG ct) {
  if (!mu_bOK) return;
  if (mu_slLeft < ct) {
    Corrupt();
    return;
  }
  if (ct > 0) memcpy(pub, mu_pub, (size_t)ct);
  mu_pub += ct;
  mu_slLeft -= ct;
}

void CMessageUnpacker::Float(FLOAT &f) {
  ULONG ul = 0;
  Number(ul, 4);
  // After a failure the caller's float keeps its old value.
  if (mu_bOK) memcpy(&f, &ul, 4);
}

// Jumps to the end, so no byte of the damaged data is left to be read as a field.
void CMessageUnpacker::Corrupt(void) {
  mu_bOK = FALSE;
  mu_pub += mu_slLeft;
  mu_slLeft = 0;
}

void CMessageWriter::Float(FLOAT &f) {
  ULONG ul = 0;
  memcpy(&ul, &f, 4);
  Number(ul, 4);
}

void CMessageReader::Bytes(UBYTE *pub, SLONG ct) {
  if (mr_ec.HasException() || ct <= 0) return;
  // Checked before reading, so a short stream counts as a corrupt message: at position 98 of 100,
  // a 4-byte read fails.
  if (ct > mr_strm.GetSize() - mr_strm.GetPos()) {
    Corrupt();
    return;
  }
  mr_strm.Read_t(mr_ec, pub, ct);
}

void CMessageReader::Float(FLOAT &f) {
  ULONG ul = 0;
  Number(ul, 4);
  if (!mr_ec.HasException()) memcpy(&f, &ul, 4);
}

void CMessageReader::Corrupt(void) { mr_ec.SetErrorF(NET_CORRUPT_MESSAGE); }

void netQueueMessage(const CNetworkMessage &nm) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (CODEGUARD_CHECK(pni == nullptr)) return;
  pni->Broadcast(nm);
}

// Null means the end of the data when nothing is logged, otherwise an unknown type or a corrupt
// message. An unknown type leaves pub and slLeft unmoved, so a loop has to stop on null and not
// wait for slLeft to reach 0.
CNetworkMessage *netUnpackNextMessage(const UBYTE *&pub, SLONG &slLeft) {
  if (slLeft <= 0) return nullptr;
  std::unique_ptr<CNetworkMessage> pnm(netCreateMessage(pub[0]));
  if (pnm == nullptr) {
    conError("Received a network message of an unknown type.\n");
    return nullptr;
  }
  if (!pnm->Unpack(pub, slLeft)) {
    conError(NET_CORRUPT_MESSAGE);
    return nullptr;
  }
  return pnm.release();
}

CNetworkMessage *netReadNextMessage_t(CExceptionContext &ec, CStream &strm) {
  UBYTE ubType = 0;
  // The type is only peeked, because Read_t starts at the message's first byte.
  strm.Peek_t(ec, &ubType, 1);
  if (ec.HasException()) return nullptr;
  std::unique_ptr<CNetworkMessage> pnm(netCreateMessage(ubType));
  if (pnm == nullptr) {
    ec.SetErrorF("Received a network message of an unknown type.\n");
    return nullptr;
  }
  pnm->Read_t(ec, strm);
  if (ec.HasException()) return nullptr;
  return pnm.release();
}
