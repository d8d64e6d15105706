// The player action marker and its placed record as the reflection sees
// them, and the repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1PlayerActionMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1PlayerActionMarkerProperties>();
}
CDataType *CVQ1PlayerActionMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1PlayerActionMarkerEntity>(); }

namespace {
// An action outside the actions is a wait for nothing.
void PamRepairAction(PlayerAutoAction &paa, FLOAT &fWait, const char *strClass, const char *strMember) {
  // The test relies on the actions being numbered without gaps from PAA_RUN (1) to PAA_STOPANDWAIT
  // (28). So 0 and 29 are repaired and 28 is kept. An action added after PAA_STOPANDWAIT must move
  // this upper bound, or it would be turned into a wait when read.
  if (paa >= PAA_RUN && paa <= PAA_STOPANDWAIT) return;
  gmReportValueRepair(strClass, strMember, "PAA_WAIT");
  paa = PAA_WAIT;
  // The wait is cleared as well, since the time read belonged to an unknown action: action 40 with
  // a wait of 5 becomes PAA_WAIT with 0 seconds instead of a pause of 5.
  fWait = 0.0f;
}
}  // namespace

// Runs after the members have been read. The base repairs its own part first, then the numbers,
// then the action, which may overwrite the wait just checked. The handles are left as read.
void CVQ1PlayerActionMarkerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1PlayerActionMarkerProperties";
  // The fallbacks match the member initializers in the header: 0 for the wait and 1 for the speed,
  // which is a factor, so 1 means the unchanged running speed.
  ep_fWait = gmSafeFloat(ep_fWait, 0.0f, strClass, "ep_fWait");
  ep_fSpeed = gmSafeFloat(ep_fSpeed, 1.0f, strClass, "ep_fSpeed");
  PamRepairAction(ep_paaAction, ep_fWait, strClass, "ep_paaAction");
}

// The entity needs the same repair as its properties: it keeps its own copies of action, wait and
// speed, and these are saved, so a restored entity brings in values that did not pass through the
// properties' mdPostRead.
void CVQ1PlayerActionMarkerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1PlayerActionMarkerEntity";
  en_fWait = gmSafeFloat(en_fWait, 0.0f, strClass, "en_fWait");
  en_fSpeed = gmSafeFloat(en_fSpeed, 1.0f, strClass, "en_fSpeed");
  PamRepairAction(en_paaAction, en_fWait, strClass, "en_paaAction");
}

