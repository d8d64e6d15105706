/*
 * Supplies the defaults of the client protocol base class and turns a connect string into a
 * connected protocol object. A table pairs protocol names with class names; the start and stop
 * functions fill and empty it, and rconConnectClient looks a name up there, creates the class
 * through reflection and calls its Connect. A protocol must therefore be registered before a
 * connect string can name it. Objects made this way go back through rconDeleteClientProtocol.
 */
#include "Console/Clients/RConClientProtocol.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// ---- the base

CBaseRConClientProtocol::~CBaseRConClientProtocol() = default;

CDataType *CBaseRConClientProtocol::mdGetDataType(void) const { return mdTypeOf<CBaseRConClientProtocol>(); }

void CBaseRConClientProtocol::Send(CRConMessage &) {}

BOOL CBaseRConClientProtocol::Receive(CRConMessage &) { return FALSE; }

void CBaseRConClientProtocol::Update(void) {}

BOOL CBaseRConClientProtocol::Connect(const char *, const IDENT &) { return FALSE; }

BOOL CBaseRConClientProtocol::IsLocal(void) const { return FALSE; }

// The default is TRUE, so a class that can lose its connection has to override this for callers to
// notice, as the telnet client does.
BOOL CBaseRConClientProtocol::IsConnected(void) const { return TRUE; }

CString CBaseRConClientProtocol::GetError(void) const { return "Unknown"; }

// ---- the registry

namespace {

// The table is built on the first call, so it exists for whichever registration comes first,
// whatever the order of static initialization.
CStaticStackArray<SRConClientProtocolEntry> &ClientProtocolTable(void) {
  static CStaticStackArray<SRConClientProtocolEntry> arcpe;
  return arcpe;
}

}  // namespace

void rconRegisterClientProtocol(const char *strProtocol, const char *strClass) {
  SRConClientProtocolEntry &rcpe = ClientProtocolTable().Push();
  rcpe.rcpe_strProtocol = strNonNull(strProtocol);
  rcpe.rcpe_strClass = strNonNull(strClass);
}

void rconUnregisterClientProtocol(const char *strProtocol, const char *strClass) {
  CStaticStackArray<SRConClientProtocolEntry> &arcpe = ClientProtocolTable();
  for (INDEX i = 0; i < arcpe.Count(); i++) {
    if (strCompareNoCase(arcpe[i].rcpe_strProtocol, strNonNull(strProtocol)) == 0 &&
        strCompareNoCase(arcpe[i].rcpe_strClass, strNonNull(strClass)) == 0) {
      // The order is kept because a lookup takes the first match: removing one pair must not
      // change which of two others with the same name wins.
      arcpe.RemoveAtKeepOrder(i);
      return;
    }
  }
  // Reached only when no pair matched; the constant condition trips the guard.
  CODEGUARD_CHECK(TRUE);
}

INDEX rconFindClientProtocol(const char *strProtocol, const char *strClass) {
  CStaticStackArray<SRConClientProtocolEntry> &arcpe = ClientProtocolTable();
  for (INDEX i = 0; i < arcpe.Count(); i++) {
    if (strCompareNoCase(arcpe[i].rcpe_strProtocol, strNonNull(strProtocol)) != 0) continue;
    // A null class matches any entry, while an empty string matches only an entry whose class is
    // empty.
    if (strClass != nullptr && strCompareNoCase(arcpe[i].rcpe_strClass, strClass) != 0) continue;
    return i;
  }
  return -1;
}

INDEX rconGetClientProtocolCount(void) { return ClientProtocolTable().Count(); }

// The index goes to the table as given; valid values run from 0 to rconGetClientProtocolCount() -
// 1.
const SRConClientProtocolEntry &rconGetClientProtocol(INDEX iEntry) { return ClientProtocolTable()[iEntry]; }

// ---- connecting

CBaseRConClientProtocol *rconConnectClient(const char *strConnect, const IDENT &idClient) {
  // What follows the first ":" is the address; without one the whole text
  // names the protocol.
  CString strAddress = strNonNull(strConnect);
  // The call leaves the rest of the text in strAddress. Only the first colon splits, so the
  // address may contain colons of its own, as a host with a port does.
  const CString strProtocol = CString::SplitAtFirst(strAddress, ":");
  const INDEX iEntry = rconFindClientProtocol(strProtocol);
  if (iEntry < 0) return nullptr;

  CDataType *pdt = mdFindDataTypeByName(ClientProtocolTable()[iEntry].rcpe_strClass);
  CDataType *pdtBase = mdTypeOf<CBaseRConClientProtocol>();
  // Checked before anything is created, because the cast from a plain pointer further down relies
  // on the object being a client protocol.
  if (pdt == nullptr || pdtBase == nullptr || (pdt != pdtBase && !mdIsDerivedFrom(pdt, pdtBase))) {
    conWarning("Class \"%1\" is no remote-console client protocol.\n", ClientProtocolTable()[iEntry].rcpe_strClass);
    return nullptr;
  }
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return nullptr;
  }
  if (mp.mp_pvObject == nullptr) return nullptr;
  // Client protocol classes derive from the base alone: the object starts
  // with it.
  CBaseRConClientProtocol *prcp = static_cast<CBaseRConClientProtocol *>(mp.mp_pvObject);
  // Connected or not, the caller asks the protocol how it went.
  prcp->Connect(strAddress, idClient);
  return prcp;
}

void rconDeleteClientProtocol(CBaseRConClientProtocol *prcp) {
  if (prcp == nullptr) return;
  // The virtual call gives the type of the actual object, and the dynamic_cast to void gives the
  // address where that complete object begins, so type and address belong together even through a
  // base pointer.
  mdDeleteObject(prcp->mdGetDataType(), dynamic_cast<void *>(prcp));
}

// ---- the services

void rconStartTelnetClientProtocol(void) { rconRegisterClientProtocol("telnet", "CTelnetRConClientProtocol"); }
// Each stop function must repeat the strings of its start function, since unregistering compares
// both.
void rconStopTelnetClientProtocol(void) { rconUnregisterClientProtocol("telnet", "CTelnetRConClientProtocol"); }
void rconStartFileClientProtocol(void) { rconRegisterClientProtocol("file", "CFileRConClientProtocol"); }
void rconStopFileClientProtocol(void) { rconUnregisterClientProtocol("file", "CFileRConClientProtocol"); }
void rconStartLocalClientProtocol(void) { rconRegisterClientProtocol("local", "CLocalRConClientProtocol"); }
void rconStopLocalClientProtocol(void) { rconUnregisterClientProtocol("local", "CLocalRConClientProtocol"); }

namespace {
// The base is declared as well because rconConnectClient measures every class against its type.
constexpr SDeclRecord _adrRConClientProtocol[] = {
  mdStruct<CBaseRConClientProtocol>("CBaseRConClientProtocol"),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/Clients/RConClientProtocol", _adrRConClientProtocol);
