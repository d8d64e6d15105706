// What the player does besides moving and shooting: use, the ride seat in
// view, and the player's view.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/Rides/RidingSupport.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Brain/RenderedPlayerScope.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Network/NetworkState.h"

namespace {

// The script event "Used" for the entity, with the puppet as its user.
void SignalUsedByPlayer(CBaseEntity *pen, CPuppetEntity *penUser) {
  if (conGetCurrentConsole() == nullptr) return;
  const ULONG ulHandle = pen->GetHandle().GetValue();
  // Without a handler for this entity no event object is created at all.
  if (!scrHasEventHandler(&ulHandle, IDENT("Used"))) return;
  CUsedScriptEvent *pse = scrNewScriptEvent<CUsedScriptEvent>();
  pse->se_henUser = Handle<CBaseEntity>(penUser);
  scrSignalEvent(&ulHandle, pse);
}

}  // namespace

// The ride fills in the seat, and its score lets FindRideSeatInView compare rides with each other.
// With a null ride the result is FALSE and rsr is left as it was.
BOOL CPlayerBrainEntity::GetBestFreeSeat(CPuppetEntity *penRide, const QuatVect &qvView, SRideSeatRef &rsr) {
  if (penRide == nullptr) return FALSE;
  return penRide->FindSeatToUse(qvView, rsr.rsr_henRide, rsr.rsr_idSeat, rsr.rsr_fScore);
}

// The puppet must not be null. No ride and an unknown seat both give 0, which OnUse reads as a
// seat the player may leave.
ULONG CPlayerBrainEntity::GetOccupiedSeatFlags(CPuppetEntity *penPuppet) {
  CPuppetEntity *penRide = rdeAsPuppet(penPuppet->en_henRide);
  if (penRide == nullptr) return 0;
  const CPuppetSeatData *psd = rdeFindSeat(penRide->en_pppPuppetParams.Get(), penPuppet->en_idSeat);
  return psd != nullptr ? psd->psd_sfSeatFlags : 0;
}

// One press does one thing, and the first case that fits wins: leave the ride, drop the carried
// object, press a switch, read a message, then use or take the usable entity. A client only sends
// the request and clears en_bUsedSuccess; the rest runs where the game is not a client.
void CPlayerBrainEntity::OnUse(void) {
  if (!RequestRunsHere("OnUse")) return;
  en_bUsedSuccess = FALSE;
  if (netIsClient()) return;
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  if (penPuppet == nullptr) return;
  if (penPuppet->en_henRide.Get() != nullptr) {
    if (!(GetOccupiedSeatFlags(penPuppet) & SF_PLAYER_CANT_EXIT)) {
      ExitFromRide();
      en_bUsedSuccess = TRUE;
    }
    // A seat that may not be left still ends the use here, with en_bUsedSuccess FALSE, so a seated
    // player cannot reach the switches and objects below.
    return;
  }
  if (penPuppet->en_henCarrying.Get() != nullptr) {
    penPuppet->ReleaseCarriedObject();
    en_bUsedSuccess = TRUE;
    return;
  }
  // A moving brush is used through the switch that moves it, as its prompt
  // says.
  CEntity *penHit = dynamic_cast<SBaseEntity *>(en_henEntityHitWithViewRay.Get());
  // If the view ray hit nothing, penHit is null and the casts below give null too, so control
  // falls through to the usable entity.
  if (CVQ1MovingBrushEntity *penBrush = dynamic_cast<CVQ1MovingBrushEntity *>(penHit)) {
    if (penBrush->en_henSwitch.Get() != nullptr) penHit = penBrush->en_henSwitch.Get();
  }
  CVQ1SwitchEntity *penSwitch = dynamic_cast<CVQ1SwitchEntity *>(penHit);
  // The distance is that of the view ray's hit. For a switch reached through its brush it is
  // therefore the distance to the brush, however far away the switch itself is.
  if (penSwitch != nullptr && penSwitch->en_bUsable && en_fHitDistanceFromView < PLAYER_SWITCH_USE_DISTANCE) {
    SendEntityEvent(this, penSwitch, EET_TRIGGER, penPuppet);
    en_bUsedSuccess = TRUE;
    return;
  }
  // A message holder gives its message, announced and opened afterwards.
  CVQ1MessageHolderEntity *penHolder = dynamic_cast<CVQ1MessageHolderEntity *>(penHit);
  if (penHolder != nullptr && penHolder->en_bActive && en_fHitDistanceFromView < penHolder->en_fDistance) {
    if (CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(penPuppet)) {
      ppup->ReceiveOrvantaMessage(penHolder->en_pomdMessage.Get(), 9);
    }
    en_bUsedSuccess = TRUE;
    return;
  }
  CBaseEntity *penUsable = dynamic_cast<CBaseEntity *>(en_henUsableEntity.Get());
  if (penUsable == nullptr) return;
  const ULONG ulUsage = penUsable->GetUsageFlags();
  // An entity with both flags is used, not taken.
  if (ulUsage & OMF_CAN_BE_USED) {
    SignalUsedByPlayer(penUsable, penPuppet);
    en_bUsedSuccess = TRUE;
  } else if (ulUsage & OMF_CAN_BE_TAKEN) {
    // A standing player takes the ride's best seat; holding objects comes
    // with carrying.
    CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(penUsable);
    const BOOL bStands = penPuppet->en_psState == PS_DEFAULT || penPuppet->en_psState == PS_SHOOTING;
    SRideSeatRef rsr;
    // The seat search comes last in the condition, so rsr is filled only for a standing, legged
    // puppet facing a real ride, and is read only when a seat was found.
    if (penRide != nullptr && bStands && dynamic_cast<CLeggedPuppetEntity *>(penPuppet) != nullptr &&
        GetBestFreeSeat(penRide, penPuppet->GetViewPlacement(), rsr)) {
      PossessRideSeat(penRide, rsr.rsr_idSeat);
    }
    en_bUsedSuccess = TRUE;
  }
}

