#pragma once
// A network message: what travels between a server and its clients and what
// a demo replays. Every message begins with its one-byte type; the fields
// follow little-endian and unpadded (WireForm.h). The wire form (Pack,
// Unpack) and the demo's stream form (Write_t, Read_t) hold the same fields.
//
//   CNMDisconnect nm;                   // a sender fills one on its stack
//   nm.SetExplanation("Kicked");
//   netQueueMessage(nm);                // the interface sends a clone
//
//   CNetworkMessage *pnm = netUnpackNextMessage(pub, slLeft);   // receiver

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Network/Messages/WireForm.h"
#include <vector>

class CEntity;

// Message types; ids 9 and 20-31 are unused, 32-37 belong to the store
// platform's players and voice chat.
enum ENetworkMessageType {
  NMT_REQ_CONNECT = 1,
  NMT_REQ_CHALLENGE = 2,
  NMT_REP_CHALLENGE = 3,
  NMT_REP_CONNECT = 4,
  NMT_DISCONNECT = 5,
  NMT_SESSIONPARAMS = 6,
  NMT_REMAPLIST = 7,
  NMT_MODULEINDEX = 8,
  NMT_CREATE_ENTITY = 10,
  NMT_DELETE_ENTITY = 11,
  NMT_UPDATE = 12,
  NMT_INITIAL_UPDATE = 13,
  NMT_RELIABLE_RPC = 14,
  NMT_UNRELIABLE_RPC = 15,
  NMT_KEEPALIVE = 16,
  NMT_RELIABLE_KEEPALIVE = 17,
  NMT_PRE_WORLD_CHANGE = 18,
  NMT_POST_WORLD_CHANGE = 19,
  NMT_PLAYER_ADD = 32,
  NMT_PLAYER_REMOVE = 33,
  NMT_VOICE_MUTE = 34,
  NMT_VOICE_UNMUTE = 35,
  NMT_VOICE_DATA = 36,
  NMT_USING_VOICE = 37,
};

// A {value, name, text} record of a value table.
struct SNetNameRecord {
  SLONG nnr_slValue;
  const char *nnr_strName;
  const char *nnr_strText;
};
// The record's name, or "Unknown error" when the table has no such value.
const char *netLookupName(const SNetNameRecord *anr, INDEX ctRecords, SLONG slValue);
// The message type table (types 1-8 and 10-19).
const SNetNameRecord *netGetMessageTypeTable(INDEX &ctRecords);

class CNetworkMessage : public CObject {
public:
  ULONG nm_ulType = 0;                  // only its low byte travels
  SLONG nm_slGeneralSequence = -1;      // of the batch that carried it
  SLONG nm_slReliableSequence = -1;
  INDEX nm_iRetained = 0;               // 1: a handler keeps the message

  // Messages come from the engine heap; a failed allocation gives null.
  static void *operator new(size_t size) noexcept;
  static void operator delete(void *pv) noexcept;

  CNetworkMessage() = default;
  CNetworkMessage(const CNetworkMessage &) = default;
  CNetworkMessage &operator=(const CNetworkMessage &) = default;
  ~CNetworkMessage() override = default;

  // Messages are no reflected objects.
  CDataType *mdGetDataType(void) const override { return nullptr; }

  // Copies every field of a message of the same class (type, sequences and
  // retained field included); another class trips the code guard.
  virtual void Assign(const CNetworkMessage &nm) = 0;
  // A copy, or null when the allocation fails.
  virtual CNetworkMessage *Clone(void) const = 0;
  // The state of a fresh message of the class (FillFromLocal not run).
  virtual void Reset(void);
  // Fields that describe this machine (the two connection messages only).
  virtual void FillFromLocal(void) {}
  virtual BOOL IsReliable(void) const = 0;
  // The bytes Pack writes, the type byte included.
  virtual SLONG GetPackedSize(void) const = 0;
  virtual Handle<CEntity> GetEntity(void) const { return Handle<CEntity>(); }
  // The message's description in the log.
  virtual void Dump(void) const;
  // Writes exactly GetPackedSize bytes and advances the cursor; false (and
  // nothing more written) when the bytes remaining do not hold a field.
  virtual BOOL Pack(UBYTE *&pub, SLONG &slLeft) const = 0;
  // Reads the wire form, type byte first. False for a message whose fields
  // run past the bytes remaining: the cursor is then at their end.
  virtual BOOL Unpack(const UBYTE *&pub, SLONG &slLeft) = 0;
  virtual void Write_t(CExceptionContext &ec, CStream &strm) const = 0;
  // Reads the stream form; stops at the first error left in the context.
  virtual void Read_t(CExceptionContext &ec, CStream &strm) = 0;

protected:
  // The first dump line; the store platform's messages print their own.
  virtual void DumpHeader(void) const;
  // The lines of the derived class.
  virtual void DumpFields(void) const {}
};

// ---- the fields of one message in each form

