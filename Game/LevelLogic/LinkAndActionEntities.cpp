#include "Game/LevelLogic/LinkAndActionEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1WorldLinkProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1WorldLinkProperties>(); }
CDataType *CVQ1WorldLinkEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1WorldLinkEntity>(); }
CDataType *CVQ1PlayerActionMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1PlayerActionMarkerProperties>();
}
CDataType *CVQ1PlayerActionMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1PlayerActionMarkerEntity>(); }

namespace {
constexpr SDeclEnumEntry _adeePlayerAutoAction[] = {
  {PAA_NONE, "PAA_NONE", "None"},
};
constexpr SDeclMember _admWorldLink[] = {
  MD_MEMBER(CVQ1WorldLinkEntity, en_strWorld, "CString").Display("World"),
};
constexpr SDeclMember _admPlayerActionMarker[] = {
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_paaAction, "PlayerAutoAction").Display("Action"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_fWait, "FLOAT").Display("Wait"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henDoorController, mdByIndex(0)).Display("Door controller"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henTrigger, mdByIndex(0)).Display("Trigger"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_fSpeed, "FLOAT").Display("Speed"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henItem, mdByIndex(0)).Display("Item"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henItemModel, mdByIndex(0)).Display("Item model"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henTarget, mdByIndex(0)).Display("Target"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henWorldLink, mdByIndex(0)).Display("World link"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_ptrScrollText, mdByIndex(1)).Display("Scroll text"),
};
constexpr SDeclRecord _adrLinkAndAction[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CText>", "CText"),
  mdEnum<PlayerAutoAction>("PlayerAutoAction", _adeePlayerAutoAction),
  mdStruct<CVQ1WorldLinkProperties>("CVQ1WorldLinkProperties").Base("SBaseProperties").Display("World link"),
  mdStruct<CVQ1WorldLinkEntity>("CVQ1WorldLinkEntity").Base("SBaseEntity").Display("World link")
    .Members(_admWorldLink),
  mdStruct<CVQ1PlayerActionMarkerProperties>("CVQ1PlayerActionMarkerProperties").Base("SBaseProperties")
    .Display("Player action marker"),
  mdStruct<CVQ1PlayerActionMarkerEntity>("CVQ1PlayerActionMarkerEntity").Base("SBaseEntity")
    .Display("Player action marker").Members(_admPlayerActionMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/LinkAndActionEntities", _adrLinkAndAction);
