// The model renderable's own state: its instance, distances, boxes and the
// operations entities call.

#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderableEnvelopeProvider.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/BonePoses.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CModelRenderable::CModelRenderable() {
  // The renderable owns this instance from here until its destructor deletes it.
  mr_pmiModelInstance = mdlCreateModelInstance();
  as_ulFlags |= ASF_CAST_SHADOW;
  as_ulFlags &= ~(ULONG)ASF_IGNORE_DIST_LIGHTS;
}

CModelRenderable::~CModelRenderable() {
  // Each pointer is cleared right after its object is deleted, because RemoveModel at the end is
  // still handed this renderable and must not find a dead object through it.
  mdlDeleteModelInstance(mr_pmiModelInstance);
  mr_pmiModelInstance = nullptr;
  // Deleted through its data type, matching the typed new in GetEnvelopeProvider.
  memDeleteTypedObject(mr_pmrepEnvelopeProvider, mdTypeOf<CModelRenderableEnvelopeProvider>());
  mr_pmrepEnvelopeProvider = nullptr;
  mr_pprProbeLight = Handle<CProbeLightSource>();
  // Leaves its group without entering the world again.
  if (mr_pmgrGroup != nullptr) mr_pmgrGroup->RemoveModel(this, FALSE);
}

CDataType *CModelRenderable::mdGetDataType(void) const { return mdTypeOf<CModelRenderable>(); }

FLOAT CModelRenderable::GetMaxStretch(void) const {
  // Without an instance the answer is 1, which is neutral wherever distances are multiplied or
  // divided by it.
  return mr_pmiModelInstance != nullptr ? mr_pmiModelInstance->GetMaxStretch() : 1.0f;
}

FLOAT CModelRenderable::GetCullDistance(void) const {
  const CModelConfiguration *pmc = GetModelConfiguration();
  // This can be negative, meaning that no distance is set, so callers have to allow for it.
  if (pmc == nullptr) return mr_fMaxDistance;
  // The configuration's distance is in model units and grows with the stretch, while the
  // renderable's own is taken as it is and can only shorten the result. With 100 at stretch 2, an
  // own value of 150 gives 150, and 300 or a negative one gives 200.
  const FLOAT fDistance = pmc->mc_fMaxDistance * GetMaxStretch();
  if (mr_fMaxDistance >= 0.0f && mr_fMaxDistance < fDistance) return mr_fMaxDistance;
  return fDistance;
}

Box3f CModelRenderable::GetCullingBoxAbs(void) const {
  const Box3f box = GetCullingBox();
  // An empty box is returned untransformed, so that the caller can still recognise it with
  // IsEmpty.
  if (box.IsEmpty()) return box;
  return mthTransformBox(as_qvAbsPlacement.ToMatrix(), box);
}

Box3f CModelRenderable::GetBoundingBox(void) const {
  if (mr_pmiModelInstance == nullptr || mr_pmiModelInstance->GetConfiguration() == nullptr) {
    // A cube around the origin gives a renderable without a configuration some extent.
    const FLOAT f = MR_DEFAULT_BOX_HALF;
    return Box3f(-f, -f, -f, f, f, f);
  }
  return mr_pmiModelInstance->GetBoundingBox();
}

SModelRenderParams CModelRenderable::MakeRenderParams(const CObjRenCmd &orc) const {
  SModelRenderParams mrp;
  const FLOAT fLOD = orc.GetLODDistance();
  mrp.mrp_fLODDistance = fLOD * orc.GetLODBiasScale();
  mrp.mrp_fFadeDistance = fLOD * orc.GetLODSizeScale();
  mrp.mrp_fFadeFactor = mr_fFadeFactor;
  const FLOAT fStretch = GetMaxStretch();
  // A negative value, meaning unset, stays negative when divided by a positive stretch: -1 at
  // stretch 2 becomes -0.5 and still fails a test for 0 or more.
  mrp.mrp_fFadeLength = mr_fFadeLength / fStretch;
  mrp.mrp_fMaxDistance = mr_fMaxDistance / fStretch;
  return mrp;
}

