/*
 * Fills in who is to blame for a damage, taking a puppet's whole identity or just the handle of
 * another entity.
 */
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

void FillDamageInflictor(CEntity *pen, CDamageInflictor &di) {
  if (pen == nullptr) {
    return;
  }
  if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(pen)) {
    di = penPuppet->GetIdentity();
    return;
  }
  // Only the handle is written for an entity that is no puppet; character, class, alignment and
  // multiplier keep what di held before the call.
  di.di_henInflictor = pen;
}

namespace {
constexpr SDeclMember _admDamageInflictor[] = {
  MD_MEMBER(CDamageInflictor, di_henInflictor, mdByIndex(0)),
  MD_MEMBER(CDamageInflictor, di_idCharacter, "IDENT"),
  MD_MEMBER(CDamageInflictor, di_idCharacterClass, "IDENT"),
  MD_MEMBER(CDamageInflictor, di_iAlignment, "INDEX"),
  MD_MEMBER(CDamageInflictor, di_fDamageMultiplier, "FLOAT"),
};
constexpr SDeclRecord _adrDamageInflictor[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CDamageInflictor>("CDamageInflictor").Members(_admDamageInflictor),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/Bullets/DamageInfo", _adrDamageInflictor);
