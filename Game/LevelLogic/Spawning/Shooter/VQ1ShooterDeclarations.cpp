// The first-episode shooter and eruptor as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Spawning/Shooter/VQ1ShooterEntity.h"
#include "Game/LevelLogic/Spawning/Shooter/VQ1EruptorEntity.h"
#include "Game/Projectiles/ProjectileParams.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Sources/SoundSource.h"

// Each class names itself, so an object reached through a base pointer still reports its real
// type. A class derived from one of these needs its own override, or it would report its parent's
// type.
CDataType *CVQ1ShooterProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1ShooterProperties>(); }
CDataType *CVQ1ShooterEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1ShooterEntity>(); }
CDataType *CVQ1EruptorProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1EruptorProperties>(); }
CDataType *CVQ1EruptorEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1EruptorEntity>(); }

namespace {
// A FLOAT of the properties and its copy in the entity, under the same name
// behind the prefix, and the properties' default that both take when a
// file holds a value that is not finite.
template <class TProperties, class TEntity>
struct SFloatPair {
  // A pointer to member holds no object's address, so one constant table serves every instance.
  FLOAT TProperties::*fp_pfProperty;
  FLOAT TEntity::*fp_pfEntity;
  // The two names serve only the repair report and must match the members beside them; the
  // compiler does not check that.
  const char *fp_strProperty;
  const char *fp_strEntity;
  FLOAT fp_fDefault;
};
// Pasting builds the member names and their strings from one word, so they cannot drift apart:
// Name Time with 1.0f gives ep_fTime, en_fTime, "ep_fTime", "en_fTime" and 1.0f. The order in the
// braces must stay that of the fields of SFloatPair.
#define VQS_FLOAT(Properties, Entity, Name, fDefault) \
  {&Properties::ep_f##Name, &Entity::en_f##Name, "ep_f" #Name, "en_f" #Name, fDefault}

// One loop serves both sides of a pair: the caller passes which field of the pair to follow.
// Pairing a properties object with fp_pfEntity does not compile, because TObject would be deduced
// as two classes. The name argument has no such guard, since both name fields have the same type.
// N is deduced from the table, so new rows are picked up without a count to maintain.
template <class TObject, class TPair, size_t N>
void RepairVQ1Floats(TObject &obj, FLOAT TObject::*TPair::*pfpMember, const char *TPair::*pstrName,
                  const TPair (&afp)[N], const char *strClass) {
  for (const TPair &fp : afp) {
    // Two steps: fp.*pfpMember picks the member pointer out of the row, and obj.* follows it to
    // the FLOAT in this object. For an eruptor whose angle was read as NaN, the Angle row writes
    // 45 back.
    obj.*(fp.*pfpMember) = gmSafeFloat(obj.*(fp.*pfpMember), fp.fp_fDefault, strClass, fp.*pstrName);
  }
}

using SVQ1ShooterFloat = SFloatPair<CVQ1ShooterProperties, CVQ1ShooterEntity>;
#define VQS_SHOOTER(Name, fDefault) VQS_FLOAT(CVQ1ShooterProperties, CVQ1ShooterEntity, Name, fDefault)
// Only members with a row here are repaired, so a new FLOAT of the shooter needs one. The defaults
// repeat those of the properties class by hand and must be changed together with them. The -1 for
// CannonBallPower keeps FireProjectile from setting a firing power.
constexpr SVQ1ShooterFloat _asfShooterFloats[] = {
  VQS_SHOOTER(ShootingPeriod, 1.0f),
  VQS_SHOOTER(RndBeginWait, 0.0f),
  VQS_SHOOTER(CannonBallPower, -1.0f),
};
#undef VQS_SHOOTER

using SVQ1EruptorFloat = SFloatPair<CVQ1EruptorProperties, CVQ1EruptorEntity>;
#define VQS_ERUPTOR(Name, fDefault) VQS_FLOAT(CVQ1EruptorProperties, CVQ1EruptorEntity, Name, fDefault)
// An entity takes these values too, although its own members start at 0: a repaired stretch
// becomes 1, where 0 would shrink the projectile's model to nothing.
constexpr SVQ1EruptorFloat _aefEruptorFloats[] = {
  VQS_ERUPTOR(StretchAll, 1.0f),     VQS_ERUPTOR(StretchX, 1.0f),      VQS_ERUPTOR(StretchY, 1.0f),
  VQS_ERUPTOR(StretchZ, 1.0f),       VQS_ERUPTOR(StretchHeight, 0.2f), VQS_ERUPTOR(StretchWidth, 0.2f),
  VQS_ERUPTOR(StretchDepth, 0.2f),   VQS_ERUPTOR(Angle, 45.0f),        VQS_ERUPTOR(MaxSpeed, 20.0f),
  VQS_ERUPTOR(MinSpeed, 10.0f),      VQS_ERUPTOR(Time, 1.0f),          VQS_ERUPTOR(RandomWait, 0.0f),
  VQS_ERUPTOR(ProjectileStretch, 1.0f),
};
#undef VQS_ERUPTOR
#undef VQS_FLOAT
}  // namespace

// The base class repairs its own members first; the table then covers only those this class adds.
void CVQ1ShooterProperties::mdPostRead(void) {
  CStaticModelProperties::mdPostRead();
  RepairVQ1Floats(*this, &SVQ1ShooterFloat::fp_pfProperty, &SVQ1ShooterFloat::fp_strProperty, _asfShooterFloats,
               "CVQ1ShooterProperties");
}

// The entity holds copies that are read from saved games on their own, so repairing the properties
// does not cover them. Reports carry the en_ names and the entity's class, which tells the two
// sources apart.
void CVQ1ShooterEntity::mdPostRead(void) {
  CStaticModelEntity::mdPostRead();
  RepairVQ1Floats(*this, &SVQ1ShooterFloat::fp_pfEntity, &SVQ1ShooterFloat::fp_strEntity, _asfShooterFloats,
               "CVQ1ShooterEntity");
}

void CVQ1EruptorProperties::mdPostRead(void) {
  CStaticModelProperties::mdPostRead();
  RepairVQ1Floats(*this, &SVQ1EruptorFloat::fp_pfProperty, &SVQ1EruptorFloat::fp_strProperty, _aefEruptorFloats,
               "CVQ1EruptorProperties");
}

// Runs on values already read, so a later AutoSpawns or SpawnProjectile works with the repaired
// numbers.
void CVQ1EruptorEntity::mdPostRead(void) {
  CStaticModelEntity::mdPostRead();
  RepairVQ1Floats(*this, &SVQ1EruptorFloat::fp_pfEntity, &SVQ1EruptorFloat::fp_strEntity, _aefEruptorFloats,
               "CVQ1EruptorEntity");
}

namespace {
using CVQ1ShooterProps = CVQ1ShooterProperties;
using CVQ1EruptorProps = CVQ1EruptorProperties;
// A member's type is given either by name, such as "FLOAT", or by mdByIndex, which refers to the
// record of that number in _adrVQ1Shooter: 0 is the parameter pointer, 1 the handle to properties.
constexpr SDeclMember _admShooterProperties[] = {
  MD_MEMBER(CVQ1ShooterProps, ep_pgppProjectileParams, mdByIndex(0)).Display("Projectile"),
  MD_MEMBER(CVQ1ShooterProps, ep_fShootingPeriod, "FLOAT").Display("Shooting period"),
  MD_MEMBER(CVQ1ShooterProps, ep_fRndBeginWait, "FLOAT").Display("Random begin wait time"),
  MD_MEMBER(CVQ1ShooterProps, ep_hepSoundLaunch, mdByIndex(1)).Display("Launch sound").Flags(MDF_KEEPNULLS),
  MD_MEMBER(CVQ1ShooterProps, ep_fCannonBallPower, "FLOAT").Display("Cannon ball power"),
};
// The launch sound has type 2 here but type 1 in the properties: the properties refer to the
// sound's placed record, the entity to the sound entity that OnUpdateProperties gets from it. The
// sound source is not saved, and PlayLaunchSound makes a new one when the handle is empty.
constexpr SDeclMember _admShooterEntity[] = {
  MD_MEMBER(CVQ1ShooterEntity, en_pgppProjectileParams, mdByIndex(0)),
  MD_MEMBER(CVQ1ShooterEntity, en_fShootingPeriod, "FLOAT"),
  MD_MEMBER(CVQ1ShooterEntity, en_fRndBeginWait, "FLOAT"),
  MD_MEMBER(CVQ1ShooterEntity, en_henSoundLaunch, mdByIndex(2)),
  MD_MEMBER(CVQ1ShooterEntity, en_fCannonBallPower, "FLOAT"),
  MD_MEMBER(CVQ1ShooterEntity, en_bFiring, "BOOL"),
  MD_MEMBER(CVQ1ShooterEntity, en_hssLaunch, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
};
// The axis letters in the labels follow SpawnProjectile, where width scales X, height Y and depth
// Z.
constexpr SDeclMember _admEruptorProperties[] = {
  MD_MEMBER(CVQ1EruptorProps, ep_pgppProjectileParams, mdByIndex(0)).Display("Projectile"),
  MD_MEMBER(CVQ1EruptorProps, ep_fStretchAll, "FLOAT").Display("Er StretchAll"),
  MD_MEMBER(CVQ1EruptorProps, ep_fStretchX, "FLOAT").Display("Er StretchX"),
  MD_MEMBER(CVQ1EruptorProps, ep_fStretchY, "FLOAT").Display("Er StretchY"),
  MD_MEMBER(CVQ1EruptorProps, ep_fStretchZ, "FLOAT").Display("Er StretchZ"),
  MD_MEMBER(CVQ1EruptorProps, ep_bRandomStretch, "BOOL").Display("Er Stretch Random"),
  MD_MEMBER(CVQ1EruptorProps, ep_fStretchHeight, "FLOAT").Display("Er Stretch Height (Y)"),
  MD_MEMBER(CVQ1EruptorProps, ep_fStretchWidth, "FLOAT").Display("Er Stretch Width (X)"),
  MD_MEMBER(CVQ1EruptorProps, ep_fStretchDepth, "FLOAT").Display("Er Stretch Depth (Z)"),
  MD_MEMBER(CVQ1EruptorProps, ep_fAngle, "FLOAT").Display("Er Angle"),
  MD_MEMBER(CVQ1EruptorProps, ep_fMaxSpeed, "FLOAT").Display("Er Speed max"),
  MD_MEMBER(CVQ1EruptorProps, ep_fMinSpeed, "FLOAT").Display("Er Speed min"),
  MD_MEMBER(CVQ1EruptorProps, ep_fTime, "FLOAT").Display("Er Spawn time"),
  MD_MEMBER(CVQ1EruptorProps, ep_fRandomWait, "FLOAT").Display("Er Random wait"),
  MD_MEMBER(CVQ1EruptorProps, ep_bShootInArc, "BOOL").Display("Er Shoot In Arc"),
  MD_MEMBER(CVQ1EruptorProps, ep_fProjectileStretch, "FLOAT").Display("Er projectile stretch"),
};
// The firing flag is declared along with the settings: AutoSpawns tests it first, so a pending
// think restored without it would end the spitting.
constexpr SDeclMember _admEruptorEntity[] = {
  MD_MEMBER(CVQ1EruptorEntity, en_pgppProjectileParams, mdByIndex(0)),
  MD_MEMBER(CVQ1EruptorEntity, en_fStretchAll, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fStretchX, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fStretchY, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fStretchZ, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_bRandomStretch, "BOOL"),
  MD_MEMBER(CVQ1EruptorEntity, en_fStretchHeight, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fStretchWidth, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fStretchDepth, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fAngle, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fMaxSpeed, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fMinSpeed, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fTime, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_fRandomWait, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_bShootInArc, "BOOL"),
  MD_MEMBER(CVQ1EruptorEntity, en_fProjectileStretch, "FLOAT"),
  MD_MEMBER(CVQ1EruptorEntity, en_bFiring, "BOOL"),
};
// The numbers are those given to the method records below, FireProjectile and FireContinuously;
// changing one there means changing it here.
constexpr SDeclTypeLink _adtlShooterMethods[] = {mdByIndex(10), mdByIndex(11)};
constexpr SDeclTypeLink _adtlEruptorMethods[] = {mdByIndex(12)};
// The first argument of a type record, and the number in a method record, is the index that
// mdByIndex looks for. It is a label and not a position in the array: the types use 0 to 3 and the
// methods 10 to 12. A method passed to ScheduleThink needs a record here so that a pending think
// can name it.
constexpr SDeclRecord _adrVQ1Shooter[] = {
  mdSmartPointerType(0, "Ptr<CEntityParams>", "CEntityParams"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdHandleType(3, "Handle<CSoundSource>", "CSoundSource"),
  // Open to level content: scripts fire shooters.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CVQ1ShooterEntity, FireProjectile, "void"),
  // The repeating steps, named by pending thinks.
  MD_METHOD(11, CVQ1ShooterEntity, FireContinuously, "void"),
  MD_METHOD(12, CVQ1EruptorEntity, AutoSpawns, "void"),
  mdStruct<CVQ1ShooterProperties>("CVQ1ShooterProperties").Base("CStaticModelProperties")
    .Display("VQ1 shooter").Members(_admShooterProperties),
  mdStruct<CVQ1ShooterEntity>("CVQ1ShooterEntity").Base("CStaticModelEntity")
    .Members(_admShooterEntity).Methods(_adtlShooterMethods),
  mdStruct<CVQ1EruptorProperties>("CVQ1EruptorProperties").Base("CStaticModelProperties")
    .Display("VQ1 eruptor").Members(_admEruptorProperties),
  mdStruct<CVQ1EruptorEntity>("CVQ1EruptorEntity").Base("CStaticModelEntity")
    .Members(_admEruptorEntity).Methods(_adtlEruptorMethods),
};
}  // namespace
// The table has internal linkage, so this declaration has to stay in the same source file, below
// the table.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/VQ1ShooterEntity", _adrVQ1Shooter);
