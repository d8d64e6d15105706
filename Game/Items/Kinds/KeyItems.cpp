// What a key item shows and unlocks.
#include "Game/Items/Kinds/KeyItems.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Replication/NetUpdateMembers.h"

// Ends in a slash and is joined to string literals at compile time; the Amon statue lies outside
// this folder and spells out its whole path.
#define KEY_MODELS "VEDOContent/BrovikVimo/Models/Items/Keys/"

namespace {

// One relic's row. A relic without a look holds empty strings, not null pointers, so readers can
// test the first character without a null check.
struct SKeyItemLook {
  const char *kil_strName;
  const char *kil_strModel;
};

// Indexed by KeyItemType.
constexpr SKeyItemLook _akilKeys[KEY_ITEM_TYPE_COUNT] = {
  {"RORUKeyItem.WoodenAnkh=Wooden ankh", KEY_MODELS "AnkhGold/AnkhWood_Item.mdl"},
  {"RORUKeyItem.StoneAnkh=Stone ankh", KEY_MODELS "AnkhGold/AnkhStone_Item.mdl"},
  {"RORUKeyItem.GoldAnkh=Gold ankh", KEY_MODELS "AnkhGold/Ankh_Item.mdl"},
  {"RORUKeyItem.GoldAmonStatue=Gold Amon statue", "VEDOContent/BrovikVimo/Models/Ages/Sunlands/Gods/Amon/AmonGold_Item.mdl"},
  {"RORUKeyItem.GoldAnkh=Gold ankh", KEY_MODELS "AnkhGold/Ankh_Item.mdl"},
  {"RORUKeyItem.EarthElement=Earth element", KEY_MODELS "Elements/Earth_Item.mdl"},
  {"RORUKeyItem.WaterElement=Water element", KEY_MODELS "Elements/Water_Item.mdl"},
  {"RORUKeyItem.AirElement=Air element", KEY_MODELS "Elements/Air_Item.mdl"},
  {"RORUKeyItem.FireElement=Fire element", KEY_MODELS "Elements/Fire_Item.mdl"},
  {"RORUKeyItem.RaKey=Ra key", KEY_MODELS "RaKey/Key_Item.mdl"},
  {"RORUKeyItem.MoonKey=Moon key", KEY_MODELS "RaSign/Sign_Item.mdl"},
  {"", ""},
  {"RORUKeyItem.EyeOfRa=Eye of Ra", KEY_MODELS "EyeOfRa/EyeOfRa_Item.mdl"},
  {"RORUKeyItem.Scarab=Scarab", KEY_MODELS "Scarab/Scarab_Item.mdl"},
  {"RORUKeyItem.Cobra=Cobra", KEY_MODELS "Uaset/Uaset_Item.mdl"},
  {"RORUKeyItem.Scarab=Scarab", KEY_MODELS "Scarab/Scarab_Item.mdl"},
  {"RORUKeyItem.GoldHeart=Gold Heart", KEY_MODELS "Vesharo/GoldHeart_Item.mdl"},
  {"RORUKeyItem.FeatherOfTruth=Feather of Truth", KEY_MODELS "Vesharo/FeatherOfTruth_Item.mdl"},
  {"RORUKeyItem.GoldIdol=Gold Idol", KEY_MODELS "GoldIdol/GoldIdol_Item.mdl"},
  {"RORUKeyItem.GoldIdol=Gold Idol", KEY_MODELS "GoldIdol/GoldIdol_Item.mdl"},
  {"RORUKeyItem.BookOfWisdom=Book of wisdom", KEY_MODELS "BookOfWisdom/Book_Item.mdl"},
  {"RORUKeyItem.WoodenCross=Wooden cross", KEY_MODELS "WoodenCross/Cross_Item.mdl"},
  {"RORUKeyItem.SilverCross=Silver cross", KEY_MODELS "MetalCross/Cross_Item.mdl"},
  {"RORUKeyItem.GoldCross=Gold cross", KEY_MODELS "GoldCross/Cross_Item.mdl"},
  {"RORUKeyItem.GoldJagurar=Gold jaguar", KEY_MODELS "GoldJaguar/Jaguar_Item.mdl"},
  {"RORUKeyItem.HawkWingsPart1=Hawk wings - part 1", KEY_MODELS "HawkWings/WingRight_Item.mdl"},
  {"RORUKeyItem.HawkWingsPart2=Hawk wings - part 2", KEY_MODELS "HawkWings/WingLeft_Item.mdl"},
  {"RORUKeyItem.HolyGrail=Holy grail", KEY_MODELS "HolyGrail/Grail_Item.mdl"},
  {"RORUKeyItem.TabletOfWisdom=Tablet of wisdom", KEY_MODELS "TablesOfWisdom/Tables_Item.mdl"},
  {"RORUKeyItem.WingedLion=Winged lion", KEY_MODELS "WingLion/WingLion_Item.mdl"},
  {"RORUKeyItem.GoldElephant=Gold elephant", KEY_MODELS "GoldElephant/Elephant_Item.mdl"},
  {"RORUKeyItem.BroviklyScaryMask=Brovikly scary mask", KEY_MODELS "Statue01/Statue_Item.mdl"},
  {"RORUKeyItem.HilariouslyHappyMask=Hilariously happy mask", KEY_MODELS "Statue02/Statue_Item.mdl"},
  {"RORUKeyItem.IxChelMask=Ix Chel mask", KEY_MODELS "Statue03/Statue_Item.mdl"},
  {"RORUKeyItem.StatueOfKingTilmun=Statue of King Tilmun", KEY_MODELS "ManStatue/Statue_Item.mdl"},
  {"RORUKeyItem.CrystalSkull=Crystal Skull", KEY_MODELS "CrystalSkull/Skull_Item.mdl"},
};

// The one place that checks the range, since a type may come from a level or a saved game as any
// number. Values -1 and 36 give null, while 11 is in range and gives its row of empty strings.
const SKeyItemLook *LookOf(INDEX iType) {
  return iType >= 0 && iType < KEY_ITEM_TYPE_COUNT ? &_akilKeys[iType] : nullptr;
}

}  // namespace

