#pragma once
// The records the parameters list by name: attacks, throws, seats, mounts
// and mounted tools. Each begins with its name, which is what lists show
// of it; the behaviour that reads their other members adds them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

#include "Game/Puppet/CharacterTool.h"

// One blast of a shooting process.
struct CShootBlast {
  IDENT sb_idName;
};

// A ranged attack: its blasts fired in rounds.
struct CShootingProcess {
  IDENT sp_idName;
  CStaticStackArray<CShootBlast> sp_csbBlasts;
};

// One blow of a melee attack.
struct CMeleeBlast {
  IDENT mb_idBlast;
};

struct CMeleeAttack {
  IDENT ma_idName;
  CStaticStackArray<CMeleeBlast> ma_cmbMeleeBlasts;
};

struct CLeapAttack {
  IDENT la_idName;
};

struct CRunOverFoeAttack {
  IDENT rof_idName;
  CStaticStackArray<CMeleeBlast> rof_cmbMeleeBlasts;
};

// The attacks of a character, each list growing 16 records at a time.
struct CPuppetAttack {
  CStaticStackArray<CShootingProcess> pa_aspShoot;
  CStaticStackArray<CMeleeAttack> pa_cmaMelee;
  CStaticStackArray<CLeapAttack> pa_claLeap;
  CStaticStackArray<CRunOverFoeAttack> pa_crofRunOverFoe;

  CPuppetAttack();
};

// How the puppet throws a tool or an object.
struct CThrowDescription {
  IDENT td_idName;
};

// A seat of a ride.
struct CPuppetSeatData {
  IDENT psd_idSeatName;
  IDENT psd_idSeatAttachment;
  IDENT psd_idRiderMechanism;
};

// A character mounted on a ride from the start.
struct CCharacterMount {
  IDENT cm_idSeat;
};

// The characters mounted on a ride.
struct CCharacterMounts {
  CStaticStackArray<CCharacterMount> cm_acmMounts;
};

// A character tool mounted on the puppet.
struct CMountedTool {
  IDENT mt_idToolObsolete;
  Ptr<CCharacterTool> mt_pctTool;
};

// A tool that takes hits in the puppet's stead on one model part.
struct CShieldDescription {
  IDENT sd_idShieldTool;
  IDENT sd_idShieldPart;
};

// The text of a record whose first member is its name; for the reflection's
// lists of named records.
template<class T> void mdGetFirstIdentName(CString &strName, class CDataType *, void *pvValue) {
  strName = pvValue != nullptr ? CString(reinterpret_cast<const IDENT *>(pvValue)->GetName()) : CString();
}
