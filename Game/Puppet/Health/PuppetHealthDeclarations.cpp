// The script-callable functions of damage, health, death and the corpse.
// Level scripts call them; the corpse's own thinks name three of them.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// Each entry pairs a type name with an argument name, both as text, in the order in which the
// function takes them.
constexpr SDeclArgument _adaImpact[] = {{"FLOAT", "fImpactRelX"}, {"FLOAT", "fImpactRelY"}, {"FLOAT", "fImpactRelZ"}};
constexpr SDeclArgument _adaHealth[] = {{"INDEX", "iHealth"}};
// A negative amount is allowed: ReceiveHealth then lowers the health, but not below 0.
constexpr SDeclArgument _adaReceiveHealth[] = {{"SLONG", "slAmmount"}, {"BOOL", "bFillsAboveHalf"}};
// One function serves both directions: TRUE sets the invulnerability bit, FALSE clears it.
constexpr SDeclArgument _adaTurnOn[] = {{"BOOL", "bTurnOn"}};
constexpr SDeclArgument _adaAllow[] = {{"BOOL", "bAllow"}};

// The number in each record is its position in this array, counted from 0. GetLastDamager names
// its return type by such a position, mdByIndex(0), so the handle type must stay first, or that
// reference must change with it. OnLocalShutDown is the one method declared without DTF_WORLDDATA.
constexpr SDeclRecord _adrPuppetHealth[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 1, CPuppetEntity, ReportDamage, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 2, CPuppetEntity, GetLastDamage, "SLONG"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 3, CPuppetEntity, GetLastDamager, mdByIndex(0)),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 4, CPuppetEntity, GetTimeFromLastDamage, "FLOAT"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 5, CPuppetEntity, DropDead, "void", _adaImpact),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 6, CPuppetEntity, SetHealth, "void", _adaHealth),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 7, CPuppetEntity, GetNominalHealth, "INDEX"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 8, CPuppetEntity, ReceiveHealth, "void", _adaReceiveHealth),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 9, CPuppetEntity, IsAlive, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CPuppetEntity, BeInvulnerable, "void", _adaTurnOn),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CPuppetEntity, MarkAsMiniBoss, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CPuppetEntity, AllowRecharging, "void", _adaAllow),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 13, CPuppetEntity, FadeOut, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 14, CPuppetEntity, StartCorpseBurnOutEffect, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 15, CPuppetEntity, DisappearCorpseIfPosible, "void"),
  MD_METHOD(16, CPuppetEntity, OnLocalShutDown, "void"),
};
}  // namespace
// Hands the records over as one block; the array is constexpr and therefore stays valid for the
// whole run.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Health/PuppetHealth", _adrPuppetHealth);
