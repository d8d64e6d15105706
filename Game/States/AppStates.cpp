/*
 * Carries out one-off jobs between frames through the running game's state queue: the functions
 * near the end each allocate a state and append it, and from then on the queue runs and deletes
 * it. Apart from the pause, the states do their work in Start and return FALSE, so they are
 * discarded without a Step. The pause stays current until its command is pressed, which it reads
 * from a binding map that prjStartPauseAppState has to make beforehand. States run in the order
 * they were appended, so a sequence is built simply by calling these functions in turn.
 */
#include "Game/States/AppStates.h"
#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/DemoContext.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/NetworkState.h"

BOOL CBlockSimState::Start(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  // A count, not a flag, so blocks nest: two blocks and one release leave 1 and the simulation is
  // still blocked. A release at 0 stays at 0, so it cannot cancel a block that comes later.
  if (bss_bBlock) ppi->pi_ctSimulationBlocks++;
  else if (ppi->pi_ctSimulationBlocks > 0) ppi->pi_ctSimulationBlocks--;
  return FALSE;
}

BOOL CDemoTimeoutState::Start(void) {
  CProjectInstance *ppi = GetProjectInstance();
  CDemoContext *pdc = ppi != nullptr ? ppi->pi_pdcDemo : nullptr;
  // A game without a demo context is a normal case, so it passes without the code guard.
  if (pdc == nullptr) return FALSE;
  if (dts_iResume) pdc->ResumeIdleTimer();
  if (dts_iReset) pdc->ResetIdleTimer();
  return FALSE;
}

BOOL CCustomAppState::Start(void) {
  // The context must stay valid until the queue reaches this state, and nothing here frees it. The
  // state is discarded right after the call, so the callback must not keep the pointer to it.
  if (cas_pfCallback != nullptr) cas_pfCallback(cas_pvContext, this);
  return FALSE;
}

BOOL CStopSimState::Start(void) {
  CSimulation *psim = simGetCurrentSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return FALSE;
  // A simulation without a world skips only the stop; the sending below is resumed either way. The
  // cast there gives null for a missing interface or one that is not a server.
  if (psim->HasWorld()) psim->Stop();
  // The stop cleared the world's entities, which paused the server's sending.
  if (CServerInterface *psi = dynamic_cast<CServerInterface *>(netGetNetworkInterface())) psi->ResumeReplication();
  return FALSE;
}

BOOL CShutdownState::Start(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  // The game is stopped before the menu opens, so the start screen does not come up over a level
  // still being played.
  ppi->StopGame();
  ppi->OpenMenu("CStartScreenMenu", 0.5f, nullptr);
  return FALSE;
}

// ---- The pause state

static CInputBindings *_pibPause = nullptr;

CInputBindings *prjGetPauseBindings(void) { return _pibPause; }

void prjStartPauseAppState(void) {
  // A repeated start keeps the existing map, so pointers already handed out stay valid.
  if (_pibPause != nullptr) return;
  _pibPause = new CInputBindings;
  inpSetupAbortStateBindings(*_pibPause);
}

void prjStopPauseAppState(void) {
  delete _pibPause;
  // Cleared so that a later start makes a new map and a pause still running finds null instead of
  // freed memory.
  _pibPause = nullptr;
}

BOOL CPauseAppState::Step(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return FALSE;
  gfxUpdateFrameRateLimit(PAS_FRAME_RATE_CAP);
  CInputBindings *pib = _pibPause;
  // Without the map no key can be read, so the pause goes on; it can end only after the service is
  // up again.
  if (pib == nullptr) return TRUE;
  // Must come before the press is tested, which relies on the values of this frame.
  pib->UpdateCommandValues();
  // A press is consumed, so a key held on does not end the next pause too.
  return !pib->ConsumeCommandPress("ibcAbortState");
}

void CPauseAppState::Render(CDrawPort *pdp) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr && pdp != nullptr) {
    // The scope closes with this block, so drawing to the port has ended before the frame number
    // advances.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    gfxFillDrawPort(0xFF000000UL);
    // The text is laid out on a 640 x 480 screen, whatever the port's size.
    Matrix44f mProjection;
    mthMakeOrthographicMatrix(mProjection, 0.0f, 640.0f, 0.0f, 480.0f, 0.0f, -1.0f);
    pgd->SetProjection(mProjection);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    // The box is the whole virtual screen, so the text is centred on (320, 240) of it.
    txtPrintTextInBox(Vector2f(0.0f, 0.0f), Vector2f(640.0f, 480.0f), GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE,
                      0xFFCCE6FFUL, "Application paused");
  }
  // Advances even when there was no device or port to draw to.
  renNextFrameNumber();
}

// ---- Appending

static CJorrStateQueue *RunningQueue(void) {
  CJorrStateQueue *pjsq = prjGetStateQueue();
  // The check's result is not used: null goes back to the callers, which test it before they
  // allocate a state.
  CODEGUARD_CHECK(pjsq == nullptr);
  return pjsq;
}

void prjPushDemoTimeoutState(INDEX iReset, INDEX iResume) {
  CJorrStateQueue *pjsq = RunningQueue();
  if (pjsq != nullptr) pjsq->Append(new CDemoTimeoutState(iReset, iResume));
}

// Nothing has stopped when this returns; the world lives on until the queue reaches the state.
void prjQueueStopSimulation(void) {
  CJorrStateQueue *pjsq = RunningQueue();
  if (pjsq != nullptr) pjsq->Append(new CStopSimState);
}

// prjRunEndSequence relies on the queue's order here: the stop, then the movies, then this.
void prjQueueShutdown(void) {
  CJorrStateQueue *pjsq = RunningQueue();
  if (pjsq != nullptr) pjsq->Append(new CShutdownState);
}

void prjQueueCustomState(FCustomStateCallback pfCallback, void *pvContext) {
  if (CODEGUARD_CHECK(pfCallback == nullptr)) return;
  CJorrStateQueue *pjsq = RunningQueue();
  if (pjsq == nullptr) return;
  CCustomAppState *pcas = new CCustomAppState;
  pcas->cas_pfCallback = pfCallback;
  pcas->cas_pvContext = pvContext;
  pjsq->Append(pcas);
}

CDataType *CBlockSimState::mdGetDataType(void) const { return mdTypeOf<CBlockSimState>(); }
CDataType *CDemoTimeoutState::mdGetDataType(void) const { return mdTypeOf<CDemoTimeoutState>(); }
CDataType *CCustomAppState::mdGetDataType(void) const { return mdTypeOf<CCustomAppState>(); }
CDataType *CStopSimState::mdGetDataType(void) const { return mdTypeOf<CStopSimState>(); }
CDataType *CShutdownState::mdGetDataType(void) const { return mdTypeOf<CShutdownState>(); }
CDataType *CPauseAppState::mdGetDataType(void) const { return mdTypeOf<CPauseAppState>(); }

// Holds the same six classes as the mdGetDataType overrides above; a state added to one belongs in
// the other too.
static constexpr SDeclRecord _adrAppStates[] = {
  mdStruct<CBlockSimState>("CBlockSimState").Base("CJorrState"),
  mdStruct<CDemoTimeoutState>("CDemoTimeoutState").Base("CJorrState"),
  mdStruct<CCustomAppState>("CCustomAppState").Base("CJorrState"),
  mdStruct<CStopSimState>("CStopSimState").Base("CJorrState"),
  mdStruct<CShutdownState>("CShutdownState").Base("CJorrState"),
  mdStruct<CPauseAppState>("CPauseAppState").Base("CJorrState"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/AppStates", _adrAppStates);
