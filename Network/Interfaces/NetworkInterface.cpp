/*
 * Holds the current network interface, the free functions through which the engine reaches it, and
 * the behaviour that interfaces inherit. netUpdate drives the work: it stores the phase, lets the
 * game environment deliver its callbacks, checks the link and then runs the message loop of an
 * active interface. The announce functions forward entity and world events to the current
 * interface. The base class owns its deferred messages and the template entities that serve as
 * replication baselines; a world change and Stop both delete the templates.
 */
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/NetworkState.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Messages/NetworkMessage.h"
#include "Network/Transport/SessionSocket.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include <algorithm>

namespace {
// Not owned: setting another interface does not delete the former one, and an interface destroyed
// while current clears this pointer itself.
CNetworkInterface *net_pniInterface = nullptr;
// Lets a message loop tell the phases of a frame apart; the local interface, for one, sends only
// in phase 1.
INDEX net_iUpdatePhase = 0;
}  // namespace

INDEX net_bShowUpdatedEntities = 0;
FLOAT net_fShowUpdatedEntitiesTime = 1.0f;

static constexpr SDeclRecord _adrUpdateDisplay[] = {
  MD_GLOBAL(net_bShowUpdatedEntities, "INDEX").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(net_fShowUpdatedEntitiesTime, "FLOAT").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Engine", "Network/Interfaces/UpdateDisplay", _adrUpdateDisplay);

CNetworkInterface::CNetworkInterface() {
  ni_admDeferred.SetAllocationStep(16);
  ni_aueUpdated.SetAllocationStep(16);
  ni_apenTemplates.SetAllocationStep(16);
}

CNetworkInterface::~CNetworkInterface() {
  for (INDEX i = 0; i < ni_admDeferred.Count(); i++) delete ni_admDeferred[i].dm_pnm;
  ni_admDeferred.Clear();
  ni_aueUpdated.Clear();
  DeleteTemplates();
  if (net_pniInterface == this) net_pniInterface = nullptr;
}

// With no templates it returns before the stock clean-up, so a repeated call is cheap. Otherwise
// the entities are destroyed first, so that resources only they were using can count as unused by
// the time the stock is freed; net_bBlockStockCleanup holds that step back.
void CNetworkInterface::DeleteTemplates(BOOL bFreeStock) {
  if (ni_apenTemplates.Count() == 0) return;
  for (INDEX i = 0; i < ni_apenTemplates.Count(); i++) {
    CEntity *pen = ni_apenTemplates[i];
    if (pen != nullptr) mdDeleteObject(pen->mdGetDataType(), pen);
  }
  ni_apenTemplates.Clear();
  if (bFreeStock && !net_bBlockStockCleanup) resFreeUnusedStock();
}

void CNetworkInterface::MarkEntityUpdated(const Handle<CEntity> &hen) {
  if (hen.Get() == nullptr) return;
  const Time tmNow = timGetRealTime();
  for (INDEX i = 0; i < ni_aueUpdated.Count(); i++) {
    // Compares the resolved entities. An entry whose entity is gone resolves to null and cannot
    // match, as hen was found to be non-null above. A match only renews the time, which keeps one
    // entry per entity and restarts its fade.
    if (ni_aueUpdated[i].ue_henEntity.Get() == hen.Get()) {
      ni_aueUpdated[i].ue_tmUpdated = tmNow;
      return;
    }
  }
  SUpdatedEntity &ue = ni_aueUpdated.Push();
  ue.ue_henEntity = hen;
  ue.ue_tmUpdated = tmNow;
}

COLOR netUpdatedEntityColor(FLOAT fAgeSeconds) {
  // The floor of 0.1 seconds keeps a setting of zero or less from dividing by zero or turning the
  // fade round.
  const FLOAT fTime = std::max(net_fShowUpdatedEntitiesTime, 0.1f);
  const FLOAT fFactor = std::clamp(fAgeSeconds / fTime, 0.0f, 1.0f);
  // From 0xC0BFBFFF to 0xC00000FF: the two middle bytes fade, alpha and the
  // last byte stay.
  const ULONG ulMid = (ULONG)(0xBF * (1.0f - fFactor) + 0.5f);
  // The 0.5 added above rounds to nearest. Half way through the fade, 191 * 0.5 + 0.5 is 96, or
  // 0x60, and the colour is 0xC06060FF.
  return 0xC00000FFUL | (ulMid << 16) | (ulMid << 8);
}

// An entry older than the display time is still drawn, in the end colour 0xC00000FF; this loop
// drops an entry only when its entity is gone.
void CNetworkInterface::DrawUpdatedEntities(void) {
  const Time tmNow = timGetRealTime();
  for (INDEX i = 0; i < ni_aueUpdated.Count();) {
    CEntity *pen = ni_aueUpdated[i].ue_henEntity.Get();
    if (pen == nullptr) {
      // The last entry takes the place of one whose entity is gone.
      ni_aueUpdated[i] = ni_aueUpdated[ni_aueUpdated.Count() - 1];
      ni_aueUpdated.Pop();
      // The index stays, because the entry moved into this place has not been looked at yet. If
      // the removed entry was itself the last, the lower count ends the loop.
      continue;
    }
    const COLOR col = netUpdatedEntityColor(timToSeconds(tmNow - ni_aueUpdated[i].ue_tmUpdated));
    netDrawEntityBox(pen, col);
    i++;
  }
}

void CNetworkInterface::OnWorldChangeBegin(void) { DeleteTemplates(); }

INDEX CNetworkInterface::GetModuleIndex(const CString &) const { return -1; }

CString CNetworkInterface::GetModuleName(INDEX) const { return CString(); }

void CNetworkInterface::Stop(void) {
  DeleteTemplates();
  ni_iState = NIS_INACTIVE;
}

// Takes ownership: DeleteTemplates later destroys the entity.
void CNetworkInterface::AddTemplate(CEntity *penTemplate) {
  if (penTemplate != nullptr) ni_apenTemplates.Push() = penTemplate;
}

CEntity *CNetworkInterface::FindTemplate(ULONG ulID) const {
  // This ID finds nothing, even if a template should carry it.
  if (ulID == 0xFFFFFFFFUL) return nullptr;
  for (INDEX i = 0; i < ni_apenTemplates.Count(); i++) {
    if (ni_apenTemplates[i] != nullptr && ni_apenTemplates[i]->en_ulEntityID == ulID) return ni_apenTemplates[i];
  }
  return nullptr;
}

void CNetworkInterface::InitializeEntities(void) {
  CInitializeEntitiesIterator it;
  wldIterateEntities(it);
}

Time CNetworkInterface::GetServerClock(void) const {
  const CSimulation *psim = simGetCurrentSimulation();
  // Without a simulation the clock reads zero, so callers need no check of their own.
  return psim != nullptr ? psim->GetCurrentTime() : Time{0};
}

INDEX CNetworkInterface::GetLocalClientIndex(void) const { return netGetState().ns_iLocalClient; }

CDeclaredGlobal *CNetworkInterface::FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) {
  CExceptionContext ec;
  return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
}