// Walks a message's fields for one form. A message lists its fields once,
// in wire order, in a template member Fields(archive); each form below
// reads, writes or counts them. Width in bytes; signed fields are widened
// with their sign when read.
class CMessagePacker {
public:
  UBYTE *&mp_pub;
  SLONG &mp_slLeft;
  BOOL mp_bOK = TRUE;
  CMessagePacker(UBYTE *&pub, SLONG &slLeft) : mp_pub(pub), mp_slLeft(slLeft) {}
  static constexpr BOOL IsWire(void) { return TRUE; }
  static constexpr BOOL IsReading(void) { return FALSE; }
  template<class T> void Number(T &value, INDEX ctBytes, BOOL bSigned = FALSE) {
    (void)bSigned;
    if (mp_bOK) mp_bOK = netPackNumber(mp_pub, mp_slLeft, (UQUAD)value, ctBytes);
  }
  void Text(CString &str) {
    if (mp_bOK) mp_bOK = netPackString(mp_pub, mp_slLeft, str);
  }
  void Bytes(UBYTE *pub, SLONG ct);
  // A count that a reader refuses above iMax.
  void Count(INDEX &ct, INDEX ctBytes, INDEX iMax) {
    (void)iMax;
    Number(ct, ctBytes);
  }
  void Float(FLOAT &f);
  BOOL Failed(void) const { return !mp_bOK; }
};

class CMessageUnpacker {
public:
  const UBYTE *&mu_pub;
  SLONG &mu_slLeft;
  BOOL mu_bOK = TRUE;
  CMessageUnpacker(const UBYTE *&pub, SLONG &slLeft) : mu_pub(pub), mu_slLeft(slLeft) {}
  static constexpr BOOL IsWire(void) { return TRUE; }
  static constexpr BOOL IsReading(void) { return TRUE; }
  template<class T> void Number(T &value, INDEX ctBytes, BOOL bSigned = FALSE) {
    if (!mu_bOK) return;
    UQUAD uq = 0;
    if (!netUnpackNumber(mu_pub, mu_slLeft, uq, ctBytes)) {
      Corrupt();
      return;
    }
    value = bSigned ? (T)netSignExtend(uq, ctBytes) : (T)uq;
  }
  // A text that does not fit is left as it was; the message goes on.
  void Text(CString &str) {
    if (mu_bOK) netUnpackString(mu_pub, mu_slLeft, str);
  }
  void Bytes(UBYTE *pub, SLONG ct);
  void Count(INDEX &ct, INDEX ctBytes, INDEX iMax) {
    Number(ct, ctBytes);
    if (mu_bOK && ct > iMax) Corrupt();
  }
  void Float(FLOAT &f);
  // The message is corrupt: the cursor goes to the end of the bytes.
  void Corrupt(void);
  BOOL Failed(void) const { return !mu_bOK; }
};

class CMessageWriter {
public:
  CExceptionContext &mw_ec;
  CStream &mw_strm;
  CMessageWriter(CExceptionContext &ec, CStream &strm) : mw_ec(ec), mw_strm(strm) {}
  static constexpr BOOL IsWire(void) { return FALSE; }
  static constexpr BOOL IsReading(void) { return FALSE; }
  template<class T> void Number(T &value, INDEX ctBytes, BOOL bSigned = FALSE) {
    (void)bSigned;
    if (!mw_ec.HasException()) netWriteNumber_t(mw_ec, mw_strm, (UQUAD)value, ctBytes);
  }
  void Text(CString &str) {
    if (!mw_ec.HasException()) netWriteString_t(mw_ec, mw_strm, str);
  }
  void Bytes(UBYTE *pub, SLONG ct) {
    if (!mw_ec.HasException() && ct > 0) mw_strm.Write_t(mw_ec, pub, ct);
  }
  void Count(INDEX &ct, INDEX ctBytes, INDEX iMax) {
    (void)iMax;
    Number(ct, ctBytes);
  }
  void Float(FLOAT &f);
  BOOL Failed(void) const { return mw_ec.HasException(); }
};

class CMessageReader {
public:
  CExceptionContext &mr_ec;
  CStream &mr_strm;
  CMessageReader(CExceptionContext &ec, CStream &strm) : mr_ec(ec), mr_strm(strm) {}
  static constexpr BOOL IsWire(void) { return FALSE; }
  static constexpr BOOL IsReading(void) { return TRUE; }
  template<class T> void Number(T &value, INDEX ctBytes, BOOL bSigned = FALSE) {
    if (mr_ec.HasException()) return;
    const UQUAD uq = netReadNumber_t(mr_ec, mr_strm, ctBytes);
    if (mr_ec.HasException()) return;
    value = bSigned ? (T)netSignExtend(uq, ctBytes) : (T)uq;
  }
  void Text(CString &str) {
    if (!mr_ec.HasException()) netReadString_t(mr_ec, mr_strm, str);
  }
  void Bytes(UBYTE *pub, SLONG ct);
  void Count(INDEX &ct, INDEX ctBytes, INDEX iMax) {
    Number(ct, ctBytes);
    if (!mr_ec.HasException() && ct > iMax) Corrupt();
  }
  void Float(FLOAT &f);
  void Corrupt(void);
  BOOL Failed(void) const { return mr_ec.HasException(); }
};

