// The two legged kinds of levels: the plain character and the generic
// monster whose model and parameters come with its placed record.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// Takes the generic monster's model, parameters and stretch from its placed record and hands the
// rest of creation to the legged base. Model and parameters must be in place before the base
// OnCreate runs, and the stretch waits until after it because it goes to the renderable. A record
// with only embedded parameters gets a separate object duplicated from them.
CDataType *CLeggedCharacterEntity::mdGetDataType(void) const { return mdTypeOf<CLeggedCharacterEntity>(); }
CDataType *CGenericLeggedPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CGenericLeggedPuppetEntity>(); }

namespace {

// A new object with the embedded parameters' members, kept only when it is
// generic legged parameters.
Ptr<CPuppetParams> DuplicateObsoleteParams(CGenericLeggedPuppetParams &glpp) {
  // The flag is up only around the duplication and drops before either early return, so no exit
  // leaves it set.
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  *pulDuplicating = 1;
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), mdTypeOf<CGenericLeggedPuppetParams>(), &glpp);
  *pulDuplicating = 0;
  if (mp.mp_pvObject == nullptr) return Ptr<CPuppetParams>();
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CGenericLeggedPuppetParams>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return Ptr<CPuppetParams>();
  }
  return Ptr<CPuppetParams>(static_cast<CGenericLeggedPuppetParams *>(mp.mp_pvObject));
}

}  // namespace

void CGenericLeggedPuppetEntity::OnCreate(CEntityProperties *pep) {
  CGenericLeggedPuppetProperties *pglpp = dynamic_cast<CGenericLeggedPuppetProperties *>(pep);
  if (pglpp != nullptr) {
    en_pmcModel = pglpp->ep_pmcModel;
    // A parameter pointer in the record wins over the embedded block. The duplicate is stored back
    // in the record, so a later creation from it reuses that object.
    if (pglpp->ep_pppPuppetParams.Get() == nullptr) {
      pglpp->ep_pppPuppetParams = DuplicateObsoleteParams(pglpp->ep_glppPuppetParamsObsolete);
    }
    en_pppPuppetParams = pglpp->ep_pppPuppetParams;
    if (CPuppetParams *ppp = en_pppPuppetParams.Get()) {
      CPuppetBodyParams &pbp = ppp->pp_pbpBody;
      // A model given by name is resolved into the pointer once. Clearing the name keeps the next
      // puppet that shares these parameters from obtaining it again.
      if (!pbp.pbp_strModel.IsEmpty()) {
        pbp.pbp_pmcModel = resObtainModelConfiguration(pbp.pbp_strModel.ConstData(), 0);
        pbp.pbp_strModel = CString();
      }
    }
  }
  en_baAlignment = BA_NEUTRAL;
  CLeggedPuppetEntity::OnCreate(pep);
  if (pglpp != nullptr && en_pre != nullptr) en_pre->SetStretch(pglpp->ep_vStretch);
}

// The placed model doubles as the sound scheme; without one the base decides.
CModelConfiguration *CGenericLeggedPuppetEntity::GetSoundScheme(void) {
  if (CModelConfiguration *pmc = en_pmcModel.Get()) return pmc;
  return CLeggedPuppetEntity::GetSoundScheme();
}
