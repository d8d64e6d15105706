/*
 * Keeps a guide point that takes its position from an owned editor box and carries a flag for
 * being switched on. Creation clears the flag; AddBeacon sets it, and SetCurrentBeacon sets it
 * after the world info has switched its beacons off. Deletion removes both the box and the plain
 * pointer in the world info's list.
 */
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CNavigationalBeaconProperties::mdGetDataType(void) const {
  return mdTypeOf<CNavigationalBeaconProperties>();
}
CDataType *CNavigationalBeaconEntity::mdGetDataType(void) const { return mdTypeOf<CNavigationalBeaconEntity>(); }

// The world info's list is not touched here but in OnDelete, so a listed beacon has to go through
// OnDelete before it is destroyed.
CNavigationalBeaconEntity::~CNavigationalBeaconEntity() { DeleteVisual(); }

void CNavigationalBeaconEntity::DeleteVisual(void) {
  if (CEditorPrimitiveRenderable *pepr = en_hre.Get()) pepr->DeleteSubtree();
  en_hre = nullptr;
}

void CNavigationalBeaconEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CNavigationalBeaconProperties *pnbp = dynamic_cast<const CNavigationalBeaconProperties *>(pep);
  // Properties of another class still place the box, since the placement is read through pep, but
  // they carry no such switch and the flag becomes FALSE.
  en_bDirectionOnly = pnbp != nullptr ? pnbp->ep_bDirectionOnly : FALSE;
  en_bActive = FALSE;
  // A repeated creation would otherwise overwrite en_hre and leave the earlier box behind.
  DeleteVisual();
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->as_penOwner = this;
  pepr->SetShape(NAVIGATIONAL_BEACON_KIND,
                 Vector3f(NAVIGATIONAL_BEACON_SIZE, NAVIGATIONAL_BEACON_SIZE, NAVIGATIONAL_BEACON_SIZE));
  pepr->SetColor(NAVIGATIONAL_BEACON_COLOR);
  pepr->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  pepr->Activate();
  en_hre = Handle<CEditorPrimitiveRenderable>(pepr);
}

void CNavigationalBeaconEntity::OnDelete(void) {
  DeleteVisual();
  // The list holds plain pointers: a deleted beacon must not stay in it.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_cenNavBeacons.RemoveKeepOrder(this);
  SBaseEntity::OnDelete();
}

void CNavigationalBeaconEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CEditorPrimitiveRenderable *pepr = en_hre.Get();
  if (pepr == nullptr) {
    // No box is made here, so the line is logged again on each call until there is one.
    conInfo("Navigational beacon entity returns invalid placement\n");
    qvPlacement = QuatVect::Identity();
    return;
  }
  qvPlacement = pepr->GetAbsolutePlacement();
}

void CNavigationalBeaconEntity::AddBeacon(void) { en_bActive = TRUE; }

void CNavigationalBeaconEntity::SetCurrentBeacon(void) {
  // Switching off comes first because this beacon may be in the list itself. With A and B on, B's
  // call turns both off and then B on; in the other order B would end up off. Without a world info
  // the beacon is still switched on.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->DeactivateAllNavigationalBeacons();
  en_bActive = TRUE;
}

namespace {
constexpr SDeclMember _admNavigationalBeaconProperties[] = {
  MD_MEMBER(CNavigationalBeaconProperties, ep_bDirectionOnly, "BOOL").Display("Direction only"),
};
constexpr SDeclMember _admNavigationalBeaconEntity[] = {
  MD_MEMBER(CNavigationalBeaconEntity, en_hre, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CNavigationalBeaconEntity, en_bDirectionOnly, "BOOL"),
  MD_MEMBER(CNavigationalBeaconEntity, en_bActive, "BOOL"),
};
// These are the numbers of the two method records below, 1 for AddBeacon and 2 for
// SetCurrentBeacon. They have to change together with the records.
constexpr SDeclTypeLink _adtlNavigationalBeaconMethods[] = {mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrNavigationalBeacon[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  // Level scripts switch beacons: world functions.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 1, CNavigationalBeaconEntity, AddBeacon, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 2, CNavigationalBeaconEntity, SetCurrentBeacon, "void"),
  mdStruct<CNavigationalBeaconProperties>("CNavigationalBeaconProperties").Base("SBaseProperties")
    .FormerName("SNavigationalBeaconProperties").Display("Navigational beacon")
    .Members(_admNavigationalBeaconProperties),
  mdStruct<CNavigationalBeaconEntity>("CNavigationalBeaconEntity").Base("SBaseEntity")
    .FormerName("SNavigationalBeaconEntity").Display("Navigation beacon").Members(_admNavigationalBeaconEntity)
    .Methods(_adtlNavigationalBeaconMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/NavigationalBeaconEntity", _adrNavigationalBeacon);
