/*
 * Carries an enemy marker's settings from its properties to the entity and repairs values that
 * were read from a file. Properties and entity each hold the same five settings and check their
 * own copy in mdPostRead, after the path marker's checks. OnCreate then copies the properties'
 * values across without checking them again. The declarations at the end give the members and the
 * switch values their reflection names.
 */
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1EnemyMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyMarkerProperties>(); }
CDataType *CVQ1EnemyMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyMarkerEntity>(); }

// The accepted values run from BET_TRUE (0) to BET_IGNORE (2), so a read 7 becomes 2. Mind that 0
// means on: a zeroed switch passes as BET_TRUE and not as off or ignored.
void aiFixBoolEType(BoolEType &bet, const char *strOwner, const char *strMember) {
  rvcFixEnum(bet, BET_TRUE, BET_IGNORE, BET_IGNORE, strOwner, strMember);
}

void CVQ1EnemyMarkerProperties::mdPostRead(void) {
  CPathMarkerProperties::mdPostRead();
  static const char strOwner[] = "CVQ1EnemyMarkerProperties::mdPostRead()";
  // The owner and member names go along so that a warning can say which value was repaired.
  rvcFixFloat(ep_fMarkerRange, 0.0f, strOwner, "ep_fMarkerRange");
  aiFixBoolEType(ep_betRunToMarker, strOwner, "ep_betRunToMarker");
  aiFixBoolEType(ep_betBlind, strOwner, "ep_betBlind");
  aiFixBoolEType(ep_betDeaf, strOwner, "ep_betDeaf");
}

void CVQ1EnemyMarkerEntity::mdPostRead(void) {
  CPathMarkerEntity::mdPostRead();
  static const char strOwner[] = "CVQ1EnemyMarkerEntity::mdPostRead()";
  // A range that is not finite falls back to 0 here, not to the 1.0 a new entity starts with.
  rvcFixFloat(en_fMarkerRange, 0.0f, strOwner, "en_fMarkerRange");
  aiFixBoolEType(en_betRunToMarker, strOwner, "en_betRunToMarker");
  aiFixBoolEType(en_betBlind, strOwner, "en_betBlind");
  aiFixBoolEType(en_betDeaf, strOwner, "en_betDeaf");
}

void CVQ1EnemyMarkerEntity::OnCreate(CEntityProperties *pep) {
  CPathMarkerEntity::OnCreate(pep);
  const CVQ1EnemyMarkerProperties *pemp = dynamic_cast<const CVQ1EnemyMarkerProperties *>(pep);
  // Null properties, or those of another type, leave the entity's own defaults: range 1, all three
  // switches ignored and tactics off. Default enemy marker properties do not give the same result,
  // as their range of 0 replaces the 1.
  if (pemp == nullptr) return;
  en_fMarkerRange = pemp->ep_fMarkerRange;
  en_betRunToMarker = pemp->ep_betRunToMarker;
  en_betBlind = pemp->ep_betBlind;
  en_betDeaf = pemp->ep_betDeaf;
  en_bStartTactics = pemp->ep_bStartTactics;
}

namespace {
// The numeric values come from the enum itself, so the order of the entries does not decide them.
constexpr SDeclEnumEntry _adeeBoolEType[] = {
  {BET_TRUE, "BET_TRUE", "True"},
  {BET_FALSE, "BET_FALSE", "False"},
  {BET_IGNORE, "BET_IGNORE", "Ignore"},
};
constexpr SDeclMember _admEnemyMarkerProperties[] = {
  MD_MEMBER(CVQ1EnemyMarkerProperties, ep_fMarkerRange, "FLOAT").Display("Marker Range"),
  MD_MEMBER(CVQ1EnemyMarkerProperties, ep_betRunToMarker, "BoolEType").Display("Run to marker"),
  MD_MEMBER(CVQ1EnemyMarkerProperties, ep_betBlind, "BoolEType").Display("Blind"),
  MD_MEMBER(CVQ1EnemyMarkerProperties, ep_betDeaf, "BoolEType").Display("Deaf"),
  MD_MEMBER(CVQ1EnemyMarkerProperties, ep_bStartTactics, "BOOL").Display("Start Tactics"),
};
// These members lack the not-saved flag, so the entity's own copies can be read back, which is why
// it repeats the properties' checks.
constexpr SDeclMember _admEnemyMarker[] = {
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_fMarkerRange, "FLOAT"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betRunToMarker, "BoolEType"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betBlind, "BoolEType"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betDeaf, "BoolEType"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_bStartTactics, "BOOL"),
};
// The switch members above name their type by the string "BoolEType", which has to match the name
// the enum is declared with here.
constexpr SDeclRecord _adrEnemyMarkers[] = {
  mdEnum<BoolEType>("BoolEType", _adeeBoolEType),
  mdStruct<CVQ1EnemyMarkerProperties>("CVQ1EnemyMarkerProperties").Base("CPathMarkerProperties")
    .Display("VQ1 Enemy marker").Members(_admEnemyMarkerProperties),
  mdStruct<CVQ1EnemyMarkerEntity>("CVQ1EnemyMarkerEntity").Base("CPathMarkerEntity").Display("VQ1 Enemy marker")
    .Members(_admEnemyMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/EnemyMarkerEntities", _adrEnemyMarkers);
