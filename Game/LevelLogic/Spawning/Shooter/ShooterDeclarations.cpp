// The shooter, its placed record and its pattern as the reflection sees them.
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

// Lets a shooter reached through a base pointer still be described as a CShooterEntity.
CDataType *CShooterEntity::mdGetDataType(void) const { return mdTypeOf<CShooterEntity>(); }

namespace {
// The number must match the array type numbered 1 in _adrShooter.
constexpr SDeclMember _admPattern[] = {
  MD_MEMBER(CPattern, pat_avPattern, mdByIndex(1)),
};
// Lists every data member of the class in the order of its declaration. A member added to the
// class stays unknown to the reflection until it has a line here, and a member that changes type
// needs its type name changed too. Both entity handles use the type numbered 0.
constexpr SDeclMember _admShooter[] = {
  MD_MEMBER(CShooterEntity, en_qvShootOrigin, "QuatVect"),
  MD_MEMBER(CShooterEntity, en_fBulletShootDistance, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_slBulletDamage, "SLONG"),
  MD_MEMBER(CShooterEntity, en_dtDamageType, "EDamageType"),
  MD_MEMBER(CShooterEntity, en_ctBulletsToFire, "INDEX"),
  MD_MEMBER(CShooterEntity, en_henOwner, mdByIndex(0)),
  MD_MEMBER(CShooterEntity, en_btBulletType, "EBulletType"),
  MD_MEMBER(CShooterEntity, en_fTracerProbability, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fBulletVelocity, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fBulletImpulse, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fBulletImpulseUpRatio, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_Pattern, "CPattern"),
  MD_MEMBER(CShooterEntity, en_vPatternStretch, "Vector2f"),
  MD_MEMBER(CShooterEntity, en_fScatteringDistance, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fScatteringRangeMin, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fScatteringRangeMax, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fMinScatteringHeading, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fMaxScatteringHeading, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fMinScatteringPitch, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fMaxScatteringPitch, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fPredictionRatio, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_fRayRadius, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_idDamageInflictorWeapon, "IDENT"),
  MD_MEMBER(CShooterEntity, en_fUpEnergyMultiplier, "FLOAT"),
  MD_MEMBER(CShooterEntity, en_henThis, mdByIndex(0)),
};
// The leading numbers are what mdByIndex in the member tables refers to, so renumbering a type
// means changing its users as well. CPattern is declared here because en_Pattern names it as its
// type.
constexpr SDeclRecord _adrShooter[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStaticArrayType(1, "CStaticArray<Vector2f>", "Vector2f"),
  mdStruct<CPattern>("CPattern").Members(_admPattern),
  mdStruct<CShooterEntity>("CShooterEntity").Base("SBaseEntity").Display("Shooter").Members(_admShooter),
};
}  // namespace
// Registers the whole block; the path is a plain string that does not follow the folder of the
// source.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/ShooterEntity", _adrShooter);
