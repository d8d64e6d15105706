/*
 * Gives legged puppets their reflected type and empty default reactions to animation events, which
 * derived classes may override. One declaration block holds both the foot enum and the class, and
 * its entries use the enum's own constants as values.
 */
#include "Game/Puppet/LeggedPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CLeggedPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CLeggedPuppetEntity>(); }

void CLeggedPuppetEntity::ConvertToRagdoll(void) {}
void CLeggedPuppetEntity::Step(const IDENT &, StepFootType) {}

static constexpr SDeclEnumEntry _adeeStepFootType[] = {
  {SFT_IGNORE, "SFT_IGNORE", "Ignore"},
  {SFT_LEFT_FOOT, "SFT_LEFT_FOOT", "Left foot"},
  {SFT_RIGHT_FOOT, "SFT_RIGHT_FOOT", "Right foot"},
};
static constexpr SDeclRecord _adrLeggedPuppet[] = {
  mdEnum<StepFootType>("StepFootType", _adeeStepFootType),
  mdStruct<CLeggedPuppetEntity>("CLeggedPuppetEntity").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/LeggedPuppet", _adrLeggedPuppet);
