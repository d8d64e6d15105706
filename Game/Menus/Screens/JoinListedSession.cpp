/*
 * Turns a selected row of a server list into a client connection. The row's custom data is checked
 * by its reflected type, which the record declared here describes, and only the address in it is
 * used to start the client.
 */
#include "Game/Menus/Screens/JoinListedSession.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/SocketsAPI.h"

static constexpr SDeclRecord _adrJoinListedSession[] = {
  mdStruct<CJoinGameMenuData>("CJoinGameMenuData").Base("CWidgetCustomData"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/JoinListedSession", _adrJoinListedSession);

CDataType *CJoinGameMenuData::mdGetDataType(void) const { return mdTypeOf<CJoinGameMenuData>(); }

void menJoinListedSession(const CWidget *pwidRow) {
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  const CWidgetCustomData *pwcd = pwidRow->GetCustomData();
  // Custom data is held by its base type, so the reflected type must be proved before the
  // static_cast below; types derived from CJoinGameMenuData pass too.
  if (CODEGUARD_CHECK(pwcd == nullptr ||
                      !mdIsDerivedFrom(pwcd->mdGetDataType(), mdTypeOf<CJoinGameMenuData>()))) {
    return;
  }
  if (CODEGUARD_CHECK(prjGetProjectInstance() == nullptr)) return;
  menJoinSessionAddress(static_cast<const CJoinGameMenuData *>(pwcd)->jgmd_naAddress);
}

void menJoinSessionAddress(const SNetworkAddress &na) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ISocketsAPI *psa = genvGetCurrent()->GetSocketsAPI();
  // Without a sockets API the target starts from an empty string; the numeric address and port are
  // written from na in either case.
  SConnectTarget ct = netMakeConnectTarget(psa != nullptr ? psa->AddressToString(na).ConstData() : "");
  ct.ct_ulAddress = na.na_ulIP;
  ct.ct_uwPort = na.na_uwPort;
  ppi->StartClient(ct);
}
