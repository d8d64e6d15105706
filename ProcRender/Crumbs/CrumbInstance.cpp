/*
 * Settles ownership for crumb instances and their tiles. A tile owns its batched model and an
 * instance owns its cache, so deleting an instance deletes the cache, whose tiles each run Empty
 * as they are destroyed.
 */
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"

CCrumbsTileCache::CCrumbsTileCache(CCrumbsTileCache &&other) noexcept
    : ctc_box(other.ctc_box), ctc_ctCrumbs(other.ctc_ctCrumbs), ctc_iFrameNumber(other.ctc_iFrameNumber),
      ctc_pmiModel(other.ctc_pmiModel), ctc_ccmCachingMethod(other.ctc_ccmCachingMethod),
      ctc_accCrumbs(other.ctc_accCrumbs) {
  // Both tiles hold the same model pointer at this point. The source has to let go of it, or its
  // destructor would delete the model the new tile now owns.
  other.ctc_pmiModel = nullptr;
  other.ctc_accCrumbs.Clear();
}

// Box and frame number stay, so crmCacheTiles can refill the same tile in place.
void CCrumbsTileCache::Empty(void) {
  if (ctc_pmiModel != nullptr) mdlDeleteModelInstance(ctc_pmiModel);
  ctc_pmiModel = nullptr;
  ctc_accCrumbs.Clear();
  ctc_ctCrumbs = 0;
  ctc_ccmCachingMethod = CC_NO_CACHE;
}

CDataType *CCrumbsCache::mdGetDataType(void) const { return mdTypeOf<CCrumbsCache>(); }
CDataType *CCrumbInstance::mdGetDataType(void) const { return mdTypeOf<CCrumbInstance>(); }

CCrumbInstance::~CCrumbInstance() {
  DeleteCache();
}

void CCrumbInstance::DeleteCache(void) {
  if (ci_pccCache == nullptr) return;
  CCrumbsCache *pcc = ci_pccCache;
  ci_pccCache = nullptr;
  obDeleteObject(pcc);
}

CCrumbsLayout *CCrumbInstance::GetMapLayout(void) const {
  // The provider is followed one step only: a provider of its own is not consulted.
  if (CCrumbInstance *pciProvider = ci_hciCrumbMapDataProvider.Get()) return pciProvider->ci_pcpLayout.Get();
  return ci_pcpLayout.Get();
}

CCrumbInstance *crmNewInstance(void) { return memNewTypedObject<CCrumbInstance>(mdTypeOf<CCrumbInstance>()); }

void crmDeleteInstance(CCrumbInstance *pci) {
  obDeleteObject(pci);
}