// ---- the current interface

CNetworkInterface *netGetNetworkInterface(void) { return net_pniInterface; }

void netSetNetworkInterface(CNetworkInterface *pni) { net_pniInterface = pni; }

BOOL netIsLocalGame(void) {
  if (net_pniInterface != nullptr) return net_pniInterface->IsLocal();
  // Without an interface nothing else could decide for the game: it is local
  // unless the state record gives it another role.
  const SNetworkState &ns = netGetState();
  return !ns.ns_bConnectedClient && !ns.ns_bServer && !ns.ns_bPlayingDemo;
}

// Any mode other than NDM_NONE counts, not just NDM_SERVER.
BOOL netIsRecordingDemo(void) { return netGetDemoMode() != NDM_NONE; }

void netAnnounceEntityCreated(CEntity *pen) {
  if (net_pniInterface != nullptr && pen != nullptr) net_pniInterface->OnEntityCreated(Handle<CEntity>(pen));
}

// An entity without a class first gets the one that belongs to its data type. This must precede
// the announcement, because CNetworkConnection::GetClassIndexes fails for an entity without a
// class.
void netAnnounceRuntimeEntity(CEntity *pen) {
  if (pen == nullptr) return;
  if (pen->GetClass() == nullptr) {
    if (CEntityClass *pec = CEntityClass::GetClassOfType(pen->mdGetDataType())) pen->SetClass(pec);
  }
  const ENetBehavior neb = pen->GetNetBehavior();
  // Only the side with authority announces, and only dynamic or predicted entities; for others the
  // call ends with the class set.
  if (netHasAuthority() && (neb == NEB_DYNAMIC || neb == NEB_PREDICTED)) netAnnounceEntityCreated(pen);
}

