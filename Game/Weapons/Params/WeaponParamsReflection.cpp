// The reflected declarations of the two weapon parameter resources: what
// their ".ep" files hold, with the editor's labels.
#include "Game/Weapons/Params/WeaponParams.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Reflection/Declare/Declare.h"

// Ties the two weapon parameter classes to the reflection system: their data types, their members
// with types and labels, and the names under which they are registered. The repair plans are built
// from these types, so a FLOAT has to be declared here to be checked after a read. The destructor
// frees the aiming graph because it is a plain pointer owned by the record; the Ptr members
// release their references themselves. Copying is deleted in the class, which keeps two records
// from freeing the same graph.
CBaseWeaponParams::~CBaseWeaponParams() { grDeleteGraph(bwp_pgrAutoAimingAngle); }
// Repair reports take the class name from this type, so a derived class that did not override it
// would share its report keys with this one.
CDataType *CBaseWeaponParams::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponParams>(); }
CDataType *CBaseWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponRenderingParams>(); }

namespace {
// A plain type is given by name, a pointer type by mdByIndex with the number it carries in
// _adrWeaponParams: both vibrations use 5, Ptr<CVibrationFX>. The C++ type in the class and the
// type given here must change together. The firing light's prefix is bpw_, as in the class, unlike
// its neighbours. Only the graph has MDF_OWNS, matching the delete in the destructor.
constexpr SDeclMember _admBaseWeaponParams[] = {
  MD_MEMBER(CBaseWeaponParams, bwp_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(CBaseWeaponParams, bwp_pctLeftHandTool, mdByIndex(1)).Display("Left hand tool"),
  MD_MEMBER(CBaseWeaponParams, bwp_pctRightHandTool, mdByIndex(1)).Display("Right hand tool"),
  MD_MEMBER(CBaseWeaponParams, bwp_ctFiresToReload, "INDEX").Display("Shoots to reload"),
  MD_MEMBER(CBaseWeaponParams, bwp_fChargingTime, "FLOAT").Display("Charging time"),
  MD_MEMBER(CBaseWeaponParams, bwp_fChargingAutoFireTime, "FLOAT").Display("Full charged auto fire time"),
  MD_MEMBER(CBaseWeaponParams, bwp_fMinRecoilDuration, "FLOAT").Display("Min charge recoil duration"),
  MD_MEMBER(CBaseWeaponParams, bwp_fMaxRecoilDuration, "FLOAT").Display("Max charge recoil duration"),
  MD_MEMBER(CBaseWeaponParams, bwp_bRemoveRecoilAnimOnEnd, "BOOL").Display("Remove recoil anim on end"),
  MD_MEMBER(CBaseWeaponParams, bwp_fReloadDuration, "FLOAT").Display("Duration of reload"),
  MD_MEMBER(CBaseWeaponParams, bwp_fOffsetX, "FLOAT").Display("Charge offset X"),
  MD_MEMBER(CBaseWeaponParams, bwp_fOffsetY, "FLOAT").Display("Charge offset Y"),
  MD_MEMBER(CBaseWeaponParams, bwp_fOffsetZ, "FLOAT").Display("Charge offset Z"),
  MD_MEMBER(CBaseWeaponParams, bwp_fFrequencyX, "FLOAT").Display("Charge frequency X"),
  MD_MEMBER(CBaseWeaponParams, bwp_fFrequencyY, "FLOAT").Display("Charge frequency Y"),
  MD_MEMBER(CBaseWeaponParams, bwp_fOffsetZExponent, "FLOAT").Display("Charge offset Z exponent"),
  MD_MEMBER(CBaseWeaponParams, bwp_fLaunchVelocityMin, "FLOAT").Display("Charge launch velocity min"),
  MD_MEMBER(CBaseWeaponParams, bwp_fLaunchVelocityMax, "FLOAT").Display("Charge launch velocity max"),
  MD_MEMBER(CBaseWeaponParams, bwp_fDoubleWeaponFireDelay, "FLOAT").Display("Double weapon fire delay"),
  MD_MEMBER(CBaseWeaponParams, bwp_fSpinUpTime, "FLOAT").Display("Spin up time"),
  MD_MEMBER(CBaseWeaponParams, bwp_fSpinDownTime, "FLOAT").Display("Spin down time"),
  MD_MEMBER(CBaseWeaponParams, bwp_fSpinSpeed, "FLOAT").Display("Spin speed"),
  MD_MEMBER(CBaseWeaponParams, bwp_pgppProjectileParams, mdByIndex(2)).Display("Projectile"),
  MD_MEMBER(CBaseWeaponParams, bpw_pflpFiringFastLight, mdByIndex(3)).Display("Firing fast light"),
  MD_MEMBER(CBaseWeaponParams, bwp_pomdOrvantaMessage, mdByIndex(4)).Display("Orvanta message"),
  MD_MEMBER(CBaseWeaponParams, bwp_pvfxFireVibration, mdByIndex(5)).Display("Fire vibration"),
  MD_MEMBER(CBaseWeaponParams, bwp_pvfxChargingVibration, mdByIndex(5)).Display("Charging vibration"),
  MD_MEMBER(CBaseWeaponParams, bwp_bAutoaimingH, "BOOL").Display("Autoaim horizontally"),
  MD_MEMBER(CBaseWeaponParams, bwp_bAutoaimingV, "BOOL").Display("Autoaim vertically"),
  MD_MEMBER(CBaseWeaponParams, bwp_pgrAutoAimingAngle, mdByIndex(6))
    .Display("Autoaiming angle (over distance)").Flags(MDF_OWNS),
};
// Plain types only, so no index is needed. The vectors are covered by the read repair as well,
// component by component: one NaN in bwrp_vPosition replaces that component and leaves the other
// two.
constexpr SDeclMember _admBaseWeaponRenderingParams[] = {
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_vPosition, "Vector3f").Display("Position"),
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_vAngle, "Vector3f").Display("Angle"),
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_fFOV, "FLOAT").Display("FOV"),
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_fBobbingMul, "FLOAT").Display("Bobbing multiplier"),
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_vPositionDoubleWeapon, "Vector3f")
    .Display("Position in double weapon mode"),
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_vAngleDoubleWeapon, "Vector3f").Display("Angle in double weapon mode"),
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_fFOVDoubleWeapon, "FLOAT").Display("FOV in double weapon mode"),
  MD_MEMBER(CBaseWeaponRenderingParams, bwrp_fFrontClipDist, "FLOAT").Display("Front clip distance"),
};
// The pointer types come first, and each one's number equals its position, 0 to 6. A type inserted
// among them would shift the later ones, and the mdByIndex uses above would have to follow. The
// struct names are looked up as text elsewhere: the scatter parameters name "CBaseWeaponParams" as
// their base, so a rename has to reach such strings too.
constexpr SDeclRecord _adrWeaponParams[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(1, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdSmartPointerType(2, "Ptr<CEntityParams>", "CEntityParams"),
  mdSmartPointerType(3, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdSmartPointerType(4, "Ptr<COrvantaMessageData>", "COrvantaMessageData"),
  mdSmartPointerType(5, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdPointerType(6, "CGraph*", "CGraph"),
  mdStruct<CBaseWeaponParams>("CBaseWeaponParams").Base("CEntityParams").FormerName("SBaseWeaponParams")
    .Display("Weapon params").Members(_admBaseWeaponParams),
  mdStruct<CBaseWeaponRenderingParams>("CBaseWeaponRenderingParams").Base("CEntityParams")
    .FormerName("SBaseWeaponRenderingParams").Display("Weapon rendering params")
    .Members(_admBaseWeaponRenderingParams),
};
}  // namespace

// Registers the records above as one block; the array has to outlast the registration, which its
// static storage ensures.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Params/WeaponParams", _adrWeaponParams);
