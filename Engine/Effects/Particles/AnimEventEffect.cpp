/*
 * Spawns an effect renderable for an animation event and keeps a list of those spawned, each with
 * the model renderable it came from. A spawn first checks its inputs, then sweeps finished entries
 * from the list, builds and places the new effect and records it. Sweeping happens on a spawn or a
 * direct call, so a finished effect can linger until then.
 */
#include "Engine/Effects/Particles/AnimEventEffect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

// A spawned effect and the model renderable it came from.
struct SSpawnedAnimEventEffect {
  Handle<CEffectRenderable> sae_her;
  Handle<CModelRenderable> sae_hmr;
};

static CStaticStackArray<SSpawnedAnimEventEffect> &SpawnedAnimEventEffects(void) {
  static CStaticStackArray<SSpawnedAnimEventEffect> s_asae;
  return s_asae;
}

INDEX pfxRemoveFinishedAnimEventEffects(void) {
  CStaticStackArray<SSpawnedAnimEventEffect> &asae = SpawnedAnimEventEffects();
  // Runs backwards because a removal shifts the later entries down, and those have already been
  // looked at.
  for (INDEX i = asae.Count() - 1; i >= 0; i--) {
    CEffectRenderable *per = asae[i].sae_her.Get();
    // An effect left where it was spawned goes with its model too.
    if (per != nullptr && per->er_ei.GetDyingTime() > 0.0f && asae[i].sae_hmr.Get() != nullptr) continue;
    // When the renderable is already gone, only its list entry is left to drop.
    if (per != nullptr) per->DeleteSubtree();
    asae.RemoveAtKeepOrder(i);
  }
  return asae.Count();
}

// The attachment's model-space frame made orthonormal (the identity without
// such an attachment).
static QuatVect AttachmentPlacement(CModelRenderable &mr, const IDENT &idAttachment) {
  Matrix34f m;
  if (idAttachment.IsEmpty() || !mr.GetAttachmentPlacement(idAttachment, m, FALSE)) return QuatVect::Identity();
  auto Normalised = [](const Vector3f &v) {
    const FLOAT fLen = Length(v);
    // The cap keeps the factor finite for a zero or tiny length; a zero vector stays zero instead
    // of turning into NaN.
    return v * (fLen > 0.0f ? std::min(1.0f / fLen, 3e38f) : 3e38f);
  };
  const Matrix33f mRotation = m.Rotation();
  // X keeps its direction, Z is made square to X and the old Y, and Y is rebuilt from those two,
  // which takes out scale and shear before the quaternion is made.
  const Vector3f vX = Normalised(mRotation.Column(0));
  const Vector3f vZ = Normalised(Cross(vX, mRotation.Column(1)));
  const Vector3f vY = Normalised(Cross(vZ, vX));
  return QuatVect(mthMatrixToQuaternion(Matrix33f::FromColumns(vX, vY, vZ)), m.Translation());
}

Handle<CEffectRenderable> pfxSpawnAnimEventEffect(CModelInstance *pmi, CJorrEffectAnimEvent *pjeae,
                                                  const Handle<CModelRenderable> &hOwner) {
  if (pmi == nullptr || pjeae == nullptr) return Handle<CEffectRenderable>();
  CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmi->GetConfiguration(), pjeae->seae_idEffect);
  CEffect *pef = pwpfxis != nullptr ? pwpfxis->wpfxis_pefEffect.Get() : nullptr;
  CModelRenderable *pmr = hOwner.Get();
  if (pef == nullptr || pmr == nullptr) return Handle<CEffectRenderable>();
  pfxRemoveFinishedAnimEventEffects();

  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->as_penOwner = pmr->GetOwner();
  if (pmr->as_ulFlags & ASF_OWNERLESS) per->as_ulFlags |= ASF_OWNERLESS;
  per->SetParent(pmr);
  if (pjeae->seae_bAttachedToParent) {
    per->er_idAttachment = pjeae->seae_idLocationAttachment;
    per->SetRelativePlacement(QuatVect::Identity());
  } else {
    // The placement is in the model's space, so it is set while the model is still the parent.
    per->SetRelativePlacement(AttachmentPlacement(*pmr, pjeae->seae_idLocationAttachment));
    // Where the attachment was when the event fired, whatever the model does
    // afterwards.
    per->SetParent(nullptr);
  }
  per->SetParticleEffect(pef, 1.0f, 1.0f);
  per->StartEffect(FALSE);
  if (pmr->IsInitialized()) per->Activate();
  SSpawnedAnimEventEffect &sae = SpawnedAnimEventEffects().Push();
  sae.sae_her = Handle<CEffectRenderable>(per);
  sae.sae_hmr = hOwner;
  return sae.sae_her;
}
