// The reflected declarations of the weapon entity, its creation record, its
// states and the player's placement option of the weapon model, and the
// methods that end the weapon's timed states as its thinks.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {

// Each row ties a value to its name and its display text. A state added to WeaponState needs a row
// here for the reflection to know it by name.
constexpr SDeclEnumEntry _adeeWeaponState[] = {
  {WS_IDLE, "WS_IDLE", "Idle"},
  {WS_PUTTING_DOWN, "WS_PUTTING_DOWN", "Putting down"},
  {WS_BRINGING_UP, "WS_BRINGING_UP", "Bringing up"},
  {WS_SPIN_FIRING, "WS_SPIN_FIRING", "Spin firing"},
  {WS_CHARGING, "WS_CHARGING", "Charging"},
  {WS_CANT_FIRE, "WS_CANT_FIRE", "Can't fire"},
  {WS_BORING, "WS_BORING", "Boring"},
  {WS_RECOIL, "WS_RECOIL", "Recoil"},
  {WS_RELOAD, "WS_RELOAD", "Reload"},
  {WS_WAIT_FUSE_TO_BURN, "WS_WAIT_FUSE_TO_BURN", "Wait fuse to burn"},
};
constexpr SDeclEnumEntry _adeeWeaponModelPlacement[] = {
  {WMP_RIGHT_HAND, "WMP_RIGHT_HAND", ""},
  {WMP_LEFT_HAND, "WMP_LEFT_HAND", ""},
  {WMP_INVISIBLE, "WMP_INVISIBLE", ""},
};

// mdByIndex(1) refers to the record numbered 1 in _adrBaseWeapon below, Handle<CEntity>, the same
// one that en_henOwner of the weapon uses.
constexpr SDeclMember _admBaseWeaponProperties[] = {
  MD_MEMBER(CBaseWeaponProperties, ep_henOwner, mdByIndex(1)).Display("Owner"),
  MD_MEMBER(CBaseWeaponProperties, ep_bRightHandWeapon, "BOOL").Display("Right hand weapon"),
};

// The length of the sound source ring. It has to agree with the type name "CSoundSource*[6]" in
// record 7 and with the real array in the class.
constexpr SLONG _aslRingSources[] = {6};
// Sent to the clients, so that their copies know their index, player, hand
// and the last fire power.
constexpr SDeclHint _adhWeaponSync[] = {{"sync", ""}};
// What the weapon made for itself belongs to this run of it: a copy or a
// loaded weapon neither shares nor duplicates it.
constexpr ULONG WPN_OWNED_RUNTIME = MDF_OWNS | MDF_NOTSAVEDORCOPIED;