Matrix34f CModelRenderable::GetShaderPlacement(const Matrix34f &mObject) const {
  Matrix34f m = mObject;
  if (mr_pmiModelInstance == nullptr) return m;
  const Vector3f &v = mr_pmiModelInstance->GetStretch();
  // Carries over only the sign of the stretch, not its size: (-2, 1, 1) negates the first column
  // and leaves its length alone. renStretchPlacement, by contrast, multiplies both into the
  // matrix.
  if (v.x < 0) m.m00 = -m.m00, m.m10 = -m.m10, m.m20 = -m.m20;
  if (v.y < 0) m.m01 = -m.m01, m.m11 = -m.m11, m.m21 = -m.m21;
  if (v.z < 0) m.m02 = -m.m02, m.m12 = -m.m12, m.m22 = -m.m22;
  return m;
}

void CModelRenderable::GetLightingBoxes(CObjRenCmd *porc, Box3f &boxA, Box3f &boxB, void *pvRenderParams) {
  // Both boxes are filled before anything can return, so the caller gets usable ones even without
  // an instance or bones.
  boxA = GetBoundingBox();
  boxB = boxA;
  if (mr_pmiModelInstance == nullptr) return;
  SModelRenderParams mrpBuilt;
  const SModelRenderParams *pmrp = static_cast<const SModelRenderParams *>(pvRenderParams);
  if (pmrp == nullptr) {
    // With neither parameters nor a command, the default parameters are used.
    if (porc != nullptr) mrpBuilt = MakeRenderParams(*porc);
    pmrp = &mrpBuilt;
  }
  // A model with fewer than two bones has no bone boxes: it keeps its
  // bounding box.
  Box3f boxBonesTop, boxBones;
  GetBonesBoundingBox(mr_pmiModelInstance, *pmrp, boxBonesTop, boxBones);
  if (!boxBones.IsEmpty()) {
    boxA = boxBonesTop;
    boxB = boxBones;
  }
  // Grows only while the model animates; SetStretch and
  // SetModelConfiguration start it afresh.
  if (!boxB.IsEmpty()) {
    // An empty box is kept out of the union. A cached x range of 0 to 2 joined with -1 to 1
    // becomes -1 to 2.
    Box3f &boxC = mr_boxRelCached;
    boxC = Box3f(std::min(boxC.x0, boxB.x0), std::min(boxC.y0, boxB.y0), std::min(boxC.z0, boxB.z0),
                 std::max(boxC.x1, boxB.x1), std::max(boxC.y1, boxB.y1), std::max(boxC.z1, boxB.z1));
  }
}

CString CModelRenderable::GetDescription(void) const {
  CModelConfiguration *pmc = GetModelConfiguration();
  const CString strFile = pmc != nullptr ? pmc->GetFileName() : CString("");
  // A configuration made in memory has no file to name.
  return strFile.IsEmpty() ? CString("None") : strFile;
}

