#include "Game/AI/GenericBehaviors/Tactics/TacticEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/LevelLogic/EnemyMarkerEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTacticProperties::mdGetDataType(void) const { return mdTypeOf<CTacticProperties>(); }
CDataType *CTacticEntity::mdGetDataType(void) const { return mdTypeOf<CTacticEntity>(); }

CTacticProperties::~CTacticProperties() { aiDeleteMover(ep_hmcCharacterMover); }
CTacticEntity::~CTacticEntity() { aiDeleteMover(en_hmcCharacterMover); }

void CTacticEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  aiDeleteMover(en_hmcCharacterMover);
  CTacticProperties *ptp = dynamic_cast<CTacticProperties *>(pep);
  en_hmcCharacterMover = ptp != nullptr ? aiCloneMover(ptp->ep_hmcCharacterMover) : nullptr;
}

namespace {
constexpr SDeclMember _admTacticProperties[] = {
  MD_MEMBER(CTacticProperties, ep_hmcCharacterMover, mdByIndex(1)).Display("Character mover").Flags(MDF_OWNS),
};
constexpr SDeclMember _admTacticEntity[] = {
  MD_MEMBER(CTacticEntity, en_henTacticMarker, mdByIndex(2)),
  MD_MEMBER(CTacticEntity, en_hmcCharacterMover, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CTacticEntity, en_fAutoOffDistance, "FLOAT"),
  MD_MEMBER(CTacticEntity, en_fAutoOffTime, "FLOAT"),
  MD_MEMBER(CTacticEntity, en_bStopTacticWhenHasFoe, "BOOL"),
  MD_MEMBER(CTacticEntity, en_henNextTactic, mdByIndex(3)),
};
constexpr SDeclRecord _adrTactic[] = {
  mdPointerType(1, "SMoveCharacter*", "SMoveCharacter"),
  mdHandleType(2, "Handle<CPathMarkerEntity>", "CPathMarkerEntity"),
  mdHandleType(3, "Handle<CTacticEntity>", "CTacticEntity"),
  mdStruct<CTacticProperties>("CTacticProperties").Base("SBaseProperties").Members(_admTacticProperties),
  mdStruct<CTacticEntity>("CTacticEntity").Base("SBaseEntity").Display("Tactic").Members(_admTacticEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/TacticEntity", _adrTactic);