// Never returns null: a value out of range and the empty row 11 both end in an empty string, which
// GetItemName relies on. The text is a literal, so the caller must not free it.
const char *itmGetKeyItemName(INDEX iType) {
  const SKeyItemLook *pkil = LookOf(iType);
  return pkil != nullptr ? pkil->kil_strName : "";
}

// Like the name, an empty string stands for "no model", and the pointer stays valid for the whole
// run.
const char *itmGetKeyItemModel(INDEX iType) {
  const SKeyItemLook *pkil = LookOf(iType);
  return pkil != nullptr ? pkil->kil_strModel : "";
}

CDataType *CVQ1KeyItemProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1KeyItemProperties>(); }
CDataType *CVQ1KeyItemEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1KeyItemEntity>(); }

// The base's repairs run first, then the size; the two strings tell gmSafeFloat which type and
// field the value belongs to.
void CVQ1KeyItemProperties::mdPostRead(void) {
  CBaseItemProperties::mdPostRead();
  ep_fSize = gmSafeFloat(ep_fSize, 1.0f, "CVQ1KeyItemProperties", "ep_fSize");
}

// The entity holds its own copy of the size, so the repair of the properties does not cover it.
void CVQ1KeyItemEntity::mdPostRead(void) {
  CBaseItemEntity::mdPostRead();
  en_fSize = gmSafeFloat(en_fSize, 1.0f, "CVQ1KeyItemEntity", "en_fSize");
}

// Copies the relic and its size out of the properties, lets the base create the item, then
// stretches the model. With properties of another type the key keeps its defaults, a book of
// wisdom at size 1.
void CVQ1KeyItemEntity::OnCreate(CEntityProperties *pep) {
  if (CVQ1KeyItemProperties *pkip = dynamic_cast<CVQ1KeyItemProperties *>(pep)) {
    en_kitType = pkip->ep_kitType;
    // Checked here as well, because mdPostRead covers only sizes that were read, not ones set by
    // code.
    en_fSize = gmSafeFloat(pkip->ep_fSize, 1.0f, "CVQ1KeyItemProperties", "ep_fSize");
    // A type without a model takes the base's missing-model path.
    en_strBodyPath = itmGetKeyItemModel(en_kitType);
    // Keys go for everybody at the first pick, whatever the stay options.
    pkip->ep_bOnlyFirstPlayerPicks = TRUE;
  }
  // Has to follow the block above: the model path and the first-pick mark must be in place before
  // the base looks at them.
  CBaseItemEntity::OnCreate(pep);
  // Comes after the base's setup, since without a model ApplySize returns having done nothing.
  ApplySize();
}

