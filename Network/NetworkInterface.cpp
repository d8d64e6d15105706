/*
 * Keeps the pointer to the installed network interface and passes on to it what the simulation
 * reports: entities made and deleted, world changes, the steps around a load and the update of
 * each phase. The role queries in NetworkState ask the same pointer.
 */
#include "Network/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/String.h"

namespace {
// Not owned: the installer has to set null here before it deletes the interface, or the calls
// below would use a dead object.
CNetworkInterface *net_pniInterface = nullptr;
}

CNetworkInterface *netGetNetworkInterface(void) { return net_pniInterface; }

void netSetNetworkInterface(CNetworkInterface *pni) { net_pniInterface = pni; }

BOOL netIsLocalGame(void) { return net_pniInterface == nullptr || net_pniInterface->IsLocalGame(); }

void netAnnounceEntityCreated(CEntity *pen) {
  if (net_pniInterface != nullptr && pen != nullptr) net_pniInterface->CreateEntity(Handle<CEntity>(pen));
}

void netAnnounceEntityDeleted(CEntity *pen) {
  if (net_pniInterface != nullptr && pen != nullptr) net_pniInterface->DeleteEntity(Handle<CEntity>(pen));
}

void netRegisterTemplate(CEntity *penTemplate) {
  if (net_pniInterface != nullptr && penTemplate != nullptr) net_pniInterface->RegisterTemplate(penTemplate);
}

void CNetworkInterface::InitializeEntities(void) {
  CInitializeEntitiesIterator it;
  wldIterateEntities(it);
}

void netAnnounceWorldChange(const CString &strWorld, INDEX iChangeValue) {
  // A missing interface is an error here, while the other announcements pass over it in silence.
  if (CODEGUARD_CHECK(net_pniInterface == nullptr)) return;
  net_pniInterface->ChangeWorld(strWorld, iChangeValue);
}

void netNoWorldRunning(void) {
  if (net_pniInterface != nullptr) net_pniInterface->OnNoWorldRunning(0);
}

static INDEX net_iUpdatePhase = 0;

void netUpdate(INDEX iPhase) {
  // Stored before either update runs, so code called from them reads the current phase. The value
  // stays after the return, until the next netUpdate.
  net_iUpdatePhase = iPhase;
  // The environment's callbacks arrive here, before any network work.
  genvGetCurrent()->Update();
  if (net_pniInterface != nullptr) net_pniInterface->Update();
}

INDEX netGetUpdatePhase(void) { return net_iUpdatePhase; }

void netAnnounceWorldChanged(void) {
  if (net_pniInterface != nullptr) net_pniInterface->OnWorldChanged(1);
}

void netClearCurrentEntities(void) {
  if (net_pniInterface != nullptr) net_pniInterface->ForgetEntities();
}

void netInitializeEntities(void) {
  if (net_pniInterface != nullptr) net_pniInterface->InitializeEntities();
}

void netDeleteDynamicEntitiesOnClient(void) {
  // netIsClient is also true for a demo player. A server or local game returns here and keeps its
  // dynamic entities.
  if (!netIsClient()) return;
  CDeleteDynamicEntitiesIterator it;
  wldIterateEntities(it);
}

SConnectTarget netMakeConnectTarget(const char *strAddress) {
  SConnectTarget ct;
  // A null address becomes an empty text, so the string is never assigned from a null pointer.
  ct.ct_strAddress = strAddress != nullptr ? strAddress : "";
  return ct;
}
