// Instanced drawing of model renderables: the instancing key that tells
// which model commands can be drawn together, and the colour and depth
// drawing of a group of them by its first member.
#include "Engine/Rendering/Renderables/ModelInstancing.h"
#include "Engine/Rendering/Renderables/CombinedSurfaceStreams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Meshes/MeshStreams.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/Render/SurfaceRenderingInternal.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

// ---- placements

FLOAT renGetPlacementStretch(const Matrix34f &m) {
  // Each rotation column of an unstretched placement has length 1, so the length of a column is
  // the stretch along that axis. Stretches of 2, -3 and 1 give 3: lengths drop the sign, so
  // mirroring has to be asked for separately. A placement whose columns are all zero gives 0, so
  // check the result before dividing by it.
  FLOAT fMax = 0.0f;
  for (INDEX iColumn = 0; iColumn < 3; iColumn++) {
    fMax = std::max(fMax, Length(m.Rotation().Column(iColumn)));
  }
  return fMax;
}

// The triple product of the columns is the determinant of the rotation part, negative for an odd
// number of negative stretches. Stretches (-1, 1, 1) give -1 and count as mirrored; (-1, -1, 1)
// give 1, which is only a half turn.
BOOL renIsPlacementMirrored(const Matrix34f &m) {
  const Matrix33f r = m.Rotation();
  return Dot(Cross(r.Column(0), r.Column(1)), r.Column(2)) < 0.0f;
}

Matrix34f renStretchPlacement(const Matrix34f &m, const Vector3f &vStretch) {
  Matrix34f mOut = m;
  const FLOAT afStretch[3] = {vStretch.x, vStretch.y, vStretch.z};
  // Treats the matrix as rows of four floats lying one after another from m00. The inner loop
  // stops at column 2, so elements 3, 7 and 11 keep their values and the model is stretched about
  // its own origin without being moved.
  FLOAT *pf = &mOut.m00;
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    for (INDEX iColumn = 0; iColumn < 3; iColumn++) pf[iRow * 4 + iColumn] *= afStretch[iColumn];
  }
  return mOut;
}

