// Remote calls through the call dispatcher: a million calls of an entity's
// function taking (INDEX, FLOAT, Vector3f, CString of 12 characters), each
// encoded from the caller's argument stack into a remote-call message and
// decoded from that message's bytes onto the function, whose body is empty.
// The peer: msgpack-c packing the same four values into a buffer and
// unpacking them with msgpack_unpack_next into the same variables.
//
//   ./VimoBench --benchmark_filter=RemoteCall

#include "bench/Runner/BenchGoals.h"
#include "Network/Calls/CallDispatcher.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/GenericArgStack.h"
#include <benchmark/benchmark.h>
#include <cstring>
#ifdef VIMO_BENCH_MSGPACK
#include <msgpack.h>
#endif

namespace {

// The timed loop hands one prepared argument stack to the call dispatcher a million times, and a
// loopback network interface passes each resulting message straight back to the dispatcher, which
// invokes Hit on the same entity. For that, the entity's type and method are described by the
// declaration records and must be declared before the entity is created. The loopback replaces the
// current network interface during the run and is taken out again afterwards. The msgpack-c
// benchmark does its packing and unpacking directly in its loop, and both report how many calls
// arrived.
constexpr INDEX ctCalls = 1000000;
const char *const strText = "twelve chars";  // 12 characters

class CCallBenchEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCallBenchEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return NEB_DYNAMIC; }
  void Hit(INDEX iPart, FLOAT fDamage, const Vector3f &vDirection, const CString &strWeapon) {
    (void)iPart;
    (void)fDamage;
    (void)vDirection;
    (void)strWeapon;
  }
};

// Types and order must agree with the parameters of Hit and with the values pushed in
// BM_VimoRemoteCall, since these are matched by position and not by the C++ compiler.
constexpr SDeclArgument _adaCallBenchHit[] = {
  {"INDEX", "iPart"}, {"FLOAT", "fDamage"}, {"Vector3f", "vDirection"}, {"CString", "strWeapon"}};
// The 0 is a position in _adrCallBench, so the record of Hit has to stay first there.
constexpr SDeclTypeLink _adtlCallBenchMethods[] = {mdByIndex(0)};
// Hit is flagged as reliable, which fits Broadcast: it treats whatever message it gets as a
// CNMReliableRPC.
constexpr SDeclRecord _adrCallBench[] = {
  MD_METHOD_FLAGGED(DTF_REMOTECALL | DTF_RELIABLE, 0, CCallBenchEntity, Hit, "void", _adaCallBenchHit),
  mdStruct<CCallBenchEntity>("CCallBenchEntity").Base("CBaseEntity").Methods(_adtlCallBenchMethods),
};

// The server side of both ends: every call it is asked to send it receives
// at once, as a client's call arrives.
class CLoopbackNetwork : public CNetworkInterface {
public:
  CEntity *lbn_pen = nullptr;
  INDEX lbn_ctReceived = 0;
  BOOL IsServer(void) const override { return TRUE; }
  CEntity *FindLocalEntity(ULONG ulHandle) const override {
    // The message carries the entity as a handle value, so the one known entity is found by
    // comparing values. Any other handle gives null.
    return Handle<CEntity>(lbn_pen).GetValue() == ulHandle ? lbn_pen : nullptr;
  }
  void Broadcast(const CNetworkMessage &nm) override {
    const CNMReliableRPC &nmr = static_cast<const CNMReliableRPC &>(nm);
    // Each received call has its own context, so a failure while decoding leaves the count as it
    // was and does not reach the sender's context.
    CExceptionContext ec;
    const std::vector<UBYTE> &aub = nmr.nmrc_aubArguments;
    netGetCallDispatcher().InvokeRemoteCall_t(ec, nmr.nmrc_bScriptCall, nmr.nmrc_ulTarget, nmr.nmrc_iFunction,
                                             aub.data(), aub.data() + aub.size());
    if (!ec.HasException()) lbn_ctReceived++;
  }
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};

