/*
 * Puts a model instance to work: bounds under its stretch, animation calls passed on to the
 * embedded queue, children attached at run time, and the teardown of what it owns. Optional parts
 * start as null pointers and are made by their getter; the methods that only read children test
 * the mutator instead, so asking never creates one. AddChild goes through GetMutator and so makes
 * it when needed. The configuration supplies the box, the animation names and the fixed
 * attachments, and is the last thing the destructor lets go.
 */
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Instances/ModelEnvelopeProvider.h"
#include <algorithm>
#include <cmath>

Box3f CModelInstance::GetBoundingBox(void) const {
  if (CODEGUARD_CHECK(mi_pmcConfiguration == nullptr)) return Box3f::Empty();
  const Box3f box = mi_pmcConfiguration->GetBoundingBox();
  // An empty box leaves before the sorting below, which would turn inverted bounds into a box that
  // looks real.
  if (box.IsEmpty()) return box;
  const Vector3f &v = mi_vStretch;
  // With x from -1 to 2 and a stretch of -2 the products are 2 and -4; the min and max below put
  // them back in order as -4 to 2.
  const Vector3f v0(box.x0 * v.x, box.y0 * v.y, box.z0 * v.z);
  const Vector3f v1(box.x1 * v.x, box.y1 * v.y, box.z1 * v.z);
  // A negative stretch mirrors the box.
  return Box3f(std::min(v0.x, v1.x), std::min(v0.y, v1.y), std::min(v0.z, v1.z), std::max(v0.x, v1.x),
               std::max(v0.y, v1.y), std::max(v0.z, v1.z));
}

void CModelInstance::SetStretch(const Vector3f &vStretch) {
  auto Limited = [](FLOAT f) {
    // A NaN fails this comparison as well, so it comes out as plus or minus the minimum instead of
    // reaching the stretch.
    if (std::fabs(f) >= MDL_MIN_STRETCH) return f;
    return std::signbit(f) ? -MDL_MIN_STRETCH : MDL_MIN_STRETCH;
  };
  mi_vStretch = Vector3f(Limited(vStretch.x), Limited(vStretch.y), Limited(vStretch.z));
}

FLOAT CModelInstance::GetMaxStretch(void) const {
  return std::max(std::fabs(mi_vStretch.x), std::max(std::fabs(mi_vStretch.y), std::fabs(mi_vStretch.z)));
}

BOOL CModelInstance::IsMirrored(void) const {
  // Two negative axes amount to a half turn and keep the handedness: (-1, -1, 1) counts 2 and is
  // not mirrored, while (-1, 1, 1) counts 1 and is.
  const INDEX ctNegative = (mi_vStretch.x < 0) + (mi_vStretch.y < 0) + (mi_vStretch.z < 0);
  return (ctNegative & 1) != 0;
}

CString CModelInstance::GetConfigurationName(void) const {
  if (mi_pmcConfiguration == nullptr) return CString("Unknown");
  return mi_pmcConfiguration->GetFileName();
}

void CModelInstance::AddAnim(const IDENT &idAnimation, ULONG ulFlags, FLOAT fStrength, FLOAT fSpeed, INDEX iChannel) {
  // The queue takes speed before strength, the reverse of this method's parameters. Both are
  // FLOAT, so a swap would compile unnoticed.
  CAnimQueue::AddAnim(&mi_aqAnimQueue, idAnimation, ulFlags, fSpeed, fStrength, iChannel);
}

void CModelInstance::RemoveAnimation(const IDENT &idAnimation) { CAnimQueue::RemoveAnim(&mi_aqAnimQueue, idAnimation); }
void CModelInstance::NewClonedState(FLOAT fFadeTime) { CAnimQueue::NewClonedState(&mi_aqAnimQueue, fFadeTime); }
void CModelInstance::NewClearState(FLOAT fFadeTime) { CAnimQueue::NewClearState(&mi_aqAnimQueue, fFadeTime); }

FLOAT CModelInstance::GetAnimLength(const IDENT &idAnimation) {
  // The name goes through the configuration first; an empty result skips the search and ends in
  // the same log line and 0 as an animation that is not found.
  const IDENT idResolved = mdlResolveAnimName(mi_pmcConfiguration.Get(), idAnimation);
  const CAnimation *pan =
    idResolved.IsEmpty() ? nullptr : CAnimHost::FindAnimation(mi_aqAnimQueue.GetAnimHost(), idResolved);
  if (pan == nullptr) {
    conLog("GetAnimLength() called for invalid animation on model: %1\n", GetConfigurationName());
    return 0.0f;
  }
  return pan->GetLength(FALSE);
}

BOOL CModelInstance::IsAnimQueueIdle(void) const {
  const CAnimQueueImp *paqi = mi_aqAnimQueue.aq_paqi;
  return paqi == nullptr || paqi->aq_aplLists.Count() == 0;
}

