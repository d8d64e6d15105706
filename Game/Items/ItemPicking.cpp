#include "Game/Items/BaseItemEntity.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void CBaseItemEntity::PickedBy(CEntity *penPicker, BOOL bAsTouched) {
  (void)bAsTouched;
  if (penPicker == nullptr) return;
  if (CModelRenderable *pmr = GetModelRenderable()) pmr->Hide();
}
