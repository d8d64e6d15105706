#include "Game/Weapons/Params/WeaponParams.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Reflection/Declare/Declare.h"

CBaseWeaponParams::~CBaseWeaponParams() { grDeleteGraph(bwp_pgrAutoAimingAngle); }
CDataType *CBaseWeaponParams::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponParams>(); }
CDataType *CBaseWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CBaseWeaponRenderingParams>(); }

namespace {
constexpr SDeclMember _admBaseWeaponParams[] = {
  MD_MEMBER(CBaseWeaponParams, bwp_pctLeftHandTool, mdByIndex(2)).Display("Left hand tool"),
  MD_MEMBER(CBaseWeaponParams, bwp_pctRightHandTool, mdByIndex(2)).Display("Right hand tool"),
  MD_MEMBER(CBaseWeaponParams, bwp_pomdOrvantaMessage, mdByIndex(3)).Display("Orvanta message"),
  MD_MEMBER(CBaseWeaponParams, bwp_bAutoaimingH, "BOOL").Display("Autoaiming horizontal"),
  MD_MEMBER(CBaseWeaponParams, bwp_bAutoaimingV, "BOOL").Display("Autoaiming vertical"),
  MD_MEMBER(CBaseWeaponParams, bwp_pgrAutoAimingAngle, mdByIndex(4)).Display("Autoaiming angle").Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrWeaponParams[] = {
  mdSmartPointerType(2, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdSmartPointerType(3, "Ptr<CResource>", "CResource"),
  mdPointerType(4, "CGraph*", "CGraph"),
  mdStruct<CBaseWeaponParams>("CBaseWeaponParams").Base("CEntityParams").Display("Weapon params")
    .Members(_admBaseWeaponParams),
  mdStruct<CBaseWeaponRenderingParams>("CBaseWeaponRenderingParams").Base("CEntityParams")
    .Display("Weapon rendering params"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Params/WeaponParams", _adrWeaponParams);
