/*
 * Lets a test see which remote calls ran, with which values, and what was sent for them. Each
 * entity method counts its run in one shared counter, and those that take or look up a value keep
 * it in a field, apart from Precise. The network answers handle lookups from a list and two maps
 * that the test fills, passes outgoing calls to the call dispatcher and keeps the messages
 * broadcast through it. Run cteDeclare before making any of these objects, since they are created
 * through their declared data types.
 */
#pragma once
// A test entity whose methods take every argument type a remote call
// carries, and a stand-in network for it: roles, the client's handle maps,
// the entities it knows and the messages it was asked to send. The block
// that declares the entity is CallTestEntityBlock.h, for exactly one unit of
// a program.

#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Calls/CallDispatcher.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/GenericArgStack.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

// The values skip 0 and leave a gap, so a mix-up of position and value shows: position 1 is
// CTM_SEVEN, but value 1 is CTM_ONE. The enum table in the block repeats these numbers and has to
// agree with them.
enum ECallTestMode : INDEX { CTM_ONE = 1, CTM_SEVEN = 7 };

// Needed ahead of the class because SCallTestValues holds a handle to it.
class CCallTestEntity;

// What Every received.
struct SCallTestValues {
  // Tells a call that carried nothing but zeros from no call at all.
  BOOL ctv_bCalled = FALSE;
  SLONG ctv_sl = 0;
  ULONG ctv_ul = 0;
  BOOL ctv_b = FALSE;
  SWORD ctv_sw = 0;
  UWORD ctv_uw = 0;
  SBYTE ctv_sb = 0;
  UBYTE ctv_ub = 0;
  FLOAT ctv_f = 0.0f;
  IDENT ctv_id;
  CString ctv_str;
  Vector3f ctv_v = Vector3f(0, 0, 0);
  // All zeros is not the identity rotation, so even a received identity differs from this start
  // value.
  Quaternion ctv_q{0, 0, 0, 0};
  QuatVect ctv_qv = QuatVect(Quaternion{0, 0, 0, 0}, Vector3f(0, 0, 0));
  Handle<CCallTestEntity> ctv_hen;
  ECallTestMode ctv_eMode = CTM_ONE;
};

class CCallTestEntity : public CBaseEntity {
public:
  INDEX cte_ctCalls = 0;  // of any function
  INDEX cte_ctPings = 0;
  // -1 is what the function caller holds outside a received call, so -2 means that Ping never ran.
  INDEX cte_iPingSender = -2;  // the sender while the last Ping ran
  INDEX cte_iAimTarget = 0;
  FLOAT cte_fAimAngle = 0.0f;
  CString cte_strSaid;
  INDEX cte_ctBroadcasts = 0;
  INDEX cte_ctPrecise = 0;
  SCallTestValues cte_ctvEvery;
  Ptr<CTextResource> cte_presRead;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCallTestEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return NEB_DYNAMIC; }
  FLOAT GetRelevantDistance(void) const override { return 1000.0f; }

  // 0x400 and 0x800.
  void Ping(void) {
    cte_ctCalls++;
    cte_ctPings++;
    // Must be read while the call runs: after a received call the caller's sender is back at -1.
    cte_iPingSender = netGetFunctionCaller().nfc_iSenderClient;
  }
  // 0x400.
  void Aim(INDEX iTarget, FLOAT fAngle) {
    cte_ctCalls++;
    cte_iAimTarget = iTarget;
    cte_fAimAngle = fAngle;
  }
  void Say(const CString &str) {
    cte_ctCalls++;
    cte_strSaid = str;
  }
  // 0x400 and 0x1000.
  void Broadcast(void) {
    cte_ctCalls++;
    cte_ctBroadcasts++;
  }
  // No flags.
  void Local(void) { cte_ctCalls++; }
  void Precise(DOUBLE d) {
    (void)d;
    cte_ctCalls++;
    cte_ctPrecise++;
  }
  void Every(SLONG sl, ULONG ul, BOOL b, SWORD sw, UWORD uw, SBYTE sb, UBYTE ub, FLOAT f, IDENT id, const CString &str,
             const Vector3f &v, const Quaternion &q, const QuatVect &qv, const Handle<CCallTestEntity> &hen,
             ECallTestMode eMode) {
    cte_ctCalls++;
    // Filled by position, so this order has to follow the fields of SCallTestValues; the leading
    // TRUE goes to ctv_bCalled. Each call replaces the whole record.
    cte_ctvEvery = SCallTestValues{TRUE, sl, ul, b, sw, uw, sb, ub, f, id, str, v, q, qv, hen, eMode};
  }
  void Read(const Ptr<CTextResource> &pres) {
    cte_ctCalls++;
    cte_presRead = pres;
  }
};

class CCallTestProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCallTestProperties>(); }
};

// An object that is no entity.
class CCallTestThing : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCallTestThing>(); }
};

inline void cteDeclare(void) {
  rttDeclareCore("ScriptLua");
  for (const char *strModule : {"Engine", "CallTest"}) {
    // The lookup lets every fixture call this again in one program without declaring a module
    // twice. CallTest comes last because its records name bases that it does not declare itself,
    // such as CBaseEntity.
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
}

inline CCallTestEntity *cteNewEntity(void) { return new (mdTypeOf<CCallTestEntity>()) CCallTestEntity; }
// Counterpart of cteNewEntity: memUncount gets the same data type as the typed new and runs while
// the object still exists. Null is accepted.
inline void cteDeleteEntity(CCallTestEntity *pen) {
  if (pen == nullptr) return;
  memUncount(pen, mdTypeOf<CCallTestEntity>());
  delete pen;
}

// The argument bytes of a remote-call message.
inline std::vector<UBYTE> cteArguments(const CNetworkMessage &nm) {
  // The two message classes are tried in turn. An empty result means either a call without
  // arguments or a message of another class.
  if (const CNMReliableRPC *pnm = dynamic_cast<const CNMReliableRPC *>(&nm)) return pnm->nmrc_aubArguments;
  if (const CNMUnreliableRPC *pnm = dynamic_cast<const CNMUnreliableRPC *>(&nm)) return pnm->nmrc_aubArguments;
  return {};
}

// The role is a single value, so exactly one of IsClient, IsServer and IsLocal is true at a time.
enum ECallTestRole { CTR_CLIENT, CTR_SERVER, CTR_LOCAL };

class CCallTestNetwork : public CNetworkInterface {
public:
  ECallTestRole ctn_eRole = CTR_SERVER;
  BOOL ctn_bPlayingDemo = FALSE;
  // Not owned; the test deletes its entities itself.
  std::vector<CEntity *> ctn_apenKnown;
  // Nothing keeps the two maps in step: a test that needs both directions fills both. A handle
  // that is missing gives 0.
  std::map<ULONG, ULONG> ctn_mapLocalToServer;
  std::map<ULONG, ULONG> ctn_mapServerToLocal;
  // Owned clones, in the order they were sent.
  std::vector<std::unique_ptr<CNetworkMessage>> ctn_apnmSent;
  CCallTestThing *ctn_pctThing = nullptr;

  CCallTestNetwork() { ctn_pctThing = new (mdTypeOf<CCallTestThing>()) CCallTestThing; }
  ~CCallTestNetwork() override {
    memUncount(ctn_pctThing, mdTypeOf<CCallTestThing>());
    delete ctn_pctThing;
  }
  // The handle of an object that is no entity.
  ULONG GetHandleValue(void) const { return Handle<CCallTestThing>(ctn_pctThing).GetValue(); }

  BOOL IsClient(void) const override { return ctn_eRole == CTR_CLIENT; }
  BOOL IsServer(void) const override { return ctn_eRole == CTR_SERVER; }
  BOOL IsLocal(void) const override { return ctn_eRole == CTR_LOCAL; }
  BOOL IsPlayingDemo(void) const override { return ctn_bPlayingDemo; }
  CEntity *FindLocalEntity(ULONG ulHandle) const override {
    for (CEntity *pen : ctn_apenKnown) {
      if (Handle<CEntity>(pen).GetValue() == ulHandle) return pen;
    }
    return nullptr;
  }
  ULONG FindLocalHandle(ULONG ulServer) const override {
    auto it = ctn_mapServerToLocal.find(ulServer);
    return it != ctn_mapServerToLocal.end() ? it->second : 0;
  }
  ULONG GetServerHandleOf(ULONG ulLocal) const override {
    auto it = ctn_mapLocalToServer.find(ulLocal);
    return it != ctn_mapLocalToServer.end() ? it->second : 0;
  }
  // The unnamed ULONG and BOOL are ignored here.
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG, BOOL) override {
    netGetCallDispatcher().SendNamedCall_t(ec, as, idFunction);
  }
  // Cloned because the caller keeps its message and may destroy it right after this returns.
  void Broadcast(const CNetworkMessage &nm) override { ctn_apnmSent.emplace_back(nm.Clone()); }
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};
