// The key item of the automatic actions: the player lifts it from where it
// lies into the right hand, and later draws it again and sets it into its
// place (a statue's hand, a door's socket), where the item's model glides
// from the hand to the spot and the door controller learns of it.

#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/Items/Kinds/KeyItems.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Engine/Base/Math/Algebra/PlacementLerp.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <algorithm>

namespace {

constexpr FLOAT PAH_PICK_WAIT = 1.2f;
constexpr FLOAT PAH_PICKED_WAIT = 20.0f;
constexpr FLOAT PAH_DRAW_WAIT = 2.0f;
constexpr FLOAT PAH_PLACE_EXTRA_WAIT = 3.0f;
constexpr FLOAT PAH_PLACED_WAIT = 1.0f;
// The placed item glides a metre in a quarter of a second.
constexpr FLOAT PAH_ITEM_SECONDS_PER_METRE = 0.25f;

CBaseEntity *ItemModelOf(CVQ1PlayerActionMarkerEntity *penMarker) {
  return penMarker != nullptr ? dynamic_cast<CBaseEntity *>(penMarker->en_henItemModel.Get()) : nullptr;
}

// The model the item's entity shows; null without one.
CModelConfiguration *ModelConfigurationOf(CBaseEntity *pen) {
  CModelRenderable *pmr = pen != nullptr ? pen->GetModelRenderable() : nullptr;
  return pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
}

// A tool in no file that shows the item's model in the right hand.
Ptr<CCharacterTool> NewKeyItemTool(CModelConfiguration *pmc, const char *strAttachment) {
  Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pct->ct_idDynamicID = IDENT("KeyItem");
  pct->ct_pmcModel = pmc;
  pct->ct_idLimb = IDENT("R_Hand");
  pct->ct_idAttachment = IDENT(strAttachment);
  pct->ct_bStretchWithOwner = FALSE;
  return pct;
}

}  // namespace

void CVQ1PlayerAutoActionHandler::PickUpKeyItem(void) {
  CBaseEntity *penItemModel = ItemModelOf(pah_penCurrentMarker);
  CModelConfiguration *pmc = ModelConfigurationOf(penItemModel);
  if (pah_penOwner == nullptr || pmc == nullptr) return;
  Ptr<CCharacterTool> pct = NewKeyItemTool(pmc, "KeyItem");
  pct->ct_idPickAnimationTerm = IDENT("KeyLift");
  pct->ct_bLerpPickAnimation = TRUE;
  pah_pctItemTool = pct;
  pah_penOwner->PickTool(penItemModel, FALSE, pct.Get());
}

void CVQ1PlayerAutoActionHandler::DrawAndPlaceKeyItem(void) {
  CBaseEntity *penItemModel = ItemModelOf(pah_penCurrentMarker);
  CModelConfiguration *pmc = ModelConfigurationOf(penItemModel);
  if (pah_penOwner == nullptr || pmc == nullptr) return;
  pah_qvDesiredUsedItemPlacement = penItemModel->GetPlacement();
  Ptr<CCharacterTool> pct = NewKeyItemTool(pmc, "KeyItem_Use");
  pct->ct_idDrawAnimationTerm = IDENT("StatuePut");
  pct->ct_bLerpDrawAnimation = TRUE;
  pah_pctItemTool = pct;
  pah_penOwner->DrawTool(pct.Get(), FALSE);
}

void CVQ1PlayerAutoActionHandler::ReleaseItemTool(void) {
  // Reading the pointer follows a reloaded tool to its successor.
  CCharacterTool *pct = pah_pctItemTool.Get();
  if (pct == nullptr) return;
  if (pah_penOwner != nullptr) {
    pah_penOwner->RemoveDesiredTool(pct);
    pah_penOwner->DetachTool(pct);
  }
  pah_pctItemTool = nullptr;
}

BOOL CVQ1PlayerAutoActionHandler::StepPickItem(void) {
  CVQ1PlayerActionMarkerEntity *penMarker = pah_penCurrentMarker;
  switch (pah_iMiscState) {
    case 0:
      // Without the item's model there is nothing to lift.
      if (ModelConfigurationOf(ItemModelOf(penMarker)) == nullptr) return TRUE;
      PickUpKeyItem();
      StartWait(PAH_PICK_WAIT);
      pah_iMiscState = 1;
      return FALSE;
    case 1:
      if (!WaitPassed()) return FALSE;
      if (penMarker != nullptr) {
        if (CBaseItemEntity *penItem = dynamic_cast<CBaseItemEntity *>(penMarker->en_henItem.Get())) {
          penItem->PickedBy(pah_penOwner, TRUE);
        }
        // The trigger may delete the owner, and this handler with it.
        const Handle<CEntity> henOwner(pah_penOwner);
        SendEntityEvent(penMarker, dynamic_cast<SBaseEntity *>(penMarker->en_henTrigger.Get()), EET_TRIGGER,
                        pah_penOwner);
        if (henOwner.Get() == nullptr) return FALSE;
      }
      StartWait(PAH_PICKED_WAIT);
      pah_iMiscState = 2;
      return FALSE;
    case 2:
      if (!WaitPassed()) return FALSE;
      return EndSteps();
    default:
      return EndSteps();
  }
}