// Returns 0 when the ray misses. Outside edit mode the configuration's box is tried first, so that
// mdlTestRay runs only for rays that can reach the model before the nearest hit so far; in edit
// mode it runs straight away.
FLOAT CModelRenderable::TestRay(void) {
  CModelConfiguration *pmc = GetModelConfiguration();
  if (pmc == nullptr) return 0.0f;
  const Matrix34f mPlacement = as_qvAbsPlacement.ToMatrix();
  const BOOL bEditMode = (as_ulFlags & ASF_IN_EDIT_MODE) != 0;
  if (!bEditMode) {
    // The ray in the configuration's own space, where its box lies.
    const Matrix34f mInverse = mthInvertAffineMatrix(mPlacement);
    // Not null here, since the configuration was found through this instance.
    const Vector3f &vStretch = mr_pmiModelInstance->GetStretch();
    const SEditorPickRay &epr = renEditorPickRay;
    const Vector3f vO = mInverse.TransformPoint(epr.epr_vOrigin);
    const Vector3f vD = mInverse.TransformDirection(epr.epr_vDirection);
    // Origin and direction are both divided by the stretch and the direction is not normalised
    // again, so distances along the ray keep their meaning and can be compared with epr_fNearest.
    // At stretch 2, an origin of 10 and a direction of -1 become 5 and -0.5; a box face at 1 is
    // met at 8, just as the stretched face at 2 is from 10.
    const Vector3f vOrigin(vO.x / vStretch.x, vO.y / vStretch.y, vO.z / vStretch.z);
    const Vector3f vDir(vD.x / vStretch.x, vD.y / vStretch.y, vD.z / vStretch.z);
    const Box3f box = pmc->GetBoundingBox();
    FLOAT fEnter = -3e38f, fExit = 3e38f;
    const FLOAT afO[3] = {vOrigin.x, vOrigin.y, vOrigin.z}, afD[3] = {vDir.x, vDir.y, vDir.z};
    const FLOAT afMin[3] = {box.x0, box.y0, box.z0}, afMax[3] = {box.x1, box.y1, box.z1};
    for (INDEX i = 0; i < 3; i++) {
      // A ray parallel to this pair of faces cannot be divided by its direction. It misses when it
      // starts outside them, and otherwise this axis sets no limit.
      if (afD[i] == 0.0f) {
        if (afO[i] < afMin[i] || afO[i] > afMax[i]) return 0.0f;
        continue;
      }
      FLOAT f0 = (afMin[i] - afO[i]) / afD[i], f1 = (afMax[i] - afO[i]) / afD[i];
      // A negative direction meets the upper face first, so the two are put in order.
      if (f0 > f1) std::swap(f0, f1);
      fEnter = std::max(fEnter, f0);
      fExit = std::min(fExit, f1);
    }
    // The ray is inside the box only where all three intervals overlap: 2 to 5 on one axis and 6
    // to 9 on another give an entry at 6 and an exit at 5, a miss. A box entered beyond the
    // nearest hit cannot improve on it.
    if (fEnter > fExit || fEnter > epr.epr_fNearest) return 0.0f;
  }
  return mdlTestRay(mr_pmiModelInstance, mPlacement, bEditMode);
}

void CModelRenderable::UpdatePlacementModifiers(void) {
  CModelInstance *pmi = mr_pmiModelInstance;
  if (pmi == nullptr || pmi->mi_psmlModifiers == nullptr) return;
  // Takes the placement as it stands now, so as_qvAbsPlacement must be up to date before this is
  // called.
  const Matrix34f mPlacement = as_qvAbsPlacement.ToMatrix();
  CShaderModifierList &sml = *pmi->mi_psmlModifiers;
  for (INDEX i = 0; i < sml.Count(); i++) {
    if (CShaderModifier *psm = sml[i]) psm->UpdateForInstance(pmi, mPlacement);
  }
}

// ---- what entities use

void CModelRenderable::AddAnimation(const IDENT &idAnimation, ULONG ulFlags, FLOAT fStrength, FLOAT fSpeed,
                                    INDEX iChannel) {
  // CODEGUARD_CHECK yields the tested condition, so a missing instance ends the call here instead
  // of being used.
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  mr_pmiModelInstance->AddAnim(idAnimation, ulFlags, fStrength, fSpeed, iChannel);
}

void CModelRenderable::RemoveAnimation(const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  // Works on the animation queue directly, while RemoveAnim below goes through the instance. The
  // names are close but the two take different paths.
  CModelAnimQueue::RemovePlayingAnim(mr_pmiModelInstance->GetAnimQueue(), idAnimation);
}

void CModelRenderable::RemoveAnim(const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  mr_pmiModelInstance->RemoveAnimation(idAnimation);
}

