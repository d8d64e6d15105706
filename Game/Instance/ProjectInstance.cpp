/*
 * Builds the running game's instance, takes it apart, and makes it the one that process-wide
 * lookups find. Construction sets just the instance pointer; Activate also installs the network
 * interface and the simulation, and Deactivate withdraws all of these and the current world.
 * MakeCurrent and ReleaseCurrent are the narrower pair: they leave the instance pointer alone and
 * switch the network interface and the clock.
 */
#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/DemoContext.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

// Not an owner: the last instance constructed, activated or set here wins, and the destructor
// clears it just for its own instance.
static CProjectInstance *prj_ppiCurrent = nullptr;

CProjectInstance *prjGetProjectInstance(void) { return prj_ppiCurrent; }

void prjSetProjectInstance(CProjectInstance *ppi) { prj_ppiCurrent = ppi; }

// The queue is a member of the instance, so the pointer dies with it.
CJorrStateQueue *prjGetStateQueue(void) {
  return prj_ppiCurrent != nullptr ? &prj_ppiCurrent->pi_jsqStates : nullptr;
}

CProjectInstance::CProjectInstance() : pi_tmStopTime(TIME_NEVER) {
  pi_gchConsole.Create(static_cast<const IProjectInstance *>(this), "local", IDENT("GameConsole"));
  pi_jsqStates.ssq_pspiOwner = this;
  pi_pppParams = new CProjectParams;
  pi_apWeaponParams.SetAllocationStep(16);
  pi_pntNotificator = std::make_unique<CNotificator>(this);
  prj_ppiCurrent = this;
}

CProjectInstance::~CProjectInstance() {
  // Its saving jobs reach the instance through a handle: they end first.
  pi_siSaving.FinishJobs();
  // The boot fence writes into the instance: it must have run. The loader
  // runs its queued tasks even when it is stopped.
  while (__atomic_load_n(&pi_bsBoot.bs_bPending, __ATOMIC_ACQUIRE) && res_ptpResourceLoader != nullptr) {
    thrSleep(0.001f);
  }
  // Screens go while the state queue, the notificator and the callback list are still intact,
  // since closing a box can raise events.
  menCloseAllScreens();
  menDeleteClosedScreens();
  pi_gchConsole.Destroy();
  pi_ccChat.Reset();
  if (prj_ppiCurrent == this) prj_ppiCurrent = nullptr;
  prjForgetInputCapture(this);
  if (appGetCurrentState() == this) appSetCurrentState(nullptr);
  // The global pointer is dropped before the delete, so that it never names a freed interface.
  if (netGetNetworkInterface() == pi_pniNetwork) netSetNetworkInterface(nullptr);
  delete pi_pniNetwork;
  pi_pniNetwork = nullptr;
  pi_jsqStates.Clear();
  pi_pntNotificator.reset();
  // The list holds bare pointers, so clearing it deletes no callback; their owners do that.
  pi_apmecMenuCallbacks.Clear();
  delete pi_pdcDemo;
  pi_pdcDemo = nullptr;
  prjDeleteMoviePlayer(pi_pjmpMovies);
  pi_pjmpMovies = nullptr;
  delete pi_picController;
  pi_picController = nullptr;
  delete pi_pscSystem;
  pi_pscSystem = nullptr;
  delete pi_pibSystemBindings;
  pi_pibSystemBindings = nullptr;
  delete pi_pibMenuBindings;
  pi_pibMenuBindings = nullptr;
  delete pi_pppParams;
  pi_pppParams = nullptr;
}

BOOL CProjectInstance::Activate(void) {
  prj_ppiCurrent = this;
  netSetNetworkInterface(pi_pniNetwork);
  simSetCurrentSimulation(pi_psimSimulation);
  return TRUE;
}

// The instance pointer is cleared only if it is this one, but the interface, simulation and world
// go regardless. When switching, deactivate the old instance before activating the new one.
BOOL CProjectInstance::Deactivate(void) {
  if (prj_ppiCurrent == this) prj_ppiCurrent = nullptr;
  netSetNetworkInterface(nullptr);
  simSetCurrentSimulation(nullptr);
  wldSetCurrentWorld(nullptr, FALSE);
  return TRUE;
}

void CProjectInstance::MakeCurrent(void) {
  if (simGetCurrentSimulation() != pi_psimSimulation) simSetCurrentSimulation(pi_psimSimulation);
  netSetNetworkInterface(pi_pniNetwork);
  // Time reads now give the simulation's time until ReleaseCurrent; without a simulation the clock
  // stays as it was.
  if (pi_psimSimulation != nullptr) timSetCurrentTime(pi_psimSimulation->GetCurrentTime());
}

// The simulation stays current, but the interface becomes null even after Activate.
void CProjectInstance::ReleaseCurrent(void) {
  timResetCurrentTime();
  netSetNetworkInterface(nullptr);
}

// The flags are a stored result: call this again whenever the difficulty or game type changes. The
// parameters must exist.
void CProjectInstance::UpdateActiveSpawnFlags(void) {
  pi_ulActiveSpawnFlags =
    prjComputeSpawnFlags(pi_pppParams->sgp_doDifficulty.do_gdDifficulty, pi_pppParams->sgp_gtGameType);
}

// A demo counts as not running, although its simulation may be.
BOOL CProjectInstance::IsGameRunning(void) {
  return pi_psimSimulation != nullptr && pi_psimSimulation->IsRunning() && !netIsPlayingDemo();
}

INDEX CProjectInstance::GetPlayerIndex(void) {
  // The cast gives null for a missing controller as well as for one of another kind, and both end
  // as -1.
  CPlayerController *ppc = dynamic_cast<CPlayerController *>(pi_picController);
  return ppc != nullptr ? ppc->plc_iLocalPlayer : -1;
}

// The index only decides whether there is a player; it does not select the puppet.
CPlayerPuppetEntity *CProjectInstance::GetPlayerPuppet(void) {
  return GetPlayerIndex() >= 0 ? inpGetLocalPlayerPuppet() : nullptr;
}

CDataType *CProjectInstance::mdGetDataType(void) const { return mdTypeOf<CProjectInstance>(); }

static constexpr SDeclMember _admGameProjectInstance[] = {
  MD_MEMBER(CGameProjectInstance, pi_ulActiveSpawnFlags, "ULONG").Display("SpawnFlags"),
};
static constexpr SDeclTypeLink _adtlProjectInstanceMethods[] = {mdByIndex(0)};
static constexpr SDeclRecord _adrProjectInstance[] = {
  MD_METHOD(0, CProjectInstance, KillAllEntities_EDT, "BOOL"),
  mdStruct<IProjectInstance>("IProjectInstance"),
  mdStruct<CGameProjectInstance>("CGameProjectInstance").Base("IProjectInstance").Members(_admGameProjectInstance),
  mdStruct<CProjectInstance>("CProjectInstance").Base("CGameProjectInstance").Methods(_adtlProjectInstanceMethods),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Instance/ProjectInstance", _adrProjectInstance);
