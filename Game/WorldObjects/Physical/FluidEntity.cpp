/*
 * Answers queries about a fluid volume from its material and its fluid hull, resolving both on
 * every call, so a change of either shows at once. A fluid lacking one still answers, with zero
 * density or empty hull lists. The closing block declares the class to reflection, with the
 * material as its one member.
 */
#include "Game/WorldObjects/Physical/FluidEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CFluidEntity::mdGetDataType(void) const { return mdTypeOf<CFluidEntity>(); }

FLOAT CFluidEntity::GetContentDensity(void) const {
  const CMaterialAttributes *pma = en_pmaMaterial.Get();
  return pma != nullptr ? pma->ma_fBuoyancyDensity : 0.0f;
}

namespace {
// The getters return references, so the empty answer needs an object that outlives the call; one
// static instance serves every fluid.
const CFluidSubmersion &NoSubmersion(void) {
  static const CFluidSubmersion fsNone;
  return fsNone;
}
}  // namespace

const CStaticStackArray<SPartlySubmergedHull> &CFluidEntity::GetPartlySubmergedHulls(void) const {
  const CFluidHull *phu = en_hhuFluid.Get();
  return (phu != nullptr ? phu->hu_fsSubmersion : NoSubmersion()).GetPartlySubmerged();
}

const CStaticStackArray<SSubmergedHull> &CFluidEntity::GetSubmergedHulls(void) const {
  const CFluidHull *phu = en_hhuFluid.Get();
  return (phu != nullptr ? phu->hu_fsSubmersion : NoSubmersion()).GetSubmerged();
}

namespace {
constexpr SDeclMember _admFluidEntity[] = {
  MD_MEMBER(CFluidEntity, en_pmaMaterial, mdByIndex(0)).Display("Material"),
};
constexpr SDeclRecord _adrFluidEntity[] = {
  mdSmartPointerType(0, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdStruct<CFluidEntity>("CFluidEntity").Base("SBaseEntity").Members(_admFluidEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/FluidEntity", _adrFluidEntity);
