/*
 * Implements a marker that starts a player's automatic actions when triggered, and declares it to
 * the reflection system. OnCreate takes the placement from the properties; later a trigger event
 * reaches HandleEvent, which hands the marker and the causing entity to
 * CVQ1PlayerAutoActionHandler. The marker does not carry out its action itself: its members are
 * parameters, exposed through the tables at the end.
 */
#include "Game/LevelLogic/LinkAndActionEntities.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Events/EntityEvents.h"

CDataType *CVQ1PlayerActionMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1PlayerActionMarkerProperties>();
}
CDataType *CVQ1PlayerActionMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1PlayerActionMarkerEntity>(); }

// Without properties the placement stays as it was, which for a new marker is the identity.
void CVQ1PlayerActionMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (pep != nullptr) en_qvPlacement = pep->GetAbsolutePlacement();
}

// Events other than EEID_TRIGGER keep the base class behaviour; a trigger is consumed here and
// returns 0 without reaching the base.
INDEX CVQ1PlayerActionMarkerEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return SBaseEntity::HandleEvent(ee);
  // The event ID does not prove the class of the event, so the cast is checked. A trigger that is
  // no CCausedEntityEvent, or whose causer handle is empty, passes null as the causer.
  const auto *peeCaused = dynamic_cast<const CCausedEntityEvent *>(&ee);
  CVQ1PlayerAutoActionHandler::StartAtMarker(this, peeCaused != nullptr ? peeCaused->ee_henCaused.Get() : nullptr);
  return 0;
}

namespace {
// Display names mostly repeat the identifier without its prefix, but not everywhere:
// PAA_LOGO_FIRE_VARIDER shows as "SE Logo Fire". Look entries up by value or identifier, not by a
// name derived from the other.
constexpr SDeclEnumEntry _adeePlayerAutoAction[] = {
  {PAA_NONE, "PAA_NONE", "None"},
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
  {PAA_LOGO_FIRE_VARIDER, "PAA_LOGO_FIRE_VARIDER", "SE Logo Fire"},
  {PAA_VARIDER_SELECT_WEAPON, "PAA_VARIDER_SELECT_WEAPON", "SE Logo draw weapon"},
  {PAA_STOPANDWAIT, "PAA_STOPANDWAIT", "StopAndWait"},
};
// mdByIndex refers to the numbered records of _adrLinkAndAction: 0 is Handle<CEntity>, 1 is
// Ptr<CText>. The entity links share index 0, so the declared type does not tell a door controller
// from an item.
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
  // The marker keeps its place in a saved level.
  MD_MEMBER(CVQ1PlayerActionMarkerEntity, en_qvPlacement, "QuatVect"),
};
// The first argument of the handle and pointer records is the number that mdByIndex uses above;
// change both together.
constexpr SDeclRecord _adrLinkAndAction[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CText>", "CText"),
  mdEnum<PlayerAutoAction>("PlayerAutoAction", _adeePlayerAutoAction),
  mdStruct<CVQ1PlayerActionMarkerProperties>("CVQ1PlayerActionMarkerProperties").Base("SBaseProperties")
    .Display("Player action marker"),
  mdStruct<CVQ1PlayerActionMarkerEntity>("CVQ1PlayerActionMarkerEntity").Base("SBaseEntity")
    .Display("Player action marker").Members(_admPlayerActionMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/LinkAndActionEntities", _adrLinkAndAction);