// Finds the living ride whose free seat scores highest from the puppet's view. Scores of 0.4, 0
// and 0.7 give the third ride; on a tie the earlier one stays. If nothing scores above zero, rsr
// is not written.
BOOL CPlayerBrainEntity::FindRideSeatInView(SRideSeatRef &rsr) {
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (penPuppet == nullptr || pwie == nullptr) return FALSE;
  const QuatVect qvView = penPuppet->GetViewPlacement();
  BOOL bFound = FALSE;
  for (INDEX i = 0; i < pwie->en_eaRidesInExisting.Count(); i++) {
    CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(pwie->en_eaRidesInExisting[i].Get());
    if (penRide == nullptr || !(penRide->en_pnfNetFlags & PNF_ALIVE)) continue;
    SRideSeatRef rsrRide;
    if (!GetBestFreeSeat(penRide, qvView, rsrRide) || rsrRide.rsr_fScore <= 0.0f) continue;
    if (!bFound || rsrRide.rsr_fScore > rsr.rsr_fScore) {
      rsr = rsrRide;
      bFound = TRUE;
    }
  }
  return bFound;
}

void CPlayerBrainEntity::RenderPlayerView(void) {
  if (!en_bRenderView) {
    gfxDrawNothing(0);
    return;
  }
  RenderViewOfFrame();
}

// Draws the frame through the player's camera or the puppet's own eyes, and returns the camera
// only if it drew the view. A camera is used while the puppet is alive or when there is no puppet.
CCameraEntity *CPlayerBrainEntity::RenderViewOfFrame(void) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  CCameraEntity *pcam = GetPlayerCurrentCamera(this);
  // Items meant for some players only show in their own views.
  CRenderedPlayerScope rps(en_iPlayer);
  if (pcam != nullptr && (ppup == nullptr || (ppup->en_pnfNetFlags & PNF_ALIVE))) {
    pcam->RenderView();
    if (ppup != nullptr) ppup->RenderHudInView(TRUE);
    return pcam;
  }
  // A dead player sees its own view again, in this very frame.
  if (pcam != nullptr) pcam->StopCameraInternal();
  // A camera without a puppet has already returned above, so here there is neither and the frame
  // stays empty.
  if (ppup == nullptr) {
    gfxDrawNothing(0);
    return nullptr;
  }
  ppup->RenderViewWithOverlays();
  ppup->RenderHudInView(FALSE);
  return nullptr;
}