void CVQ1KeyItemEntity::RestoreParts(void) {
  CBaseItemEntity::RestoreParts();
  // The base restores its parts first, so that there can be a model to stretch.
  ApplySize();
}

void CVQ1KeyItemEntity::ApplyReceivedState(INDEX iArgument) {
  CBaseItemEntity::ApplyReceivedState(iArgument);
  // A received size has passed through neither OnCreate nor mdPostRead, so it is checked again
  // before it reaches the model.
  en_fSize = gmSafeFloat(en_fSize, 1.0f, "CVQ1KeyItemEntity", "en_fSize");
  ApplySize();
}

// May be called repeatedly and at any stage, as it only brings the model in line with en_fSize.
// Creation, restoring and received state all end here.
void CVQ1KeyItemEntity::ApplySize(void) {
  CModelRenderable *pmr = GetModelRenderable();
  // The renderable can exist before its model does, so both are tested. Nothing is queued for
  // later; the size then waits for the next call.
  if (pmr == nullptr || pmr->GetModelConfiguration() == nullptr) return;
  const Vector3f vStretch(en_fSize, en_fSize, en_fSize);
  // Skips the work when the stretch already matches, as after a received state that left the size
  // alone. A size that is not a number would never compare equal, which is one more reason for the
  // finite checks before this.
  if (pmr->GetStretch() != vStretch) pmr->SetStretch(vStretch);
}

// The player matters only to the base's pick; the unlocking depends on the relic alone.
void CVQ1KeyItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  // en_kitType is read further down, so this entity must still exist when the base returns.
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
  CWorld *pwo = wldGetCurrentWorld();
  // Without a current world there are no doors to search, but the pick itself has already been
  // handled.
  if (CODEGUARD_CHECK(pwo == nullptr)) return;
  // Goes through the whole list without stopping at a match, so two locked controllers waiting for
  // the same relic both unlock.
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    // Exactly the door controller: kinds made from it keep locks of their own.
    if (pen == nullptr || pen->mdGetDataType() != mdTypeOf<CVQ1DoorControllerEntity>()) continue;
    // The exact type comparison above makes this static cast valid.
    CVQ1DoorControllerEntity *pdc = static_cast<CVQ1DoorControllerEntity *>(pen);
    // Controllers in any state but locked keep it. The relic must match by value, not by look:
    // KIT_SCARAB (13) does not unlock a controller waiting for KIT_SCARABDUMMY (15), though both
    // show the same name and model.
    if (pdc->en_dcisInternalState == DCIS_LOCKED && pdc->en_kitKey == en_kitType) pdc->en_dcisInternalState = DCIS_AUTO;
  }
}

// Tests the first character so that an empty string, as for value 11, is never sent for
// translation.
CString CVQ1KeyItemEntity::GetItemName(void) {
  const char *strName = itmGetKeyItemName(en_kitType);
  return strName[0] != 0 ? itmTranslated(strName) : CString();
}

