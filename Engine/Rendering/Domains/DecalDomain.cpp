/*
 * Applies the group limits to the world's decal lists on each step, has unsound lists emptied
 * after a read, and declares the holder and the identifier counter to reflection.
 */
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Graphics/Shader/Decals/DecalExpiry.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CDecalDomain::mdGetDataType(void) const { return mdTypeOf<CDecalDomain>(); }

void CDecalDomain::mdPostRead(void) { renEmptyUnsoundDecalLists(*this); }

void CDecalDomain::Step(void) {
  CStaticStackArray<CDynamicDecalList> &addl = dd_ddhDecalHolder.ddh_addlLists;
  for (INDEX i = 0; i < addl.Count(); i++) renRemoveExpiredDecals(addl[i]);
}

// The identifier counter keeps its value, so new decals do not reuse the numbers of geometry still
// on the models.
void CDecalDomain::Clear(void) { dd_ddhDecalHolder.ddh_addlLists.Clear(); }

// Index 0 refers to the method record numbered 0 in the table below; the two must change together.
static constexpr SDeclTypeLink _adtlDecalDomainMethods[] = {mdByIndex(0)};
static constexpr SDeclMember _admDecalDomain[] = {
  MD_MEMBER(CDecalDomain, dd_ddhDecalHolder, "CDynamicDecalHolder"),
  MD_MEMBER(CDecalDomain, dd_iDecalID, "INDEX"),
};
static constexpr SDeclRecord _adrDecalDomain[] = {
  MD_METHOD(0, CDecalDomain, mdPostRead, "void"),
  mdStruct<CDecalDomain>("CDecalDomain").Base("CObject").Members(_admDecalDomain).Methods(_adtlDecalDomainMethods),
};
MD_DECLARE_BLOCK("Engine", "Rendering/DecalDomain", _adrDecalDomain);