// Shortens the rows of the next table only, and is undefined right after it.
#define WM(Member, dtlType) MD_MEMBER(CBaseWeaponEntity, Member, dtlType)
// The flags follow ownership. Sources that the weapon made, such as en_pssFire, are owned and
// neither saved nor copied; en_pssLoopingFireSoundSource has the same type but lacks MDF_OWNS, so
// it is not declared as owned. Plain state such as en_wsState or en_tmLastFire has no flags, so it
// is not left out of saves and copies. A new member that points at something made at run time
// needs the matching flags, or a copied weapon would share it.
constexpr SDeclMember _admBaseWeapon[] = {
  WM(en_hmiWeapon, mdByIndex(0)).Flags(WPN_OWNED_RUNTIME),
  WM(en_henOwner, mdByIndex(1)),
  WM(en_bAlternativeFirePressed, "BOOL"),
  WM(en_tmLastFire, "Time"),
  WM(en_bFirstInARawFiring, "BOOL"),
  WM(en_fLastFirePower, "FLOAT").Hints(_adhWeaponSync),
  WM(en_tmChargeStartTime, "Time"),
  WM(en_bAnimationDefinedRecoilDuration, "BOOL"),
  WM(en_bScalableRecoilDuration, "BOOL"),
  WM(en_bDiscreteFirePower, "BOOL"),
  WM(en_fSpinningVelocityDeg, "FLOAT"),
  WM(en_fSpinningPartAngleRad, "FLOAT"),
  WM(en_hsaPartMover, mdByIndex(2)).Flags(WPN_OWNED_RUNTIME),
  WM(en_ulWeaponChargingType, "ULONG"),
  WM(en_pbwpWeaponParams, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  WM(en_pbwrpWeaponRenderingParams, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
  WM(en_hwaehAnimEventHandler, mdByIndex(5)).Flags(MDF_NOTSAVEDORCOPIED),
  WM(en_pssFire, mdByIndex(6)).Flags(WPN_OWNED_RUNTIME),
  WM(en_apssSoundSources, mdByIndex(7)).Flags(WPN_OWNED_RUNTIME),
  WM(en_pssCharging, mdByIndex(6)).Flags(WPN_OWNED_RUNTIME),
  WM(en_pssLoopingFireSoundSource, mdByIndex(6)).Flags(MDF_NOTSAVEDORCOPIED),
  WM(en_iLastSoundSrc, "INDEX"),
  WM(en_pvsFire, mdByIndex(8)).Flags(WPN_OWNED_RUNTIME),
  WM(en_pvsCharging, mdByIndex(8)).Flags(WPN_OWNED_RUNTIME),
  WM(en_csoSoundAnimEventsToTerminate, mdByIndex(9)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  WM(en_csoEffectAnimEventsToTerminate, mdByIndex(9)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  WM(en_hweppEffectPlacementProvider, mdByIndex(10)).Flags(MDF_NOTSAVEDORCOPIED),
  WM(en_ctShootsFiredFromRound, "INDEX"),
  WM(en_wsState, "WeaponState"),
  WM(en_wiWeaponIndex, "WeaponIndex").Hints(_adhWeaponSync),
  WM(en_iPlayer, "INDEX").Hints(_adhWeaponSync),
  WM(en_bRightHandWeapon, "BOOL").Display("Right hand weapon").Hints(_adhWeaponSync),
  WM(en_idMuzzleFlash, "IDENT"),
  WM(en_fRecoilDuration, "FLOAT"),
  WM(en_fThreatSoundRange, "FLOAT"),
  WM(en_idLoopingPlayerFireAnimPlayed, "IDENT"),
  WM(en_bDiveLoopingPlayerFireAnimPlayed, "BOOL"),
  WM(en_tmLastBoringAnimPlayed, "Time"),
  WM(en_hmccToolModelConfigChild, mdByIndex(11)).Flags(MDF_NOTSAVEDORCOPIED),
  // Taken at construction: every weapon keeps its own.
  WM(en_henThis, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  WM(en_fWastedTime, "FLOAT"),
};
#undef WM

// Links the weapon's struct to the method records 20 to 26 below. A new timed end needs both its
// MD_METHOD record and an entry here.
constexpr SDeclTypeLink _adtlBaseWeaponMethods[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
                                                     mdByIndex(24), mdByIndex(25), mdByIndex(26)};

// Types that members refer to by number come first, 0 to 11, and the methods take 20 to 26, which
// leaves a gap for more types. For example, en_apssSoundSources names 7, an array whose elements
// are record 6, CSoundSource*. The enums and structs have no number and are referred to by name,
// as en_wsState does with "WeaponState". A changed number must be changed in each mdByIndex that
// uses it, since a wrong one would describe a member with another type.
constexpr SDeclRecord _adrBaseWeapon[] = {
  mdHandleType(0, "Handle<CModelInstance>", "CModelInstance"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdHandleType(2, "Handle<CMotionHandler>", "CMotionHandler"),
  mdSmartPointerType(3, "Ptr<CBaseWeaponParams>", "CBaseWeaponParams"),
  mdSmartPointerType(4, "Ptr<CBaseWeaponRenderingParams>", "CBaseWeaponRenderingParams"),
  mdHandleType(5, "Handle<CWeaponAnimEventHandler>", "CWeaponAnimEventHandler"),
  mdPointerType(6, "CSoundSource*", "CSoundSource"),
  mdArrayType(7, "CSoundSource*[6]", mdByIndex(6), (SLONG)sizeof(CSoundSource *), _aslRingSources),
  mdPointerType(8, "CVibroSource*", "CVibroSource"),
  mdDynamicContainerType(9, "CDynamicContainer<CScriptObject>", "CScriptObject"),
  mdHandleType(10, "Handle<CWeaponEffectPlacementProvider>", "CWeaponEffectPlacementProvider"),
  mdHandleType(11, "Handle<CModelConfigChild>", "CModelConfigChild"),
  mdEnum<WeaponState>("WeaponState", _adeeWeaponState),
  mdEnum<WeaponModelPlacement>("WeaponModelPlacement", _adeeWeaponModelPlacement),
  // The ends of the timed states, scheduled as the weapon's thinks; not
  // open to level content.
  MD_METHOD(20, CBaseWeaponEntity, OnWeaponBroughtUp, "void"),
  MD_METHOD(21, CBaseWeaponEntity, OnWeaponPutDown, "void"),
  MD_METHOD(22, CBaseWeaponEntity, OnWeaponReloaded, "void"),
  MD_METHOD(23, CBaseWeaponEntity, OnChargingEnd, "void"),
  MD_METHOD(24, CBaseWeaponEntity, OnBoringEnd, "void"),
  MD_METHOD(25, CBaseWeaponEntity, OnRecoilEnd, "void"),
  MD_METHOD(26, CBaseWeaponEntity, Explode, "void"),
  mdStruct<CBaseWeaponProperties>("CBaseWeaponProperties").Base("SBaseProperties").Display("Weapon")
    .Members(_admBaseWeaponProperties),
  mdStruct<CBaseWeaponEntity>("CBaseWeaponEntity").Base("SBaseEntity").Members(_admBaseWeapon)
    .Methods(_adtlBaseWeaponMethods),
};

}  // namespace

// The block is named after the weapon entity, "Game/Weapons/BaseWeapon", not after this source
// file.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/BaseWeapon", _adrBaseWeapon);
