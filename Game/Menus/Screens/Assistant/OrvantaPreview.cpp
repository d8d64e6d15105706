// The picture of the selected message, or its model shown live by the
// assistant's world: the browser asks the world's script through the
// "SetOrvantaModel" event, and a world without a handler leaves the picture.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Network/MenuSimulation/MenuSimulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Simulation/Simulation.h"

// The FALSE result matters to UpdatePreview: it then leaves ms_bRenderWorldSim down and the
// picture in place, so its next call tries the model again.
BOOL CMSOrvanta2::StartPreview(CModelConfiguration *pmc, const IDENT &idAnimation, FLOAT fModelSize, FLOAT fGameSize,
                               FLOAT fRotation, const Vector3f &vOffset) {
  CMenuSimulation *pmsim = orvGetAssistantSimulation();
  // The order counts: each test guards the pointer the next one follows.
  if (CODEGUARD_CHECK(pmsim == nullptr || pmsim->ms_psimWorldSim == nullptr ||
                      pmsim->ms_psimWorldSim->GetWorld() == nullptr)) {
    return FALSE;
  }
  return menSendModelEventTo(pmsim, pmc, idAnimation, fModelSize, fGameSize, fRotation, vOffset);
}

// Sends the same event as a start, but with a null model and neutral values. The flag drops even
// without a simulation, so Render stops drawing the world and the next UpdatePreview pushes a
// picture again.
void CMSOrvanta2::StopPreview(void) {
  if (CMenuSimulation *pmsim = orvGetAssistantSimulation()) {
    menSendModelEventTo(pmsim, nullptr, IDENT(), 1.0f, 1.0f, 0.0f, Vector3f(0, 0, 0));
  }
  ms_bRenderWorldSim = FALSE;
}

// Made to be called repeatedly: until the model has loaded and started, each call pushes the
// picture and tries again; after that neither is repeated until StopPreview lowers the flag.
void CMSOrvanta2::UpdatePreview(void) {
  if (ms_bExitOrvanta || ms_piwMessageImage == nullptr) return;
  CWidget *pwidEntry = ms_hwidMarkedMessage.Get();
  if (CODEGUARD_CHECK(pwidEntry == nullptr || ms_plwMessages == nullptr)) return;
  const OrvantaTheme nt = GetSelectedTheme();
  // The row's position doubles as the message's index within the theme, so the list must keep the
  // holder's order.
  const INDEX iIndex = ms_plwMessages->wid_cwidWidgets.IndexOf(pwidEntry);
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  const COrvantaMessage2 *pnm = pnmh != nullptr ? orvMessageAt(*pnmh, nt, iIndex) : nullptr;
  if (CODEGUARD_CHECK(pnm == nullptr)) return;
  const COrvantaMessageData *pnmd = orvMessageData(*pnm);
  if (pnmd == nullptr) return;
  // The picture shows until the model takes its place, in the frame the
  // model starts too.
  if (!ms_bRenderWorldSim) ms_piwMessageImage->PushImage(ms_orhResources.Obtain(orvMessageImage(*pnmd)));
  // Obtained before the flag is tested, so a model already showing is still marked as recently
  // used and is not the first dropped when the resource holder is full.
  CModelConfiguration *pmc = ms_orhResources.Obtain(orvMessageModel(*pnmd));
  if (ms_bRenderWorldSim || pmc == nullptr) return;
  const SOrvantaModelShow oms = orvMessageModelShow(*pnmd);
  if (!StartPreview(pmc, oms.oms_idAnimation, oms.oms_fModelSize, oms.oms_fGameSize, oms.oms_fRotation,
                    oms.oms_vOffset)) {
    return;
  }
  // Raised only after the world took the model; from here Render fills ms_pctxWorld, the canvas
  // the image widget is given below.
  ms_bRenderWorldSim = TRUE;
  ms_tmRenderWorldSim = timGetRealTime();
  ms_piwMessageImage->PushImage(ms_pctxWorld.Get());
}

// A missing holder, message or data gives a null image instead of an early return, which would
// leave the last picture set. A picture still loading gives null too, so a later call is needed to
// show it.
void CMSOrvanta2::ShowStatisticsPicture(void) {
  if (ms_piwMessageImage == nullptr) return;
  COrvantaMessageHolder *pnmh = GetMessageHolder();
  const INDEX nt = orvPathTheme(ms_nmpStatisticsPicture), iMessage = orvPathMessage(ms_nmpStatisticsPicture);
  const COrvantaMessage2 *pnm = pnmh != nullptr ? orvMessageAt(*pnmh, nt, iMessage) : nullptr;
  const COrvantaMessageData *pnmd = pnm != nullptr ? orvMessageData(*pnm) : nullptr;
  ms_piwMessageImage->PushImage(pnmd != nullptr ? ms_orhResources.Obtain(orvMessageImage(*pnmd)) : nullptr);
}