// Counts the bytes of the wire form.
class CMessageSizer {
public:
  SLONG ms_slSize = 0;
  static constexpr BOOL IsWire(void) { return TRUE; }
  static constexpr BOOL IsReading(void) { return FALSE; }
  template<class T> void Number(T &, INDEX ctBytes, BOOL = FALSE) { ms_slSize += ctBytes; }
  void Text(CString &str) { ms_slSize += 2 + (str.Length() & 0xFFFF); }
  void Bytes(UBYTE *, SLONG ct) { ms_slSize += ct; }
  void Count(INDEX &, INDEX ctBytes, INDEX) { ms_slSize += ctBytes; }
  void Float(FLOAT &) { ms_slSize += 4; }
  BOOL Failed(void) const { return FALSE; }
};

// A length-prefixed byte buffer that a reader refuses above slMax bytes.
template<class A> void netArchiveBuffer(A &a, std::vector<UBYTE> &aub, INDEX ctLengthBytes, INDEX iMax) {
  INDEX ct = (INDEX)aub.size();
  a.Count(ct, ctLengthBytes, iMax);
  if (a.Failed()) return;
  if constexpr (A::IsReading()) aub.assign((size_t)ct, 0);
  a.Bytes(aub.data(), ct);
  if constexpr (A::IsReading()) {
    if (a.Failed()) aub.clear();
  }
}

// The operations every message class shares, from its Fields. TYPE is the
// class's own type; CHECKTYPE: a read type byte that differs trips the code
// guard and leaves the body unread.
template<class T, ULONG TYPE, BOOL RELIABLE, BOOL CHECKTYPE, class BASE = CNetworkMessage>
class CNetworkMessageOf : public BASE {
public:
  CNetworkMessageOf() { this->nm_ulType = TYPE; }
  void Assign(const CNetworkMessage &nm) override {
    const T *pnm = dynamic_cast<const T *>(&nm);
    if (CODEGUARD_CHECK(pnm == nullptr || typeid(*pnm) != typeid(T))) return;
    if (pnm != this) *static_cast<T *>(this) = *pnm;
  }
  CNetworkMessage *Clone(void) const override { return new T(*static_cast<const T *>(this)); }
  BOOL IsReliable(void) const override { return RELIABLE; }
  SLONG GetPackedSize(void) const override {
    CMessageSizer ms;
    Walk(ms);
    return ms.ms_slSize;
  }
  BOOL Pack(UBYTE *&pub, SLONG &slLeft) const override {
    // A message that does not fit is written whole or not at all.
    UBYTE *pubStart = pub;
    const SLONG slStart = slLeft;
    CMessagePacker mp(pub, slLeft);
    Walk(mp);
    if (!mp.mp_bOK) {
      pub = pubStart;
      slLeft = slStart;
    }
    return mp.mp_bOK;
  }
  BOOL Unpack(const UBYTE *&pub, SLONG &slLeft) override {
    CMessageUnpacker mu(pub, slLeft);
    Walk(mu);
    return mu.mu_bOK;
  }
  void Write_t(CExceptionContext &ec, CStream &strm) const override {
    CMessageWriter mw(ec, strm);
    Walk(mw);
  }
  void Read_t(CExceptionContext &ec, CStream &strm) override {
    CMessageReader mr(ec, strm);
    Walk(mr);
  }

protected:
  template<class A> void Walk(A &a) const {
    T &nm = const_cast<T &>(*static_cast<const T *>(this));
    a.Number(nm.nm_ulType, 1);
    if (a.Failed()) return;
    if constexpr (CHECKTYPE && A::IsReading()) {
      if (TypeDiffers(nm.nm_ulType)) return;
    }
    nm.Fields(a);
  }
  // The guard's site is per class: this is instantiated for each.
  static BOOL TypeDiffers(ULONG ulType) { return CODEGUARD_CHECK(ulType != TYPE); }
};

// ---- queueing and receiving

// Hands the message to the current network interface, which sends a clone;
// without one the code guard, and nothing is queued.
void netQueueMessage(const CNetworkMessage &nm);
// The next message of a batch at the cursor: its type byte, netCreateMessage
// and Unpack. Null for an unknown type or a corrupt message (logged; the
// caller gives up the rest of the batch).
CNetworkMessage *netUnpackNextMessage(const UBYTE *&pub, SLONG &slLeft);
// The next message of a demo stream: its type byte (peeked), netCreateMessage
// and Read_t. Null (with the error in the context) for an unknown type or a
// message the stream cannot hold.
CNetworkMessage *netReadNextMessage_t(CExceptionContext &ec, CStream &strm);