namespace {

// Flips face culling for a mirrored group while it draws.
class CMirrorScope {
public:
  // GFX_FLIP toggles the current setting, so the destructor restores it by flipping once more.
  // ms_bFlipped records whether the first flip took place, which keeps the pair balanced for
  // groups that are not mirrored.
  explicit CMirrorScope(BOOL bMirrored) : ms_bFlipped(bMirrored && gfx_pGfxDevice != nullptr) {
    if (ms_bFlipped) gfx_pGfxDevice->SetFrontFace(GFX_FLIP);
  }
  ~CMirrorScope() {
    if (ms_bFlipped && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetFrontFace(GFX_FLIP);
  }
  // A copy would flip once more in its own destructor and leave the culling reversed for later
  // draws.
  CMirrorScope(const CMirrorScope &) = delete;
  CMirrorScope &operator=(const CMirrorScope &) = delete;

private:
  BOOL ms_bFlipped;
};

// The four modifier lists of one copy's surface, in force while it lives.
class CSurfaceModifiersScope {
public:
  CSurfaceModifiersScope(const CModelInstance *pmi, const CRenderMesh &rm, const CRenderMeshLOD &rml,
                         const CRenderMeshSurface &rms) {
    // Pushed from the widest owner to the narrowest: instance, mesh, level, surface. Null lists
    // are passed on too, because the destructor pops four times whatever the lists were.
    shaPushModifiers(pmi != nullptr ? pmi->mi_psmlModifiers : nullptr);
    shaPushModifiers(rm.rm_psmlModifiers);
    shaPushModifiers(rml.rml_psmlModifiers);
    shaPushModifiers(rms.rms_psmlModifiers);
  }
  ~CSurfaceModifiersScope() {
    for (INDEX i = 0; i < 4; i++) shaPopModifiers();
  }
  CSurfaceModifiersScope(const CSurfaceModifiersScope &) = delete;
  CSurfaceModifiersScope &operator=(const CSurfaceModifiersScope &) = delete;
};

// The configuration the copies share: the first copy's.
CModelConfiguration *FirstConfiguration(const SModelInstances &mins) {
  // Both arrays are walked with one index, so differing counts are treated like an empty group. A
  // result other than null also tells the callers that placement 0 and instance 0 exist, which
  // they read without another check.
  if (mins.mins_apmiInstances.Count() == 0 || mins.mins_amPlacements.Count() != mins.mins_apmiInstances.Count()) {
    return nullptr;
  }
  const CModelInstance *pmi = mins.mins_apmiInstances[0];
  return pmi != nullptr ? pmi->mi_pmcConfiguration : nullptr;
}

// The LOD distance in the first copy's own units.
FLOAT UnstretchedDistance(FLOAT fLODDistance, const SModelInstances &mins) {
  // A copy stretched by 4 and seen at 100 is judged like an unstretched one at 25. The first copy
  // speaks for the whole group. A stretch of zero, infinity or NaN leaves the distance undivided.
  const FLOAT fStretch = renGetPlacementStretch(mins.mins_amPlacements[0]);
  return fStretch > 0.0f && std::isfinite(fStretch) ? fLODDistance / fStretch : fLODDistance;
}

// The level drawn at the distance; null without one.
CRenderMeshLOD *ChooseLOD(CRenderMesh &rm, FLOAT fDistance) {
  // An index outside the array becomes null, on which both drawing functions skip the mesh.
  const INDEX iLOD = rm.FindLODIndex(fDistance);
  return iLOD >= 0 && iLOD < rm.rm_aMeshLODs.Count() ? &rm.rm_aMeshLODs[iLOD] : nullptr;
}

// Every copy's records of the shader entry (colour records, or depth ones).
void BuildRecords(const SModelInstances &mins, const CRenderMesh &rm, const CRenderMeshLOD &rml,
                  const CRenderMeshSurface &rms, CShader &sh, CShaderArgs *psa, BOOL bDepth,
                  CShaderInstanceStack &avRecords) {
  // Records are appended in the order of the copies, so the caller must hand in an empty stack.
  // The scopes are opened anew for each copy because the instance's own modifier list can differ
  // from one copy to the next.
  for (INDEX i = 0; i < mins.mins_apmiInstances.Count(); i++) {
    CSurfaceModifiersScope sms(mins.mins_apmiInstances[i], rm, rml, rms);
    // Opened after the modifiers are pushed and closed before they are popped, since locals are
    // destroyed in reverse order, so the arguments have this copy's modifiers in force throughout.
    CShaderArgsScope sas(&sh, psa);
    if (bDepth) {
      sh.SetupDepthStreams(sas.GetArgs(), mins.mins_amPlacements[i], avRecords);
    } else {
      sh.SetupStreams(sas.GetArgs(), mins.mins_amPlacements[i], avRecords);
    }
  }
}

}  // namespace

// ---- the draw state

void renPrepareInstancedRendering(const CRenderMeshSurface &rms, INDEX ctInstances) {
  static const IDENT idScope("PrepareInstancedRendering");
  CProfileScope ps(idScope);
  shaSetRenderMeshSurfaceStreams(rms, ctInstances);
}

BOOL renPrepareInstancedCombinedSurface(CCombinedMeshSurface &cms, CRenderMesh &rm, INDEX ctInstances) {
  static const IDENT idScope("PrepInstancedCombiSurfs");
  CProfileScope ps(idScope);
  SCombinedSurfaceStreams css;
  // On failure the draw state is not set up for this surface, so the caller must skip the draw
  // when it gets FALSE.
  if (!renGetCombinedSurfaceStreams(cms, rm, css)) return FALSE;
  shaPrepareCombinedSurface(css, ctInstances);
  return TRUE;
}

void renSetInstanceMatrices(const CStaticStackArray<Matrix34f> &amPlacements) {
  const INDEX ct = amPlacements.Count();
  // With no placements there is no element 0 to take the address of, so null and size 0 are
  // passed. Three placements of 48 bytes make 144.
  shaSetInstanceBuffer(0, 0, ct * (INDEX)sizeof(Matrix34f), ct > 0 ? &amPlacements[0] : nullptr);
}

void renDrawInstancedSurface(const CShaderInstanceStack &avRecords, CShader *psh, CShaderArgs *psa) {
  const INDEX ct = avRecords.Count();
  // The size follows the number of records, not of copies: if a shader appends two records per
  // copy, five copies give ten records, or 160 bytes.
  shaSetInstanceBuffer(0, 0, ct * (INDEX)sizeof(Vector4f), avRecords.GetElements());
  // The placement held on the shader side is handed to the device just before the draw and
  // replaces what the device had.
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(shaGetObjectPlacement());
  shaRenderShader(psh, psa);
}

// ---- drawing

void renRenderModelInstanced(FLOAT fLODDistance, const Box3f &box, const SModelInstances &mins) {
  (void)box;
  static const IDENT idScope("Render model (instanced)");
  CProfileScope ps(idScope);
  CModelConfiguration *pmc = FirstConfiguration(mins);
  if (pmc == nullptr || gfx_pGfxDevice == nullptr) return;
  const INDEX ctInstances = mins.mins_apmiInstances.Count();
  // One culling setting serves the whole draw, so all copies must be mirrored alike.
  // GetInstancingKey folds the mirroring into the key to keep the two sorts apart.
  CMirrorScope ms(renIsPlacementMirrored(mins.mins_amPlacements[0]));
  const FLOAT fDistance = UnstretchedDistance(fLODDistance, mins);
  for (INDEX iMesh = 0; iMesh < pmc->mc_amshMeshes.Count(); iMesh++) {
    if (pmc->mc_amshMeshes[iMesh].mshi_bHidden) continue;
    CMesh *pmesh = pmc->GetMesh(iMesh);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    CRenderMeshLOD *prml = prm != nullptr ? ChooseLOD(*prm, fDistance) : nullptr;
    if (prml == nullptr) continue;
    // Must be open before renPrepareInstancedRendering, which needs this mesh's buffer handles in
    // the tables.
    CMeshBuffersScope mbs(*prm);
    for (INDEX iSurface = 0; iSurface < prml->rml_armsSurfaces.Count(); iSurface++) {
      CRenderMeshSurface &rms = prml->rml_armsSurfaces[iSurface];
      CShaderPreset *psp = rms.GetShaderPreset();
      CShaderLayerList *psll = psp != nullptr ? psp->GetLayerList() : nullptr;
      if (psll == nullptr) continue;
      // The streams belong to the surface and not to a shader entry, so they are set once for all
      // the entries below.
      renPrepareInstancedRendering(rms, ctInstances);
      for (INDEX iLayer = 0; iLayer < psll->Count(); iLayer++) {
        SShaderLayer &sl = (*psll)[iLayer];
        CShader *psh = sl.sl_pshShader.Get();
        if (psh == nullptr) continue;
        // A new stack for each shader entry: records left from the entry before would be sent
        // along with this one's.
        CShaderInstanceStack avRecords;
        BuildRecords(mins, *prm, *prml, rms, *psh, sl.sl_psaArgs, FALSE, avRecords);
        // The scopes inside BuildRecords have closed by now, so the modifiers are pushed once more
        // for the draw itself. Whatever is not a per-copy record can have one value only, and the
        // first copy provides it.
        CSurfaceModifiersScope sms(mins.mins_apmiInstances[0], *prm, *prml, rms);
        renDrawInstancedSurface(avRecords, psh, sl.sl_psaArgs);
        // Later entries draw over the first one.
        shaSetFirstLayerFlag(FALSE);
      }
      // Without this the next surface's first entry would be drawn as if it were a later one.
      shaSetFirstLayerFlag(TRUE);
    }
  }
  // Leaves no instance data of this group behind for the draws that follow.
  shaSetInstanceBuffer(0, 0, 0, nullptr);
}

void renRenderDepthInstanced(FLOAT fLODDistance, const SModelInstances &mins, const FLOAT *pfDepthRange,
                             BOOL bShadow) {
  static const IDENT idScope("RenderDepthInstanced");
  CProfileScope ps(idScope);
  CModelConfiguration *pmc = FirstConfiguration(mins);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pmc == nullptr || pgd == nullptr) return;
  const INDEX ctInstances = mins.mins_apmiInstances.Count();
  // The instance matrices are already absolute placements, so the device must not add one of its
  // own to the combined draw.
  pgd->SetObjectPlacement(Matrix34f::Identity());
  CMirrorScope ms(renIsPlacementMirrored(mins.mins_amPlacements[0]));
  const FLOAT fDistance = UnstretchedDistance(fLODDistance, mins);
  // Stands in when the caller gives no range: the first value lies above the second, so it is an
  // inverted, empty range.
  static const FLOAT afNoRange[2] = {3e38f, -3e38f};
  const FLOAT *pfRange = pfDepthRange != nullptr ? pfDepthRange : afNoRange;
  for (INDEX iMesh = 0; iMesh < pmc->mc_amshMeshes.Count(); iMesh++) {
    if (pmc->mc_amshMeshes[iMesh].mshi_bHidden) continue;
    CMesh *pmesh = pmc->GetMesh(iMesh);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    CRenderMeshLOD *prml = prm != nullptr ? ChooseLOD(*prm, fDistance) : nullptr;
    if (prml == nullptr) continue;
    // Positions only, one draw for every combined surface.
    if (renPrepareInstancedCombinedSurface(prml->rml_rmepShadows, *prm, ctInstances)) {
      // This draw has neither a shader nor arguments, so no entry builds records for it and the
      // bare placements serve as its instance data.
      renSetInstanceMatrices(mins.mins_amPlacements);
      shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, pfRange, bShadow);
    }
    // Declared after the combined draw and outside the surface loop, so it lasts for all of this
    // mesh's separate surfaces. The range and the shadow flag are filled in before the first of
    // them is drawn.
    CShaderExecDepth sed;
    sed.sed_afDepthRange[0] = pfRange[0];
    sed.sed_afDepthRange[1] = pfRange[1];
    sed.sed_bShadow = bShadow;
    CMeshBuffersScope mbs(*prm);
    for (INDEX iSurface = 0; iSurface < prml->rml_armsSurfaces.Count(); iSurface++) {
      CRenderMeshSurface &rms = prml->rml_armsSurfaces[iSurface];
      // These belong to the combined draw above and would otherwise be drawn twice.
      if (rms.rms_ulFlags & RMSF_COMBINED) continue;
      CShaderPreset *psp = rms.GetShaderPreset();
      CShaderLayerList *psll = psp != nullptr ? psp->GetLayerList() : nullptr;
      if (psll == nullptr || psll->Count() == 0) continue;
      // The first entry is enough for depth, since the later ones draw the same triangles over
      // again.
      SShaderLayer &sl = (*psll)[0];
      CShader *psh = sl.sl_pshShader.Get();
      if (psh == nullptr) continue;
      CShaderInstanceStack avRecords;
      BuildRecords(mins, *prm, *prml, rms, *psh, sl.sl_psaArgs, TRUE, avRecords);
      renPrepareInstancedRendering(rms, ctInstances);
      CSurfaceModifiersScope sms(mins.mins_apmiInstances[0], *prm, *prml, rms);
      renDrawInstancedSurface(avRecords, psh, sl.sl_psaArgs);
    }
  }
  shaSetInstanceBuffer(0, 0, 0, nullptr);
}