namespace {
// Attached to the size alone, which fits ApplyReceivedState: it repairs and applies the size and
// nothing else.
constexpr SDeclHint _adhKeySync[] = {{NET_UPDATE_HINT, ""}};

// Display labels, kept apart from the translated names above and sometimes worded differently:
// KIT_STATUEHEAD01 has "ceremonial" here but not there. There are 35 entries against 36 table
// rows, because 11 has no enumerator. A new relic needs both an entry and a row.
constexpr SDeclEnumEntry _adeeKeyItemType[] = {
  {KIT_ANKHWOOD, "KIT_ANKHWOOD", "Wooden ankh"},
  {KIT_ANKHROCK, "KIT_ANKHROCK", "Stone ankh"},
  {KIT_ANKHGOLD, "KIT_ANKHGOLD", "Gold ankh"},
  {KIT_AMONGOLD, "KIT_AMONGOLD", "Gold amon"},
  {KIT_ANKHGOLDDUMMY, "KIT_ANKHGOLDDUMMY", "Gold ankh dummy key"},
  {KIT_ELEMENTEARTH, "KIT_ELEMENTEARTH", "Element - Earth"},
  {KIT_ELEMENTWATER, "KIT_ELEMENTWATER", "Element - Water"},
  {KIT_ELEMENTAIR, "KIT_ELEMENTAIR", "Element - Air"},
  {KIT_ELEMENTFIRE, "KIT_ELEMENTFIRE", "Element - Fire"},
  {KIT_RAKEY, "KIT_RAKEY", "Ra Key"},
  {KIT_MOONKEY, "KIT_MOONKEY", "Moon Key"},
  {KIT_EYEOFRA, "KIT_EYEOFRA", "Eye of Ra"},
  {KIT_SCARAB, "KIT_SCARAB", "Scarab"},
  {KIT_COBRA, "KIT_COBRA", "Cobra"},
  {KIT_SCARABDUMMY, "KIT_SCARABDUMMY", "Scarab dummy"},
  {KIT_HEART, "KIT_HEART", "Gold Heart"},
  {KIT_FEATHER, "KIT_FEATHER", "Feather of Truth"},
  {KIT_IDOL1, "KIT_IDOL1", "Idol 1"},
  {KIT_IDOL2, "KIT_IDOL2", "Idol 2"},
  {KIT_BOOKOFWISDOM, "KIT_BOOKOFWISDOM", "Book of wisdom"},
  {KIT_CROSSWOODEN, "KIT_CROSSWOODEN", "Wooden cross"},
  {KIT_CROSSMETAL, "KIT_CROSSMETAL", "Silver cross"},
  {KIT_CROSSGOLD, "KIT_CROSSGOLD", "Gold cross"},
  {KIT_JAGUARGOLDDUMMY, "KIT_JAGUARGOLDDUMMY", "Gold jaguar"},
  {KIT_HAWKWINGS01DUMMY, "KIT_HAWKWINGS01DUMMY", "Hawk wings - part 1"},
  {KIT_HAWKWINGS02DUMMY, "KIT_HAWKWINGS02DUMMY", "Hawk wings - part 2"},
  {KIT_HOLYGRAIL, "KIT_HOLYGRAIL", "Holy grail"},
  {KIT_TABLESDUMMY, "KIT_TABLESDUMMY", "Tablet of wisdom"},
  {KIT_WINGEDLION, "KIT_WINGEDLION", "Winged lion"},
  {KIT_ELEPHANTGOLD, "KIT_ELEPHANTGOLD", "Gold elephant"},
  {KIT_STATUEHEAD01, "KIT_STATUEHEAD01", "Brovikly scary ceremonial mask"},
  {KIT_STATUEHEAD02, "KIT_STATUEHEAD02", "Hilariously happy ceremonial mask"},
  {KIT_STATUEHEAD03, "KIT_STATUEHEAD03", "Ix Chel mask"},
  {KIT_KINGSTATUE, "KIT_KINGSTATUE", "Statue of King Tilmun"},
  {KIT_CRYSTALSKULL, "KIT_CRYSTALSKULL", "Crystal Skull"},
};

// The two values a level sets for a key, shown as "Type" and "Size"; OnCreate copies both to the
// entity.
constexpr SDeclMember _admKeyItemProperties[] = {
  MD_MEMBER(CVQ1KeyItemProperties, ep_kitType, "KeyItemType").Display("Type"),
  MD_MEMBER(CVQ1KeyItemProperties, ep_fSize, "FLOAT").Display("Size"),
};
constexpr SDeclMember _admKeyItem[] = {
  MD_MEMBER(CVQ1KeyItemEntity, en_kitType, "KeyItemType"),
  MD_MEMBER(CVQ1KeyItemEntity, en_fSize, "FLOAT").Hints(_adhKeySync),
};
// The enumeration is declared with the two classes because members of both name it as their type.
constexpr SDeclRecord _adrKeyItems[] = {
  mdEnum<KeyItemType>("KeyItemType", _adeeKeyItemType).Display("Key item type"),
  mdStruct<CVQ1KeyItemProperties>("CVQ1KeyItemProperties").Base("CBaseItemProperties").Display("Key item")
    .Members(_admKeyItemProperties),
  mdStruct<CVQ1KeyItemEntity>("CVQ1KeyItemEntity").Base("CBaseItemEntity").Display("Key item").Members(_admKeyItem),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/KeyItems", _adrKeyItems);
