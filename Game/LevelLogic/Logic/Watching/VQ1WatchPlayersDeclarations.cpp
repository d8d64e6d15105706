// The watcher and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/Watching/VQ1WatchPlayersEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1WatchPlayersProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1WatchPlayersProperties>(); }
CDataType *CVQ1WatchPlayersEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1WatchPlayersEntity>(); }

// Only replaces values that are not finite; the lower limit on the wait is applied to the entity,
// not to this record.
void CVQ1WatchPlayersProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  ep_fWaitTime = gmSafeFloat(ep_fWaitTime, 0.1f, "CVQ1WatchPlayersProperties", "ep_fWaitTime");
  ep_fDistance = gmSafeFloat(ep_fDistance, 100.0f, "CVQ1WatchPlayersProperties", "ep_fDistance");
}

void CVQ1WatchPlayersEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1WatchPlayersEntity";
  // Must come before the comparison below: a wait that is not a number would compare false there
  // and slip past the minimum.
  en_fWaitTime = gmSafeFloat(en_fWaitTime, 0.1f, strClass, "en_fWaitTime");
  // A shorter period would poll without end within one step.
  if (en_fWaitTime < VQ1WATCH_MIN_WAIT) {
    // The report gives the new value as fixed text, apart from VQ1WATCH_MIN_WAIT, so a change of
    // that constant has to be made here too. A saved wait of 0 is finite, passes the first repair
    // and is raised here.
    gmReportValueRepair(strClass, "en_fWaitTime", "0.1");
    en_fWaitTime = VQ1WATCH_MIN_WAIT;
  }
  en_fDistance = gmSafeFloat(en_fDistance, 100.0f, strClass, "en_fDistance");
  // The valid modes run from WPM_CLOSE to WPM_FAR, and a value outside them becomes WPM_CLOSE. A
  // mode added after WPM_FAR would be reset on loading unless this upper bound moves with it.
  en_wpmCurrentWatchMode =
    (WatchPlayersMode)gmSafeEnum(en_wpmCurrentWatchMode, WPM_CLOSE, WPM_FAR, WPM_CLOSE, strClass, "en_wpmCurrentWatchMode");
}

namespace {
constexpr SDeclEnumEntry _adeeWatchPlayersMode[] = {
  {WPM_CLOSE, "WPM_CLOSE", "Close"},
  {WPM_FAR, "WPM_FAR", "Far"},
};
// Both targets use type 1, a handle to a placed record, whereas the entity's table uses type 2, a
// handle to a live entity.
constexpr SDeclMember _admWatchPlayersProperties[] = {
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_hepOwner, mdByIndex(1)).Display("Owner/Target"),
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_hepFar, mdByIndex(1)).Display("Far target"),
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_fWaitTime, "FLOAT").Display("Wait time"),
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_fDistance, "FLOAT").Display("Watch distance"),
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_bRangeWatcher, "BOOL").Display("Range Watcher"),
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_eetEventClose, "EventEType").Display("Close Event - Type"),
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_eetEventFar, "EventEType").Display("Far Event - Type"),
  MD_MEMBER(CVQ1WatchPlayersProperties, ep_bActive, "BOOL").Display("Active"),
};
// The last two members, the current watch and its mode, have no counterpart in the placed record:
// they are running state, saved so that a restored game goes on from where it was.
constexpr SDeclMember _admWatchPlayers[] = {
  // Saved: the marker holds the placement, which a loaded level and a
  // restored game keep.
  MD_MEMBER(CVQ1WatchPlayersEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_henOwner, mdByIndex(2)),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_henFar, mdByIndex(2)),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_fWaitTime, "FLOAT"),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_fDistance, "FLOAT"),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_bRangeWatcher, "BOOL"),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_eetEventClose, "EventEType"),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_eetEventFar, "EventEType"),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_bActive, "BOOL"),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_henCurrentWatch, mdByIndex(2)),
  MD_MEMBER(CVQ1WatchPlayersEntity, en_wpmCurrentWatchMode, "WatchPlayersMode"),
};
// Refers to the WatchPlayers method, declared under number 10 in the records below.
constexpr SDeclTypeLink _adtlWatchPlayersMethods[] = {mdByIndex(10)};
// The numbers 0, 1, 2 and 10 are the ones mdByIndex uses in the tables above. Renumbering a record
// here without changing its users would make members refer to another type.
constexpr SDeclRecord _adrWatchPlayers[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<SBaseProperties>", "SBaseProperties"),
  mdHandleType(2, "Handle<SBaseEntity>", "SBaseEntity"),
  MD_METHOD(10, CVQ1WatchPlayersEntity, WatchPlayers, "void"),
  mdEnum<WatchPlayersMode>("WatchPlayersMode", _adeeWatchPlayersMode),
  mdStruct<CVQ1WatchPlayersProperties>("CVQ1WatchPlayersProperties").Base("SBaseProperties")
    .Display("VQ1 Watch players").Members(_admWatchPlayersProperties),
  mdStruct<CVQ1WatchPlayersEntity>("CVQ1WatchPlayersEntity").Base("SBaseEntity").Display("VQ1 Watch players")
    .Members(_admWatchPlayers).Methods(_adtlWatchPlayersMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1WatchPlayersEntity", _adrWatchPlayers);