void BM_VimoRemoteCall(benchmark::State &state) {
  rttDeclareCore("ScriptLua");
  for (const char *strModule : {"Engine", "CallBench"}) {
    // The benchmark library may run this function several times to settle on an iteration count,
    // so modules that are already present are left alone.
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  CCallBenchEntity *pen = new (mdTypeOf<CCallBenchEntity>()) CCallBenchEntity;
  CLoopbackNetwork lbn;
  lbn.lbn_pen = pen;
  // lbn is a local object, so the previous interface is kept here and put back before the function
  // returns. Otherwise the network code would hold a pointer to a dead object.
  CNetworkInterface *pniSaved = netGetNetworkInterface();
  netSetNetworkInterface(&lbn);
  const INDEX iFunction = CCallDispatcher::FindFunctionIndex(mdTypeOf<CCallBenchEntity>(), IDENT("Hit"));
  CGenericArgStack as;
  // The entity's handle goes first, followed by the arguments in the order of Hit's parameters.
  // The stack is filled once and serves every call, so filling it is not part of the time.
  as.PushHandle(CMetaHandle(pen, mdTypeOf<CCallBenchEntity>()));
  as.PushINDEX(3);
  as.PushFLOAT(12.5f);
  as.PushVector3f(Vector3f(0.0f, 1.0f, -1.0f));
  as.PushString(strText);
  CCallDispatcher &cd = netGetCallDispatcher();
  for (auto _ : state) {
    CExceptionContext ec;
    for (INDEX i = 0; i < ctCalls; i++) cd.SendRemoteCall_t(ec, pen, FALSE, iFunction, as);
  }
  // The counter runs over all iterations: with three of them and no failures it shows 3,000,000.
  state.counters["received"] = (double)lbn.lbn_ctReceived;
  netSetNetworkInterface(pniSaved);
  obDeleteObject(pen);
  state.SetItemsProcessed(state.iterations() * ctCalls);
}
BENCHMARK(BM_VimoRemoteCall)->Unit(benchmark::kMillisecond);

#ifdef VIMO_BENCH_MSGPACK
void BM_MsgpackRemoteCall(benchmark::State &state) {
  msgpack_sbuffer sbuf;
  msgpack_sbuffer_init(&sbuf);
  msgpack_packer pk;
  msgpack_packer_init(&pk, &sbuf, msgpack_sbuffer_write);
  msgpack_unpacked result;
  msgpack_unpacked_init(&result);
  const INDEX iPart = 3;
  const FLOAT fDamage = 12.5f;
  const Vector3f vDirection(0.0f, 1.0f, -1.0f);
  const size_t ctText = strlen(strText);
  INDEX ctReceived = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < ctCalls; i++) {
      msgpack_sbuffer_clear(&sbuf);
      // The vector is written as three separate floats, so the array has 1 + 1 + 3 + 1 = 6 values.
      // The check after unpacking expects the same number.
      msgpack_pack_array(&pk, 6);
      msgpack_pack_int32(&pk, iPart);
      msgpack_pack_float(&pk, fDamage);
      msgpack_pack_float(&pk, vDirection.x);
      msgpack_pack_float(&pk, vDirection.y);
      msgpack_pack_float(&pk, vDirection.z);
      msgpack_pack_str(&pk, ctText);
      msgpack_pack_str_body(&pk, strText, ctText);
      size_t off = 0;
      // A message that fails to unpack or has another shape is skipped, which shows as a lower
      // received count.
      if (msgpack_unpack_next(&result, sbuf.data, sbuf.size, &off) != MSGPACK_UNPACK_SUCCESS) continue;
      const msgpack_object &obj = result.data;
      if (obj.type != MSGPACK_OBJECT_ARRAY || obj.via.array.size != 6) continue;
      const msgpack_object *po = obj.via.array.ptr;
      INDEX iPartIn = (INDEX)po[0].via.i64;
      FLOAT fDamageIn = (FLOAT)po[1].via.f64;
      Vector3f vIn((FLOAT)po[2].via.f64, (FLOAT)po[3].via.f64, (FLOAT)po[4].via.f64);
      CString strIn;
      // msgpack strings have no terminating zero, so the length has to be passed along.
      strIn.Assign(po[5].via.str.ptr, (INDEX)po[5].via.str.size);
      benchmark::DoNotOptimize(iPartIn);
      benchmark::DoNotOptimize(fDamageIn);
      benchmark::DoNotOptimize(vIn);
      benchmark::DoNotOptimize(strIn);
      ctReceived++;
    }
  }
  state.counters["received"] = (double)ctReceived;
  msgpack_unpacked_destroy(&result);
  msgpack_sbuffer_destroy(&sbuf);
  state.SetItemsProcessed(state.iterations() * ctCalls);
}
BENCHMARK(BM_MsgpackRemoteCall)->Unit(benchmark::kMillisecond);
#endif

// The names must match the registered functions. The peer exists only with VIMO_BENCH_MSGPACK, but
// as text it needs no guard here.
constexpr SBenchGoal _abgRemoteCall[] = {
  {"remote calls, a million sent and received (INDEX, FLOAT, Vector3f, CString) / msgpack-c", "BM_VimoRemoteCall",
   "BM_MsgpackRemoteCall", 1.0},
};
BENCH_GOALS(_abgRemoteCall);

}  // namespace

// The module name is the one BM_VimoRemoteCall passes to mdDeclareModule, and the two must stay
// equal for the records of CCallBenchEntity to be found.
MD_DECLARE_BLOCK("CallBench", "CallBench", _adrCallBench);