void netAnnounceEntityDeleted(CEntity *pen) {
  if (net_pniInterface != nullptr && pen != nullptr) net_pniInterface->OnEntityDeleted(Handle<CEntity>(pen));
}

// The caller gives the entity up in either case: the interface keeps it or it is destroyed here,
// so the pointer should not be used afterwards.
void netRegisterTemplate(CEntity *penTemplate) {
  if (penTemplate == nullptr) return;
  if (net_pniInterface != nullptr) net_pniInterface->AddTemplate(penTemplate);
  // Nobody to replicate against: the baseline is not kept.
  else mdDeleteObject(penTemplate->mdGetDataType(), penTemplate);
}

void netAnnounceWorldChange(const CString &strWorld, INDEX iChangeValue) {
  // Here a missing interface trips the code guard, where the other announcements pass over it
  // silently: a world change is expected to have one.
  if (CODEGUARD_CHECK(net_pniInterface == nullptr)) return;
  net_pniInterface->ChangeWorld(strWorld, iChangeValue);
}

void netNoWorldRunning(void) {
  if (net_pniInterface != nullptr) net_pniInterface->OnNoWorldRunning(0);
}

void netUpdate(INDEX iPhase) {
  static const IDENT idScope("Network");
  CProfileScope ps(idScope);
  // Stored before the callbacks run, so that netGetUpdatePhase already gives the new phase inside
  // them.
  net_iUpdatePhase = iPhase;
  // The environment's callbacks arrive here, before any network work.
  CGameEnvInterface *pgei = genvGetCurrent();
  pgei->Update();
  // Read after the environment's update, so that an interface set or cleared during the callbacks
  // is the one seen here.
  CNetworkInterface *pni = net_pniInterface;
  if (pni == nullptr) return;
  // Only a server or a client depends on the link. When it is down, the project is told first,
  // then an active interface is stopped, and the message loop is skipped for this call.
  if ((pni->IsServer() || pni->IsClient()) && !pgei->IsNetworkLinkUp()) {
    // Being signed in, or having a sign-in under way, selects the lost connection message; with
    // neither, the cable message is chosen.
    const char *strMessage = pgei->IsSignedIn() || pgei->IsSignInPending() ? "Message.Network.ConnectionLost"
                                                                            : "Message.Network.CableDisconnected";
    netPostProjectMessage(strMessage, nullptr);
    if (pni->IsActive()) pni->Stop();
    return;
  }
  if (pni->IsActive()) pni->MessageLoop();
}

INDEX netGetUpdatePhase(void) { return net_iUpdatePhase; }

void netAnnounceWorldChanged(void) {
  if (net_pniInterface != nullptr) net_pniInterface->OnWorldChanged(1);
  // Runs after the interface has heard of the new world, because starting a recording collects the
  // entities present at that moment. It is called without an interface as well.
  demStartPendingRecording();
}

void netClearCurrentEntities(void) {
  if (net_pniInterface != nullptr) net_pniInterface->ForgetEntities();
}

void netInitializeEntities(void) {
  if (net_pniInterface != nullptr) net_pniInterface->InitializeEntities();
}

void netDeleteDynamicEntitiesOnClient(void) {
  // Anyone but a client keeps its dynamic entities.
  if (!netIsClient()) return;
  CSimulation *psim = simGetCurrentSimulation();
  if (psim != nullptr) psim->DeleteDynamicEntities();
}

SConnectTarget netMakeConnectTarget(const char *strAddress) {
  SConnectTarget ct;
  // A null address becomes the empty text, so the target can be built without a check by the
  // caller.
  ct.ct_strAddress = strAddress != nullptr ? strAddress : "";
  return ct;
}

// Anyone but a connected client gets TRUE, even for a null entity, as the question matters only
// towards a remote server. On a connected client the entity is known when its local handle value
// maps to a server handle other than 0; a missing interface or entity gives FALSE.
BOOL netIsKnownToServer(CEntity *pen) {
  if (!netIsConnectedClient()) return TRUE;
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || pen == nullptr) return FALSE;
  return pni->GetServerHandleOf(Handle<CEntity>(pen).GetValue()) != 0;
}
