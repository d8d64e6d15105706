/*
 * Declares the shooter to the reflection: mdGetDataType returns its type, and the member table
 * lists the owner handle, whose type is taken by index from the record list, and the inflictor
 * weapon.
 */
#include "Game/LevelLogic/ShooterEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CShooterEntity::mdGetDataType(void) const { return mdTypeOf<CShooterEntity>(); }

namespace {
constexpr SDeclMember _admShooter[] = {
  MD_MEMBER(CShooterEntity, en_henOwner, mdByIndex(0)),
  MD_MEMBER(CShooterEntity, en_idDamageInflictorWeapon, "IDENT"),
};
constexpr SDeclRecord _adrShooter[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CShooterEntity>("CShooterEntity").Base("SBaseEntity").Display("Shooter").Members(_admShooter),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/ShooterEntity", _adrShooter);