void CModelRenderable::NewClonedAnimState(FLOAT fFadeTime) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  mr_pmiModelInstance->NewClonedState(fFadeTime);
}

void CModelRenderable::NewClearState(FLOAT fFadeTime) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  mr_pmiModelInstance->NewClearState(fFadeTime);
}

BOOL CModelRenderable::SetAnimSpeedKeepPhase(const IDENT &idAnimation, FLOAT fSpeed) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return FALSE;
  return CAnimQueue::SetAnimSpeedKeepPhase(mr_pmiModelInstance->GetAnimQueue(), idAnimation, fSpeed);
}

FLOAT CModelRenderable::GetAnimLength(const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return 0.0f;
  return mr_pmiModelInstance->GetAnimLength(idAnimation);
}

void CModelRenderable::SetStretch(const Vector3f &vStretch) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  mr_pmiModelInstance->SetStretch(vStretch);
  // Taken after the new stretch is in place. GetLightingBoxes only enlarges this box, so without a
  // new start it would never shrink with the model.
  mr_boxRelCached = mr_pmiModelInstance->GetBoundingBox();
  // Called once the instance holds the new value, so that a batch built again does not pick up the
  // old one.
  InvalidateGroupBatch();
}

Vector3f CModelRenderable::GetStretch(void) const {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return Vector3f(1, 1, 1);
  return mr_pmiModelInstance->GetStretch();
}

void CModelRenderable::SetModelConfiguration(CModelConfiguration *pmc) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  mr_pmiModelInstance->SetConfiguration(pmc);
  // A null configuration is allowed: GetBoundingBox then supplies the default cube.
  mr_boxRelCached = pmc != nullptr ? mr_pmiModelInstance->GetBoundingBox() : GetBoundingBox();
  InvalidateGroupBatch();
}

CModelConfiguration *CModelRenderable::GetModelConfiguration(void) const {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return nullptr;
  return mr_pmiModelInstance->GetConfiguration();
}

Matrix34f CModelRenderable::GetBoneModelMatrix(const IDENT &idBone) const {
  Matrix34f mBone = Matrix34f::Identity();
  if (mr_pmiModelInstance == nullptr || !mr_pmiModelInstance->GetBonePlacement(idBone, mBone)) {
    // Set again because the failed lookup had the matrix by reference and could have changed it.
    // The caller is not told about an unknown bone and simply gets the model's own origin.
    mBone = Matrix34f::Identity();
  }
  return mBone;
}

Matrix34f CModelRenderable::GetBoneAbsoluteMatrix(const IDENT &idBone) const {
  // The bone's matrix stands on the right: a point goes from bone space to model space first, and
  // then to its absolute place.
  return as_qvAbsPlacement.ToMatrix() * GetBoneModelMatrix(idBone);
}

void CModelRenderable::GetBonesRelAndLen(CStaticStackArray<Matrix34f> &amBones, CStaticStackArray<FLOAT> &afLengths) {
  if (mr_pmiModelInstance == nullptr) {
    // Both are emptied, so the caller does not go on with the bones of an earlier call.
    amBones.Clear();
    afLengths.Clear();
    return;
  }
  ::GetBonesRelAndLen(mr_pmiModelInstance, SModelRenderParams(), amBones, afLengths);
}

void CModelRenderable::AddMotionHandler(CMotionHandler *pmh) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  mr_pmiModelInstance->AddMotionHandler(pmh);
}

void CModelRenderable::RemoveMotionHandler(CMotionHandler *pmh) {
  // No guard here: without an instance there is no handler to remove, so the call quietly does
  // nothing.
  if (mr_pmiModelInstance != nullptr) mr_pmiModelInstance->RemoveMotionHandler(pmh);
}