// ---- the model renderable's side

namespace {

// The copies of a group's commands: model renderables only, each at its
// absolute placement stretched by its instance's stretch.
void BuildInstances(CDynamicContainer<CRenCmd> &crcInstances, SModelInstances &mins) {
  for (INDEX i = 0; i < crcInstances.Count(); i++) {
    CRenCmd *prc = crcInstances[i];
    // rc_pvObject is a void pointer, so the static cast relies on the command having stored a
    // CRenderable there. The dynamic cast then drops the renderables that are no models.
    CRenderable *pre = prc != nullptr ? static_cast<CRenderable *>(prc->rc_pvObject) : nullptr;
    CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(pre);
    CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
    if (pmi == nullptr) continue;
    // Both pushes come after the last check, which keeps the arrays parallel. Skipped commands
    // leave no gap, so the number of copies can be smaller than the number of commands.
    mins.mins_amPlacements.Push() = renStretchPlacement(pmr->GetAbsolutePlacement().ToMatrix(), pmi->mi_vStretch);
    mins.mins_apmiInstances.Push() = pmi;
  }
}

}  // namespace

void CModelRenderable::RenderInstanced(FLOAT fLODDistance, const Box3f &box, CDynamicContainer<CRenCmd> &crcInstances) {
  SModelInstances mins;
  BuildInstances(crcInstances, mins);
  if (mins.mins_apmiInstances.Count() == 0) return;
  // Identity, because each copy's own placement goes into its records. Placement, box and lights
  // must all be set before the drawing starts.
  shaSetObjectPlacement(Matrix34f::Identity(), box, TRUE, (as_ulFlags & ASF_IGNORE_DIST_LIGHTS) != 0);
  // Every member shares this one's lights through the key.
  GiveLightsToShader();
  renRenderModelInstanced(fLODDistance, box, mins);
}