namespace {
// There is no entry for 0, as the enum has no such value; a 0 read from a file is handled by
// PamRepairAction. The table should cover the same range that the repair accepts, so extend both
// together.
constexpr SDeclEnumEntry _adeePlayerAutoAction[] = {
  {PAA_RUN, "PAA_RUN", "Run"},
  {PAA_WAIT, "PAA_WAIT", "Wait"},
  {PAA_USEITEM, "PAA_USEITEM", "UseItem"},
  {PAA_STOREWEAPON, "PAA_STOREWEAPON", "StoreWeapon"},
  {PAA_DRAWWEAPON, "PAA_DRAWWEAPON", "DrawWeapon"},
  {PAA_LOOKAROUND, "PAA_LOOKAROUND", "LookAround"},
  {PAA_RUNANDSTOP, "PAA_RUNANDSTOP", "RunAndStop"},
  {PAA_RECORDSTATS, "PAA_RECORDSTATS", "RecordStats"},
  {PAA_ENDOFGAME, "PAA_ENDOFGAME", "EndOfGame"},
  {PAA_SHOWSTATS, "PAA_SHOWSTATS", "ShowStats"},
  {PAA_APPEARING, "PAA_APPEARING", "Appearing"},
  {PAA_WAITFOREVER, "PAA_WAITFOREVER", "WaitForever"},
  {PAA_TELEPORT, "PAA_TELEPORT", "Teleport"},
  {PAA_PICKITEM, "PAA_PICKITEM", "PickItem"},
  {PAA_FALLDOWN, "PAA_FALLDOWN", "FallDown"},
  {PAA_FALLTOABYSS, "PAA_FALLTOABYSS", "FallToAbyss"},
  {PAA_RELEASEPLAYER, "PAA_RELEASEPLAYER", "ReleasePlayer"},
  {PAA_STARTCOMPUTER, "PAA_STARTCOMPUTER", "StartComputer"},
  {PAA_TRAVELING_IN_BEAM, "PAA_TRAVELING_IN_BEAM", "TravelingInBeam"},
  {PAA_LOGO_FIRE_MINIGUN, "PAA_LOGO_FIRE_MINIGUN", "LogoFireMinigun"},
  {PAA_STARTCREDITS, "PAA_STARTCREDITS", "StartCredits"},
  {PAA_STARTINTROSCROLL, "PAA_STARTINTROSCROLL", "StartIntroScroll"},
  {PAA_STOPSCROLLER, "PAA_STOPSCROLLER", "StopScroller"},
  {PAA_NOGRAVITY, "PAA_NOGRAVITY", "NoGravity"},
  {PAA_TURNONGRAVITY, "PAA_TURNONGRAVITY", "TurnOnGravity"},
  {PAA_LOGOINTRO_FIRE, "PAA_LOGOINTRO_FIRE", "LogoIntroFire"},
  {PAA_LOGOINTRO_DRAWWEAPON, "PAA_LOGOINTRO_DRAWWEAPON", "LogoIntroDrawWeapon"},
  {PAA_STOPANDWAIT, "PAA_STOPANDWAIT", "StopAndWait"},
};
// Door controller, trigger and item model use the general Handle<SBaseProperties> (0), while item,
// target and world link name their exact class (1, 2, 3). For a general handle the declaration
// does not limit the choice: a door link to something else is dropped when OnUpdateProperties
// casts the entity.
constexpr SDeclMember _admPlayerActionMarkerProperties[] = {
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_paaAction, "PlayerAutoAction").Display("Action"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_fWait, "FLOAT").Display("Wait"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_hepDoorController, mdByIndex(0)).Display("Door for item"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_hepTrigger, mdByIndex(0)).Display("Trigger"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_fSpeed, "FLOAT").Display("Speed"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_hepItem, mdByIndex(1)).Display("Item to pick"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_hepItemModel, mdByIndex(0)).Display("Item model to pick"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_hepTarget, mdByIndex(2)).Display("Target"),
  MD_MEMBER(CVQ1PlayerActionMarkerProperties, ep_hepWorldLink, mdByIndex(3)).Display("World link"),
};
// These are the entity's counterparts of the properties above, with handles to entities instead of
// properties; no display names are given. The box is excluded from copying because the entity
// deletes the box its handle names: a copy with the same handle would delete the box of the
// original.
constexpr SDeclMember _admPlayerActionMarker[] = {
  // Saved: the box holds the placement, in a loaded level and a restored
  // game alike.
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_pre, mdByIndex(4)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_paaAction, "PlayerAutoAction"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_fWait, "FLOAT"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henDoorController, mdByIndex(5)),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henTrigger, mdByIndex(6)),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_fSpeed, "FLOAT"),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henItem, mdByIndex(7)),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henItemModel, mdByIndex(6)),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henTarget, mdByIndex(8)),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_henWorldLink, mdByIndex(9)),
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_ptrScrollText, mdByIndex(10)),
};
// Index 20 is the MD_METHOD record of HideItemToBeUsed below. A method record must be listed here
// to belong to the class.
constexpr SDeclTypeLink _adtlPlayerActionMarkerMethods[] = {mdByIndex(20)};
// The numbers are labels local to this table and need not be consecutive: the types use 0 to 10
// and the method 20. Member tables refer to them through mdByIndex, so renumbering a record means
// changing its users too; 6, for example, serves both en_henTrigger and en_henItemModel.
constexpr SDeclRecord _adrPlayerActionMarker[] = {
  mdHandleType(0, "Handle<SBaseProperties>", "SBaseProperties"),
  mdHandleType(1, "Handle<CVQ1KeyItemProperties>", "CVQ1KeyItemProperties"),
  mdHandleType(2, "Handle<CVQ1PlayerActionMarkerProperties>", "CVQ1PlayerActionMarkerProperties"),
  mdHandleType(3, "Handle<CVQ1WorldLinkProperties>", "CVQ1WorldLinkProperties"),
  mdHandleType(4, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(5, "Handle<CVQ1DoorControllerEntity>", "CVQ1DoorControllerEntity"),
  mdHandleType(6, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(7, "Handle<CVQ1KeyItemEntity>", "CVQ1KeyItemEntity"),
  mdHandleType(8, "Handle<CVQ1PlayerActionMarkerEntity>", "CVQ1PlayerActionMarkerEntity"),
  mdHandleType(9, "Handle<CVQ1WorldLinkEntity>", "CVQ1WorldLinkEntity"),
  mdSmartPointerType(10, "Ptr<CTextResource>", "CTextResource"),
  MD_METHOD(20, CVQ1PlayerActionMarkerEntity, HideItemToBeUsed, "void"),
  mdEnum<PlayerAutoAction>("PlayerAutoAction", _adeePlayerAutoAction),
  mdStruct<CVQ1PlayerActionMarkerProperties>("CVQ1PlayerActionMarkerProperties").Base("SBaseProperties")
    .Display("VQ1 player action").Members(_admPlayerActionMarkerProperties),
  mdStruct<CVQ1PlayerActionMarkerEntity>("CVQ1PlayerActionMarkerEntity").Base("SBaseEntity")
    .Display("VQ1 player action").Members(_admPlayerActionMarker).Methods(_adtlPlayerActionMarkerMethods),
};
}  // namespace
// The block carries the path of the entity's source, not of this one.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity",
                 _adrPlayerActionMarker);
