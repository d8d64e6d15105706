#include "Console/RCon/RConLocalProtocol.h"
#include "Console/RCon/RConServer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
CLocalRConServerProtocol *rcon_plprotLocal = nullptr;
}

CDataType *CLocalRConServerProtocol::mdGetDataType(void) const { return mdTypeOf<CLocalRConServerProtocol>(); }

void CLocalRConServerProtocol::Start(void) {}

CString CLocalRConServerProtocol::GetName(void) { return "local"; }

CDataType *CRConLocalSession::mdGetDataType(void) const { return mdTypeOf<CRConLocalSession>(); }

IDENT CRConLocalSession::GetClientID(void) const {
  static const IDENT idLocal("Local");
  return idLocal;
}

CLocalRConServerProtocol *rconGetLocalServerProtocol(void) { return rcon_plprotLocal; }

void rconStartLocalServerProtocol(void) {
  if (rcon_plprotLocal != nullptr) return;
  CRConServer *prsv = CRConServer::Get();
  if (CODEGUARD_CHECK(prsv == nullptr)) return;
  rcon_plprotLocal = new CLocalRConServerProtocol;
  prsv->AddProtocol(rcon_plprotLocal);
}

void rconStopLocalServerProtocol(void) {
  CLocalRConServerProtocol *plprot = rcon_plprotLocal;
  if (plprot == nullptr) return;
  rcon_plprotLocal = nullptr;
  CRConServer *prsv = CRConServer::Get();
  if (prsv != nullptr && prsv->rsv_cprotProtocols.Contains(plprot)) prsv->RemoveProtocol(plprot);
  else plprot->StopAll();
  delete plprot;
}

namespace {
constexpr SDeclRecord _adrRConLocalProtocol[] = {
  mdStruct<CLocalRConServerProtocol>("CLocalRConServerProtocol").Base("CBaseRConServerProtocol"),
  mdStruct<CRConLocalSession>("CRConLocalSession").Base("CRConSession"),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/RCon/RConLocalProtocol", _adrRConLocalProtocol);
