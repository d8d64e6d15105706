// Network messages through their wire form: a million messages of a fixed
// mix (session parameters, entity creations with 40-byte updates, reliable
// remote calls with 16 argument bytes, keep-alives), each packed into a
// 1000-byte area and unpacked again through the factory, against msgpack-c
// packing the same fields into a buffer and unpacking them with
// msgpack_unpack_next.
#include "bench/Runner/BenchGoals.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/MessageFactory.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Messages/SessionMessages.h"
#include <benchmark/benchmark.h>
#include <memory>
#ifdef VIMO_BENCH_MSGPACK
#include <msgpack.h>
#endif

namespace {

// One SMessageMix holds a filled message of each kind, and both benchmarks choose among the four
// by the low two bits of the message number. BM_VimoNetworkMessages packs the chosen message into
// a stack buffer, lets the factory create an object from the first byte and unpacks into it.
// BM_MsgpackNetworkMessages sends the same fields through PackPeer and ReadPeer and is compiled
// only with VIMO_BENCH_MSGPACK. Both add up what they read and hand the sum to DoNotOptimize, so
// the work cannot be dropped.
constexpr INDEX ctMessages = 1000000;
constexpr SLONG slArea = 1000;

struct SMessageMix {
  CNMSessionParams mm_nmsp;
  CNMCreateEntity mm_nmce;
  CNMReliableRPC mm_nmrpc;
  CNMKeepAlive mm_nmka;
  SMessageMix() {
    mm_nmsp.nmsp_sp.sp_iMaxBPS = 12000;
    mm_nmsp.nmsp_sp.sp_afViewerPosition[1] = 2.5f;
    mm_nmsp.nmsp_sp.sp_bJoinable = TRUE;
    mm_nmce.nmce_ulEntity = 0x01000010;
    mm_nmce.nmce_iTemplate = 4;
    mm_nmce.nmce_iModule = 1;
    mm_nmce.nmce_iClass = 77;
    // The byte blocks must not be empty, because ReadPeer looks at the first byte of each one.
    mm_nmce.nmce_aubUpdate.assign(40, 0x5A);
    mm_nmrpc.nmrc_ulTarget = 0x01000014;
    mm_nmrpc.nmrc_iFunction = 6;
    mm_nmrpc.nmrc_aubArguments.assign(16, 0xA5);
  }
  const CNetworkMessage &Get(INDEX i) const {
    // Messages 0 to 3 give the four kinds in turn and message 4 starts again, so a million
    // messages hold 250,000 of each. PackPeer repeats this choice and must keep the same order.
    switch (i & 3) {
    case 0: return mm_nmsp;
    case 1: return mm_nmce;
    case 2: return mm_nmrpc;
    default: return mm_nmka;
    }
  }
};

void BM_VimoNetworkMessages(benchmark::State &state) {
  const SMessageMix mm;
  UBYTE aubArea[slArea];
  for (auto _ : state) {
    SLONG slRead = 0;
    for (INDEX i = 0; i < ctMessages; i++) {
      UBYTE *pub = aubArea;
      SLONG slLeft = slArea;
      mm.Get(i).Pack(pub, slLeft);
      const UBYTE *pubRead = aubArea;
      // Pack lowers slLeft by what it writes, so the difference is the length of the message, and
      // Unpack is given just those bytes.
      SLONG slReadLeft = slArea - slLeft;
      // The first byte of the packed form is the message type, which selects the class. Unpack
      // still starts at the beginning of the area, type included. The object is freed at the end
      // of each turn, so the time covers its creation and deletion.
      std::unique_ptr<CNetworkMessage> pnm(netCreateMessage(aubArea[0]));
      pnm->Unpack(pubRead, slReadLeft);
      slRead += (SLONG)(pubRead - aubArea);
    }
    benchmark::DoNotOptimize(slRead);
  }
  state.SetItemsProcessed(state.iterations() * ctMessages);
}
BENCHMARK(BM_VimoNetworkMessages)->Unit(benchmark::kMillisecond);

#ifdef VIMO_BENCH_MSGPACK
// The same fields as an array of values, the type first; bytes as bin.
void PackPeer(msgpack_packer &pk, const SMessageMix &mm, INDEX i) {
  switch (i & 3) {
  case 0: {
    const SSessionParams &sp = mm.mm_nmsp.nmsp_sp;
    // The count must equal the values that follow, or the reader would stop early or wait for
    // more: type, rate, three position floats and four flags make 9.
    msgpack_pack_array(&pk, 9);
    msgpack_pack_uint8(&pk, NMT_SESSIONPARAMS);
    msgpack_pack_int32(&pk, sp.sp_iMaxBPS);
    for (FLOAT f : sp.sp_afViewerPosition) msgpack_pack_float(&pk, f);
    msgpack_pack_uint8(&pk, (uint8_t)sp.sp_bJoinable);
    msgpack_pack_uint8(&pk, (uint8_t)sp.sp_bInvitable);
    msgpack_pack_uint8(&pk, (uint8_t)sp.sp_bPauseRequested);
    msgpack_pack_uint8(&pk, (uint8_t)sp.sp_bPaused);
    break;
  }
  case 1: {
    const CNMCreateEntity &nm = mm.mm_nmce;
    msgpack_pack_array(&pk, 6);
    msgpack_pack_uint8(&pk, NMT_CREATE_ENTITY);
    msgpack_pack_uint32(&pk, nm.nmce_ulEntity);
    msgpack_pack_int32(&pk, nm.nmce_iTemplate);
    msgpack_pack_int8(&pk, (int8_t)nm.nmce_iModule);
    msgpack_pack_int32(&pk, nm.nmce_iClass);
    // The header and the body together form one value of the array, the last of the 6.
    msgpack_pack_bin(&pk, nm.nmce_aubUpdate.size());
    msgpack_pack_bin_body(&pk, nm.nmce_aubUpdate.data(), nm.nmce_aubUpdate.size());
    break;
  }
  case 2: {
    const CNMReliableRPC &nm = mm.mm_nmrpc;
    msgpack_pack_array(&pk, 5);
    msgpack_pack_uint8(&pk, NMT_RELIABLE_RPC);
    msgpack_pack_uint8(&pk, (uint8_t)nm.nmrc_bScriptCall);
    msgpack_pack_uint32(&pk, nm.nmrc_ulTarget);
    msgpack_pack_int32(&pk, nm.nmrc_iFunction);
    msgpack_pack_bin(&pk, nm.nmrc_aubArguments.size());
    msgpack_pack_bin_body(&pk, nm.nmrc_aubArguments.data(), nm.nmrc_aubArguments.size());
    break;
  }
  default:
    msgpack_pack_array(&pk, 1);
    msgpack_pack_uint8(&pk, NMT_KEEPALIVE);
    break;
  }
}

// Reads the fields back out of the unpacked object.
SLONG ReadPeer(const msgpack_object &obj) {
  if (obj.type != MSGPACK_OBJECT_ARRAY || obj.via.array.size == 0) return 0;
  SLONG sl = 0;
  for (uint32_t i = 0; i < obj.via.array.size; i++) {
    const msgpack_object &o = obj.via.array.ptr[i];
    switch (o.type) {
    // The peer's signed fields arrive here too when they are not negative, as msgpack stores such
    // numbers in its positive form.
    case MSGPACK_OBJECT_POSITIVE_INTEGER: sl += (SLONG)o.via.u64; break;
    case MSGPACK_OBJECT_NEGATIVE_INTEGER: sl += (SLONG)o.via.i64; break;
    case MSGPACK_OBJECT_FLOAT32:
    case MSGPACK_OBJECT_FLOAT64: sl += (SLONG)o.via.f64; break;
    // For the 40 bytes of 0x5A this adds 40 + 90 = 130.
    case MSGPACK_OBJECT_BIN: sl += (SLONG)o.via.bin.size + o.via.bin.ptr[0]; break;
    default: break;
    }
  }
  return sl;
}

void BM_MsgpackNetworkMessages(benchmark::State &state) {
  const SMessageMix mm;
  msgpack_sbuffer sbuf;
  msgpack_sbuffer_init(&sbuf);
  msgpack_packer pk;
  msgpack_packer_init(&pk, &sbuf, msgpack_sbuffer_write);
  msgpack_unpacked result;
  msgpack_unpacked_init(&result);
  for (auto _ : state) {
    SLONG slRead = 0;
    for (INDEX i = 0; i < ctMessages; i++) {
      // Clearing sets the size to 0 and keeps the memory, so later messages reuse it. The unpacked
      // object may refer to bytes in this buffer, which is why it is read before the next clear.
      msgpack_sbuffer_clear(&sbuf);
      PackPeer(pk, mm, i);
      size_t off = 0;
      // off starts at 0 and ends behind the message, so it gives the bytes consumed.
      if (msgpack_unpack_next(&result, sbuf.data, sbuf.size, &off) == MSGPACK_UNPACK_SUCCESS) {
        slRead += ReadPeer(result.data) + (SLONG)off;
      }
    }
    benchmark::DoNotOptimize(slRead);
  }
  msgpack_unpacked_destroy(&result);
  msgpack_sbuffer_destroy(&sbuf);
  state.SetItemsProcessed(state.iterations() * ctMessages);
}
BENCHMARK(BM_MsgpackNetworkMessages)->Unit(benchmark::kMillisecond);
#endif

// The peer is named only as text, so this table also compiles when VIMO_BENCH_MSGPACK is not
// defined.
constexpr SBenchGoal _abgNetworkMessages[] = {
  {"network messages, a million packed and unpacked / msgpack-c", "BM_VimoNetworkMessages",
   "BM_MsgpackNetworkMessages", 0.8},
};
BENCH_GOALS(_abgNetworkMessages);

}  // namespace