void CModelRenderable::RenderDepthInstanced(FLOAT fLODDistance, const FLOAT *pfDepthRange, BOOL bShadow,
                                            const Box3f &box, CDynamicContainer<CRenCmd> &crcInstances) {
  (void)box;
  // This member's shadow flag decides for the whole group. That works because GetInstancingKey
  // folds ASF_CAST_SHADOW into shadow keys, so members that share one agree on it.
  if (IsHidden() || (bShadow && !(as_ulFlags & ASF_CAST_SHADOW))) return;
  SModelInstances mins;
  BuildInstances(crcInstances, mins);
  if (mins.mins_apmiInstances.Count() == 0) return;
  renRenderDepthInstanced(fLODDistance, mins, pfDepthRange, bShadow);
}

// Returns 0 for a model that must draw alone; commands with the same other value can share a draw.
// Whatever the instanced drawing takes from one member for all has to be ruled out here or folded
// into the key, so a new dependence on the first copy needs a matching step below.
ULONG CModelRenderable::GetInstancingKey(const CRenCmd *prc, BOOL bShadow) {
  // 1. Animated models and models with decals draw alone.
  const CModelInstance *pmi = GetModelInstance();
  if (pmi == nullptr || !pmi->IsAnimQueueIdle()) return 0;
  const CModelDecalHolder *pmdh = pmi->mi_pmdhDecals;
  if (pmdh != nullptr && (pmdh->mdh_csdh.Count() > 0 || pmdh->mdh_ctTriangles > 0)) return 0;
  // 2. One mesh instance with a render mesh.
  CModelConfiguration *pmc = pmi->mi_pmcConfiguration;
  // More than one mesh is refused because the key carries a single level index, that of mesh 0.
  if (pmc == nullptr || pmc->mc_amshMeshes.Count() != 1) return 0;
  CMesh *pmesh = pmc->GetMesh(0);
  CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
  if (prm == nullptr) return 0;
  // 3. Distances in the model's own units.
  const Vector3f &vStretch = pmi->mi_vStretch;
  // Absolute values, so that a stretch of (-2, 1, 1) counts as 2 and not as 1.
  const FLOAT fStretch = std::max({std::fabs(vStretch.x), std::fabs(vStretch.y), std::fabs(vStretch.z)});
  if (!(fStretch > 0.0f) || !std::isfinite(fStretch)) return 0;
  // Without a command the distance is 0 and the factors are neutral, so the model is judged as if
  // seen from close by, with no fog volume.
  FLOAT fLOD = 0.0f, fBias = 1.0f, fSize = 1.0f;
  INDEX iFog = -1;
  // Object and caster commands keep these in the same fields.
  if (prc != nullptr) {
    fLOD = prc->rc_fKindValue;
    fBias = prc->rc_afFactors[0];
    fSize = prc->rc_afFactors[1];
    // Read as a signed number, so that a stored -1 comes back as -1 and matches the default.
    iFog = (INDEX)(SLONG)prc->rc_ulReserved;
  }
  // Level and fading use separate factors: distance 100 with a bias of 0.5 and a stretch of 2
  // looks up the level at 25, whatever the size factor is.
  const FLOAT fLODDistance = fLOD * fBias / fStretch;
  const FLOAT fFadeDistance = fLOD * fSize / fStretch;
  // A negative value on the renderable means that none is set. A set value is in world units and
  // can only shorten the mesh's own: 300 at stretch 2 becomes 150 and wins over a mesh distance of
  // 200.
  const FLOAT fMaxDistance =
    mr_fMaxDistance >= 0.0f ? std::min(mr_fMaxDistance / fStretch, prm->rm_fMaxDistance) : prm->rm_fMaxDistance;
  // Here a set value replaces the mesh's, even with a longer one, and 0 switches off fading by
  // distance.
  const FLOAT fFadeLength = mr_fFadeLength >= 0.0f ? mr_fFadeLength / fStretch : prm->rm_fFadeLength;
  // 4. and 5. Fading models draw alone.
  if (!(mr_fFadeFactor >= 1.0f)) return 0;
  // With a maximum of 150 and a fade length of 20, a model beyond 130 has begun to fade and draws
  // alone.
  if (fFadeLength > 0.0f && fFadeDistance > fMaxDistance - fFadeLength) return 0;
  // 6. The level must allow instancing.
  const INDEX iLOD = prm->FindLODIndex(fLODDistance);
  // The sign is tested first, since a negative index must not reach the array.
  if (iLOD < 0 || !(prm->rm_aMeshLODs[iLOD].rml_ulFlags & RMLODF_INSTANCING)) return 0;
  // 7. The key.
  ULONG ulCRC = CRC32_INITIAL;
  ulCRC = crcFoldULONG(ulCRC, pmc->mc_ulSerial);
  ulCRC = crcFoldULONG(ulCRC, (ULONG)iLOD);
  // Only the parity counts: (-1, -2, 3) has two negative stretches and is not mirrored. This
  // agrees with renIsPlacementMirrored, as a rotation does not change the sign of the determinant.
  const INDEX ctNegative = (vStretch.x < 0) + (vStretch.y < 0) + (vStretch.z < 0);
  const UBYTE ubMirrored = (ctNegative & 1) != 0 ? 1 : 0;
  ulCRC = crcFoldBytes(ulCRC, &ubMirrored, 1);
  ulCRC = crcFoldULONG(ulCRC, (ULONG)(SLONG)iFog);
  if (bShadow) {
    // Shadow keys end here. Probe light and modifiers stay out, so models that differ only in
    // those can still share a shadow draw.
    ulCRC = crcFoldULONG(ulCRC, as_ulFlags & ASF_CAST_SHADOW);
    return crcFinish(ulCRC);
  }
  const CProbeLightSource *ppls = mr_pprProbeLight.Get();
  // The group is lit by one member's lights, so models with different probes must get different
  // keys; no probe counts as 0.
  ulCRC = crcFoldULONG(ulCRC, ppls != nullptr ? ppls->ls_ulSerial : 0);
  const CShaderModifierList *psml = pmi->mi_psmlModifiers;
  if (psml != nullptr) {
    // Each modifier folds itself into the running value in list order, so the same modifiers in
    // another order give another key. An empty list gives the same key as none.
    for (INDEX i = 0; i < psml->Count(); i++) {
      if ((*psml)[i] != nullptr) (*psml)[i]->UpdateCRC(ulCRC);
    }
  }
  return crcFinish(ulCRC);
}
