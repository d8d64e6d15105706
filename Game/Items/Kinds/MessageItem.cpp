/*
 * Passes a message reference from the item's properties to its entity at creation, and from the
 * entity to the player at the pick. The base class does the rest of both steps, and each override
 * calls it before its own part. The tables at the end describe both classes to the reflection
 * system.
 */
#include "Game/Items/Kinds/MessageItem.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

#define MESSAGE_ITEM_MODEL "VEDOContent/BrovikVimo/Models/Items/Pergament/Pergament_Item.mdl"

CDataType *CVQ1MessageItemProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1MessageItemProperties>(); }
CDataType *CVQ1MessageItemEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MessageItemEntity>(); }

CVQ1MessageItemEntity::CVQ1MessageItemEntity() { en_strBodyPath = MESSAGE_ITEM_MODEL; }

// The model path is written again before the base call, so a path changed since the constructor
// does not reach the base.
void CVQ1MessageItemEntity::OnCreate(CEntityProperties *pep) {
  en_strBodyPath = MESSAGE_ITEM_MODEL;
  CBaseItemEntity::OnCreate(pep);
  // With null properties or those of another class the cast gives null, and the entity keeps the
  // message it had.
  if (CVQ1MessageItemProperties *pmip = dynamic_cast<CVQ1MessageItemProperties *>(pep)) {
    en_pomdMessage = pmip->ep_pomdMessage;
  }
}

void CVQ1MessageItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
  if (ppup != nullptr) ppup->ReceiveOrvantaMessage(en_pomdMessage.Get(), 1);
}

namespace {
constexpr SDeclMember _admMessageItemProperties[] = {
  MD_MEMBER(CVQ1MessageItemProperties, ep_pomdMessage, mdByIndex(0)).Display("Message"),
};
constexpr SDeclMember _admMessageItem[] = {
  MD_MEMBER(CVQ1MessageItemEntity, en_pomdMessage, mdByIndex(0)),
};
// The smart pointer type has number 0 here, which is what mdByIndex(0) in the member tables above
// refers to.
constexpr SDeclRecord _adrMessageItem[] = {
  mdSmartPointerType(0, "Ptr<COrvantaMessageData>", "COrvantaMessageData"),
  mdStruct<CVQ1MessageItemProperties>("CVQ1MessageItemProperties").Base("CBaseItemProperties").Display("Message item")
    .Members(_admMessageItemProperties),
  mdStruct<CVQ1MessageItemEntity>("CVQ1MessageItemEntity").Base("CBaseItemEntity").Display("Message item")
    .Members(_admMessageItem),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/MessageItem", _adrMessageItem);
