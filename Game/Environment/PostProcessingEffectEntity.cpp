/*
 * Makes one live effect volume from the placed settings and owns it: a repeated setup deletes the
 * earlier volume first, then fills in and places the new one before activating it.
 */
#include "Game/Environment/PostProcessingEffectEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Types/DataType.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"

CPostProcessingEffectEntity::~CPostProcessingEffectEntity() { obDeleteObject(en_preEffect); }

void CPostProcessingEffectEntity::InitializeEffect(const CPostProcessingEffectProperties &epp,
                                                   const QuatVect &qvPlacement) {
  en_bInfiniteRange = epp.ep_bInfiniteRange;
  en_fFadeDistance = epp.ep_fFadeDistance;
  obDeleteObject(en_preEffect);
  en_preEffect = memNewTypedObject<CPostProcessingEffect>(mdTypeOf<CPostProcessingEffect>());
  CPostProcessingEffect &ppe = *en_preEffect;
  // With infinite range the volume keeps the box it was made with. Otherwise the box is centred: a
  // width of 10 spans -5 to 5.
  if (!en_bInfiniteRange) {
    const Vector3f vHalf(epp.ep_fSizeX * 0.5f, epp.ep_fSizeY * 0.5f, epp.ep_fSizeZ * 0.5f);
    ppe.re_boxInfluence = Box3f(-vHalf, vHalf);
  }
  ppe.ppe_pppp = epp.ep_pppp;
  ppe.re_fFadeDistance = en_fFadeDistance;
  ppe.re_pgaGenericAnimator = epp.ep_pgaGenericAnimator;
  ppe.SetAbsolutePlacement(qvPlacement);
  ppe.Activate();
}