// The item is in its place: its trigger goes off, the model the hand held
// gives way to the place's own, and the door controller learns that the
// owner used the item. FALSE when that deleted the owner, and the handler
// with it.
static BOOL PlaceUsedItem(CVQ1PlayerActionMarkerEntity *penMarker, CPlayerPuppetEntity *penOwner) {
  if (penMarker == nullptr) return TRUE;
  // The trigger may delete the marker, what it links or the owner: the links
  // are taken before it and looked up again after.
  const Handle<CEntity> henItemModel(penMarker->en_henItemModel.Get());
  const Handle<CEntity> henDoor(static_cast<CEntity *>(penMarker->en_henDoorController.Get()));
  const Handle<CEntity> henOwner(penOwner);
  SendEntityEvent(penMarker, dynamic_cast<SBaseEntity *>(penMarker->en_henTrigger.Get()), EET_TRIGGER, penOwner);
  if (henOwner.Get() != penOwner) return FALSE;
  if (auto *penItemModel = dynamic_cast<CBaseEntity *>(henItemModel.Get())) {
    if (CModelRenderable *pmr = penItemModel->GetModelRenderable()) pmr->Hide();
  }
  if (auto *penDoor = dynamic_cast<CVQ1DoorControllerEntity *>(henDoor.Get())) penDoor->ProcessToucher(penOwner);
  return henOwner.Get() == penOwner;
}

BOOL CVQ1PlayerAutoActionHandler::StepUseItem(void) {
  CVQ1PlayerActionMarkerEntity *penMarker = pah_penCurrentMarker;
  CBaseEntity *penItemModel = ItemModelOf(penMarker);
  if (pah_iMiscState == 0 && ModelConfigurationOf(penItemModel) == nullptr) return TRUE;

  CCharacterTool *pct = pah_pctItemTool.Get();
  CAttachedCharacterTool *pact = (pah_penOwner != nullptr && pct != nullptr) ? pah_penOwner->FindAttachedTool(pct)
                                                                             : nullptr;
  // Once drawn, the tool stands for the item's model: a hand that lets it go
  // puts that entity down where the hand is.
  if (pact != nullptr && pact->act_ctaAction == CTA_DRAWN && penItemModel != nullptr) {
    pact->act_henPickedEntity = penItemModel;
  }

  const Time tmNow = prjGetCurrentTime();
  if (pah_iMiscState > 1 && penItemModel != nullptr) {
    if (en_tmUsedItemAppearTime == Time{-1} && pact == nullptr) {
      pah_qvStartUsedItemPlacement = penItemModel->GetPlacement();
      en_tmUsedItemAppearTime = tmNow;
    }
    if (en_tmUsedItemAppearTime != Time{-1} && pah_iMiscState != 3) {
      const FLOAT fDistance = Length(pah_qvDesiredUsedItemPlacement.v - pah_qvStartUsedItemPlacement.v);
      // Start and place together: the item is there at once.
      FLOAT fT = 1.0f;
      if (fDistance > 0.0f) {
        fT = timToSeconds(tmNow - en_tmUsedItemAppearTime) / (PAH_ITEM_SECONDS_PER_METRE * fDistance);
        fT = std::clamp(fT, 0.0f, 1.0f);
      }
      QuatVect qv = mthLerpPlacement(pah_qvStartUsedItemPlacement, pah_qvDesiredUsedItemPlacement, fT);
      qv.q = mthNormalizeOrIdentity(qv.q);
      penItemModel->SetPlacement(qv);
      if (fT >= 1.0f) {
        if (!PlaceUsedItem(penMarker, pah_penOwner)) return FALSE;
        StartWait(PAH_PLACED_WAIT);
        pah_iMiscState = 3;
      }
    }
  }

  switch (pah_iMiscState) {
    case 0:
      DrawAndPlaceKeyItem();
      StartWait(PAH_DRAW_WAIT);
      pah_iMiscState = 1;
      return FALSE;
    case 1:
      if (!WaitPassed()) return FALSE;
      pah_tmWaitEnd = pah_tmWaitEnd + simSecondsToTime(PAH_PLACE_EXTRA_WAIT);
      pah_iMiscState = 2;
      return FALSE;
    case 2:
      if (!WaitPassed()) return FALSE;
      if (!PlaceUsedItem(penMarker, pah_penOwner)) return FALSE;
      return EndSteps();
    case 3:
      // The item glided into its place, its trigger went off and the door
      // was told: the action ends after the pause. Going back to the first
      // step instead would draw the item and set it in again, and the
      // appear time kept from this glide would end every later glide at
      // once, so the chain would never move on.
      if (!WaitPassed()) return FALSE;
      return EndSteps();
    default:
      return EndSteps();
  }
}