CModelConfiguration *CModelInstance::GetConfiguration(void) const {
  return mi_pmcConfiguration.Get();
}

CModelMutator *CModelInstance::GetMutator(void) {
  if (mi_pmmMutator == nullptr) mi_pmmMutator = new (mdTypeOf<CModelMutator>()) CModelMutator;
  return mi_pmmMutator;
}

void CModelInstance::AddChild(CModelConfigChild *pmcc) {
  if (CODEGUARD_CHECK(pmcc == nullptr)) return;
  GetMutator()->mm_cmiChildren.Add(pmcc);
}

CModelConfigChild *CModelInstance::FindAttachedChild(const IDENT &idName) const {
  if (mi_pmmMutator == nullptr) return nullptr;
  const CDynamicContainer<CModelConfigChild> &cmi = mi_pmmMutator->mm_cmiChildren;
  for (INDEX i = 0; i < cmi.Count(); i++) {
    // Null entries are passed over, so a slot in the container need not hold a child.
    if (cmi[i] != nullptr && cmi[i]->mcc_idName == idName) return cmi[i];
  }
  return nullptr;
}

void CModelInstance::RemoveChild(CModelConfigChild *pmcc) {
  if (mi_pmmMutator == nullptr || pmcc == nullptr) return;
  mi_pmmMutator->mm_cmiChildren.RemoveKeepOrder(pmcc);
}

INDEX CModelInstance::GetAttachedChildCount(void) const {
  return mi_pmmMutator != nullptr ? mi_pmmMutator->mm_cmiChildren.Count() : 0;
}

CModelConfigChild *CModelInstance::GetAttachedChild(INDEX i) const {
  // Without a mutator the count is 0, so every index fails here and the null pointer below is
  // never followed.
  if (CODEGUARD_CHECK(i < 0 || i >= GetAttachedChildCount())) return nullptr;
  return mi_pmmMutator->mm_cmiChildren[i];
}

CModelInstance *mdlCreateModelInstance(void) { return new (mdTypeOf<CModelInstance>()) CModelInstance; }

void mdlDeleteModelInstance(CModelInstance *pmi) {
  if (pmi != nullptr) memDeleteTypedObject(pmi, mdTypeOf<CModelInstance>());
}

BOOL CModelInstance::GetAttachmentPlacement(const IDENT &idName, QuatVect &qvRelative) const {
  // Searches the configuration's own children, not those added by AddChild. On failure qvRelative
  // keeps the caller's value.
  const CModelConfigChild *pmcc = CModelConfiguration::FindAttachment(mi_pmcConfiguration.Get(), idName);
  if (pmcc == nullptr) return FALSE;
  qvRelative = pmcc->mcc_qvTargetOffset;
  return TRUE;
}

void (*mdl_pfReleaseInstanceCache)(CModelInstance *pmi) = nullptr;

CModelEnvelopeProvider *CModelInstance::GetEnvelopeProvider(void) {
  if (mi_pmepEnvProvider == nullptr) {
    mi_pmepEnvProvider = new (mdTypeOf<CModelEnvelopeProvider>()) CModelEnvelopeProvider;
  }
  // A provider read with the instance does not know it yet.
  mi_pmepEnvProvider->maq_pmiModel = this;
  return mi_pmepEnvProvider;
}

CModelInstance::~CModelInstance() {
  // A plain delete, matching the plain new in ObtainModifierList; the provider, mutator and decals
  // go through obDeleteObject instead.
  delete mi_psmlModifiers;
  mi_psmlModifiers = nullptr;
  // The provider's own destructor runs through its virtual one.
  if (mi_pmepEnvProvider != nullptr) obDeleteObject(mi_pmepEnvProvider);
  mi_pmepEnvProvider = nullptr;
  if (mi_pmmMutator != nullptr) obDeleteObject(mi_pmmMutator);
  mi_pmmMutator = nullptr;
  // The hook receives the instance with mi_pmicCache still set, so the pointer may be cleared only
  // after the call.
  if (mi_pmicCache != nullptr && mdl_pfReleaseInstanceCache != nullptr) mdl_pfReleaseInstanceCache(this);
  mi_pmicCache = nullptr;
  if (mi_pmdhDecals != nullptr) obDeleteObject(mi_pmdhDecals);
  mi_pmdhDecals = nullptr;
  // Released last, so the reference is still held while the parts above are torn down.
  mi_pmcConfiguration = nullptr;
}

CShaderModifierList *CModelInstance::ObtainModifierList(void) {
  if (mi_psmlModifiers == nullptr) mi_psmlModifiers = new CShaderModifierList;
  return mi_psmlModifiers;
}
