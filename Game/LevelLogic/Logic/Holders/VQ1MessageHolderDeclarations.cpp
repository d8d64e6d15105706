// The message holder and its placed record as the reflection sees them,
// and the repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Replication/NetUpdateMembers.h"

CDataType *CVQ1MessageHolderProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1MessageHolderProperties>(); }
CDataType *CVQ1MessageHolderEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1MessageHolderEntity>(); }

// Centred on the placement, from -0.25 to 0.25 on each axis, because the grey box marker is made
// at the placement without being raised.
Box3f CVQ1MessageHolderProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

void CVQ1MessageHolderProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  // The fallback of 2.0 repeats the member's initial value in the class; keep the two equal, and
  // the entity's as well.
  ep_fDistance = gmSafeFloat(ep_fDistance, 2.0f, "CVQ1MessageHolderProperties", "ep_fDistance");
}

void CVQ1MessageHolderEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  en_fDistance = gmSafeFloat(en_fDistance, 2.0f, "CVQ1MessageHolderEntity", "en_fDistance");
  // lgcNewMarker repairs only the value it hands to the marker, so without this line en_qvPlaced
  // itself would keep a broken placement.
  en_qvPlaced = gmSafePlacement(en_qvPlaced);
}

namespace {
// Only en_bActive carries this hint: activation events change it while the game runs, whereas the
// message and distance are set when the entity is created.
constexpr SDeclHint _adhMessageHolderSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admMessageHolderProperties[] = {
  MD_MEMBER(CVQ1MessageHolderProperties, ep_pomdMessage, mdByIndex(1)).Display("Message"),
  MD_MEMBER(CVQ1MessageHolderProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CVQ1MessageHolderProperties, ep_fDistance, "FLOAT").Display("Distance"),
  MD_MEMBER(CVQ1MessageHolderProperties, ep_hepNext, mdByIndex(2)).Display("Next"),
};
// The marker handle is neither saved nor copied, so it is null after loading, and OnWorldStarted
// takes that as the sign to build a new marker. The saved en_qvPlaced tells it where.
constexpr SDeclMember _admMessageHolder[] = {
  MD_MEMBER(CVQ1MessageHolderEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1MessageHolderEntity, en_qvPlaced, "QuatVect"),
  MD_MEMBER(CVQ1MessageHolderEntity, en_pomdMessage, mdByIndex(1)),
  MD_MEMBER(CVQ1MessageHolderEntity, en_bActive, "BOOL").Hints(_adhMessageHolderSync),
  MD_MEMBER(CVQ1MessageHolderEntity, en_fDistance, "FLOAT"),
  MD_MEMBER(CVQ1MessageHolderEntity, en_henNext, mdByIndex(3)),
};
// The numbers link the members to these types: 0 is the marker handle and 1 the message pointer
// that both classes use. The next link has two types, 2 in the record and 3 in the entity, because
// a record points at a record and an entity at an entity.
constexpr SDeclRecord _adrMessageHolder[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdSmartPointerType(1, "Ptr<COrvantaMessageData>", "COrvantaMessageData"),
  mdHandleType(2, "Handle<CVQ1MessageHolderProperties>", "CVQ1MessageHolderProperties"),
  mdHandleType(3, "Handle<CVQ1MessageHolderEntity>", "CVQ1MessageHolderEntity"),
  mdStruct<CVQ1MessageHolderProperties>("CVQ1MessageHolderProperties").Base("SBaseProperties")
    .Display("VQ1 Message holder").Members(_admMessageHolderProperties),
  mdStruct<CVQ1MessageHolderEntity>("CVQ1MessageHolderEntity").Base("SBaseEntity").Members(_admMessageHolder),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1MessageHolderEntity", _adrMessageHolder);