CModelRenderableEnvelopeProvider *CModelRenderable::GetEnvelopeProvider(void) {
  if (mr_pmrepEnvelopeProvider == nullptr) {
    // Made at the first request and kept, so later calls return the same object. It points back to
    // this renderable, which deletes it in its destructor; callers must not delete it.
    mr_pmrepEnvelopeProvider = new (mdTypeOf<CModelRenderableEnvelopeProvider>()) CModelRenderableEnvelopeProvider;
    mr_pmrepEnvelopeProvider->mrep_pmrOwner = this;
  }
  return mr_pmrepEnvelopeProvider;
}

void CModelRenderable::AddDynamicChild(const IDENT &idChild) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  CModelConfiguration *pmc = mr_pmiModelInstance->GetConfiguration();
  if (CODEGUARD_CHECK(pmc == nullptr)) return;
  // Adding a child that is already attached does nothing, so repeated calls do not stack up
  // copies.
  if (mr_pmiModelInstance->FindAttachedChild(idChild) != nullptr) return;
  CModelConfigChild *pmccFound = CModelConfiguration::FindAttachment(pmc, idChild);
  if (pmccFound == nullptr) {
    conError("Error adding dynamic child '%1' to model renderable! Child not found.\n", idChild);
    return;
  }
  // Only a child that the configuration hides can be added; the others are refused with an error.
  if (!CModelConfigChild::IsHidden(pmccFound)) {
    conError("Error adding dynamic child '%1' to model renderable! Child not hidden in model configuration.\n",
             idChild);
    return;
  }
  // The instance gets a copy of its own, so the configuration's child stays untouched and
  // RemoveDynamicChild can delete the copy later.
  mr_pmiModelInstance->AddChild(CModelConfigChild::CreateAttachedCopy(pmccFound));
}

void CModelRenderable::RemoveDynamicChild(const IDENT &idChild) {
  if (CODEGUARD_CHECK(mr_pmiModelInstance == nullptr)) return;
  CModelConfigChild *pmcc = mr_pmiModelInstance->FindAttachedChild(idChild);
  if (pmcc == nullptr) return;
  // Detached before it is deleted, or the instance would keep a pointer to a dead object.
  mr_pmiModelInstance->RemoveChild(pmcc);
  CModelConfigChild::DeleteObject(pmcc);
}

BOOL CModelRenderable::GetAttachmentPlacement(const IDENT &idAttachment, Matrix34f &mPlacement, BOOL bAbsolute) const {
  QuatVect qvRelative;
  if (mr_pmiModelInstance == nullptr || !mr_pmiModelInstance->GetAttachmentPlacement(idAttachment, qvRelative)) {
    // On FALSE the caller's mPlacement is left as it was.
    return FALSE;
  }
  // The model's placement stands on the left, so the attachment's relative one is applied first.
  mPlacement = (bAbsolute ? as_qvAbsPlacement * qvRelative : qvRelative).ToMatrix();
  return TRUE;
}

// The types are given as text, so a field whose type changes needs its string changed here as
// well. The instance, the envelope provider, the group and the probe light are not listed.
static constexpr SDeclMember _admModelRenderable[] = {
  MD_MEMBER(CModelRenderable, mr_fMinDistance, "FLOAT"),
  MD_MEMBER(CModelRenderable, mr_fMaxDistance, "FLOAT"),
  MD_MEMBER(CModelRenderable, mr_fFadeLength, "FLOAT"),
  MD_MEMBER(CModelRenderable, mr_bBoxDistance, "BOOL"),
  MD_MEMBER(CModelRenderable, mr_vAmbientBias, "Vector3f"),
  MD_MEMBER(CModelRenderable, mr_fFadeFactor, "FLOAT"),
  MD_MEMBER(CModelRenderable, mr_boxRelCached, "Box3f"),
};
static constexpr SDeclRecord _adrModelRenderable[] = {
  mdStruct<CModelRenderable>("CModelRenderable").Base("CRenderable").Members(_admModelRenderable),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelRenderable", _adrModelRenderable);
