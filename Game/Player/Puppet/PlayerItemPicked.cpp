// What the player notices of an item it picked.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Hud/Elements/Messages/ItemPickedHudElement.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Items/BaseItemEntity.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"

// Tells two HUD elements, each on its own and only if present, then plays the pickup sound. A null
// item is ignored.
void CPlayerPuppetEntity::NotifyItemPicked(CBaseItemEntity *penItem) {
  if (penItem == nullptr) return;
  if (en_pheVQ1MessagesHudElement != nullptr) en_pheVQ1MessagesHudElement->ItemPicked(penItem);
  if (CItemPickedHudElement *piphe = dynamic_cast<CItemPickedHudElement *>(en_hheItemPicked.Get())) {
    piphe->ItemPicked(penItem->GetItemName(), penItem->GetPickedQuantity());
  }
  CModelRenderable *pmr = penItem->GetModelRenderable();
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  // The sound is looked up in the item's model configuration but played on the player's mouth
  // source, so it needs both; an item without a model stays silent.
  if (pmc != nullptr && en_pssMouth.Get() != nullptr) sndPlaySchemeSound(pmc, IDENT("Pickup"), en_pssMouth.Get());
}
