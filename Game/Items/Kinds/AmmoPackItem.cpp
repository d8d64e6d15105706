// The ammo pack's list: copied from its properties, given on a pick.
#include "Game/Items/Kinds/AmmoPackItem.h"
#include "Game/Items/AmmoItems.h"
#include "Game/Items/Kinds/AmmoItemKinds.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// Gives a player several types of ammunition from one item. The list starts in the properties and
// is copied into the entity at creation, so each side owns and deletes its own. A pick first runs
// the ordinary ammo item's flow and then hands out the list entry by entry, scaled by the same
// multiplier. One flag chooses between two looks and names.
#define AMMO_PACK_MODEL "VEDOContent/BrovikVimo/Models/Items/Ammo/AmmoPack_Item.mdl"
#define BROVIK_PACK_MODEL "VEDOContent/BrovikVimo/Models/Items/PowerUps/BackPack/BrovikPack_Item.mdl"

namespace {
// A copy of the list through its metadata; none when the copy is not a list.
CAmmoItemContainer *CopyPackAmmo(CAmmoItemContainer *pcai) {
  if (pcai == nullptr) return nullptr;
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  // The earlier value is put back after the copy instead of 0, so a duplication already under way
  // keeps its mark.
  const ULONG ulWasDuplicating = *pulDuplicating;
  *pulDuplicating = 1;
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), pcai->mdGetDataType(), pcai);
  *pulDuplicating = ulWasDuplicating;
  if (!mpCopy.IsValid()) return nullptr;
  // The copy arrives as an untyped pointer, so its type must be proven before the static casts; a
  // copy of another class is deleted here, as nobody else would hold it.
  if (!mdIsDerivedFrom(mpCopy.mp_pdtDataType, mdTypeOf<CAmmoItemContainer>())) {
    mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    return nullptr;
  }
  return static_cast<CAmmoItemContainer *>(static_cast<CObject *>(mpCopy.mp_pvObject));
}
}  // namespace

CDataType *CAmmoPackItemProperties::mdGetDataType(void) const { return mdTypeOf<CAmmoPackItemProperties>(); }
CDataType *CAmmoPackItemEntity::mdGetDataType(void) const { return mdTypeOf<CAmmoPackItemEntity>(); }

CAmmoPackItemProperties::~CAmmoPackItemProperties() {
  if (ep_hcaiPackAmmo != nullptr) obDeleteObject(ep_hcaiPackAmmo);
  ep_hcaiPackAmmo = nullptr;
}

CAmmoPackItemEntity::~CAmmoPackItemEntity() { DeletePackAmmo(); }

// Called from both OnDelete and the destructor; the cleared pointer makes the second call do
// nothing.
void CAmmoPackItemEntity::DeletePackAmmo(void) {
  if (en_hcaiPackAmmo != nullptr) obDeleteObject(en_hcaiPackAmmo);
  en_hcaiPackAmmo = nullptr;
}

void CAmmoPackItemEntity::OnCreate(CEntityProperties *pep) {
  CAmmoPackItemProperties *papp = dynamic_cast<CAmmoPackItemProperties *>(pep);
  en_strBodyPath = AMMO_PACK_MODEL;
  // Without pack properties the flag keeps the value the entity already had, and that value picks
  // the model.
  if (papp != nullptr) en_bBrovikPack = papp->ep_bBrovikPack;
  if (en_bBrovikPack) en_strBodyPath = BROVIK_PACK_MODEL;
  CAmmoItemEntity::OnCreate(pep);
  if (papp != nullptr && papp->ep_hcaiPackAmmo != nullptr) {
    DeletePackAmmo();
    // Copied and not shared: the properties delete their list in their own destructor, and two
    // owners would delete it twice.
    en_hcaiPackAmmo = CopyPackAmmo(papp->ep_hcaiPackAmmo);
  }
}

void CAmmoPackItemEntity::OnDelete(void) {
  CAmmoItemEntity::OnDelete();
  DeletePackAmmo();
}

void CAmmoPackItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  if (ppup == nullptr) return;
  // The base flow only schedules deletion for a later think, so the list can still be read below.
  CAmmoItemEntity::OnPicked(ppup, bTakenForAll);
  if (en_hcaiPackAmmo == nullptr) return;
  FLOAT fMultiplier = 1.0f;
  // Stricter than GetPickedQuantity: without the game's information the list gives nothing instead
  // of unscaled amounts.
  if (!itmGetAmmoMultiplier(fMultiplier)) return;
  // The inventory ignores types outside its own.
  const CStaticStackArray<CAmmoItem> &cai = en_hcaiPackAmmo->aic_caiAmmoItems;
  for (INDEX i = 0; i < cai.Count(); i++) {
    // Each entry is truncated by itself: two entries of 5 at a multiplier of 0.5 give 2 and 2, not
    // 5 together.
    ppup->ReceiveAmmo(cai[i].ai_aiAmmoIndex, itmScaledAmmo(cai[i].ai_slQuantity, fMultiplier));
  }
}

CString CAmmoPackItemEntity::GetItemName(void) {
  return itmTranslated(en_bBrovikPack ? "RORUBrovikPackItem.Name=Brovik pack" : "RORUAmmoPackItem.Name=Ammo pack");
}

namespace {
constexpr SDeclHint _adhSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admAmmoPackProperties[] = {
  MD_MEMBER(CAmmoPackItemProperties, ep_bBrovikPack, "BOOL").Display("Brovik pack"),
  MD_MEMBER(CAmmoPackItemProperties, ep_hcaiPackAmmo, mdByIndex(0)).Flags(MDF_OWNS).Display("Pack ammo"),
};
// Only the flag carries the network update hint; the list has none.
constexpr SDeclMember _admAmmoPackEntity[] = {
  MD_MEMBER(CAmmoPackItemEntity, en_hcaiPackAmmo, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CAmmoPackItemEntity, en_bBrovikPack, "BOOL").Hints(_adhSync),
};
// The pointer type's number 0 is what mdByIndex(0) refers to in both member tables, so the numbers
// must change together.
constexpr SDeclRecord _adrAmmoPack[] = {
  mdPointerType(0, "CAmmoItemContainer*", "CAmmoItemContainer"),
  mdStruct<CAmmoPackItemProperties>("CAmmoPackItemProperties").Base("CAmmoItemProperties").Display("Ammo pack")
    .Members(_admAmmoPackProperties),
  mdStruct<CAmmoPackItemEntity>("CAmmoPackItemEntity").Base("CAmmoItemEntity").Display("Ammo pack")
    .Members(_admAmmoPackEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/AmmoPackItem", _adrAmmoPack);
