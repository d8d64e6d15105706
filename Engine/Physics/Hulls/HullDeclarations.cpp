/*
 * Describes the hull flag sets, the collision category and CHull to the reflection system as
 * constant tables. The member tables feed the records in _adrHulls, and the block at the end
 * declares those records together.
 */
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclEnumEntry _adeeHullCombinationFlags[] = {
  {HCF_IGNORE, "HCF_IGNORE", nullptr},
  {HCF_NOTIFY, "HCF_NOTIFY", nullptr},
  {HCF_PASS, "HCF_PASS", nullptr},
  {HCF_SINGLESIDED, "HCF_SINGLESIDED", nullptr},
  {HCF_REGISTERED, "HCF_REGISTERED", nullptr},
};
// ASF_SUPPORT_MASK has no entry of its own: it is the union of the five support bits, 0x10000 to
// 0x100000, which gives 0x1F0000.
static constexpr SDeclEnumEntry _adeeHullAspectFlags[] = {
  {ASF_SUPPORT_X0Z0, "ASF_SUPPORT_X0Z0", nullptr},
  {ASF_SUPPORT_X0Z1, "ASF_SUPPORT_X0Z1", nullptr},
  {ASF_SUPPORT_X1Z0, "ASF_SUPPORT_X1Z0", nullptr},
  {ASF_SUPPORT_X1Z1, "ASF_SUPPORT_X1Z1", nullptr},
  {ASF_SUPPORT_CENTER, "ASF_SUPPORT_CENTER", nullptr},
  {ASF_WASTESTED, "ASF_WASTESTED", nullptr},
  {ASF_EXTENSIVE_TUNNELING_CHECK, "ASF_EXTENSIVE_TUNNELING_CHECK", nullptr},
};
// Only the identifier is declared; CHull::mdPostRead calls Resolve to find the index again after a
// read.
static constexpr SDeclMember _admCollisionCategory[] = {
  MD_MEMBER(CCollisionCategory, ca_idCategory, "IDENT"),
};
// The mdByIndex numbers refer to the pointer records of _adrHulls: 0 is CBody*, 1 is CMechanism*.
// Renumbering one there needs the same change here.
static constexpr SDeclMember _admHull[] = {
  MD_MEMBER(CHull, hu_pboBody, mdByIndex(0)),
  MD_MEMBER(CHull, hu_caCategory, "CCollisionCategory"),
  MD_MEMBER(CHull, hu_ix0, "INDEX"),
  MD_MEMBER(CHull, hu_ix1, "INDEX"),
  MD_MEMBER(CHull, hu_iy0, "INDEX"),
  MD_MEMBER(CHull, hu_iy1, "INDEX"),
  MD_MEMBER(CHull, hu_iSubLevel, "INDEX"),
  MD_MEMBER(CHull, hu_iInDomain, "INDEX"),
  MD_MEMBER(CHull, hu_pmchMechanism, mdByIndex(1)),
  MD_MEMBER(CHull, hu_iPartIndex, "INDEX"),
};
static constexpr SDeclRecord _adrHulls[] = {
  mdPointerType(0, "CBody*", "CBody"),
  mdPointerType(1, "CMechanism*", "CMechanism"),
  mdFlagSet<HullCombinationFlags>("HullCombinationFlags", _adeeHullCombinationFlags),
  mdFlagSet<HullAspectFlags>("HullAspectFlags", _adeeHullAspectFlags),
  mdStruct<CCollisionCategory>("CCollisionCategory").Members(_admCollisionCategory),
  mdStruct<CHull>("CHull").Base("CAspect").Members(_admHull),
};
MD_DECLARE_BLOCK("Engine", "Physics/Hulls", _adrHulls);
