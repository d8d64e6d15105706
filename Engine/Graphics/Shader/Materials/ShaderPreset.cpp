/*
 * Keeps a material's shader configurations and derives from them the layer list that drawing uses.
 * A configuration holds its own arguments object, while a layer only points to it, so resizing and
 * removal clear the layers before they touch the configurations. GetLayerList compares the two and
 * rebuilds the layers when they differ. Copying duplicates the arguments; moving hands them over.
 */
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <utility>

namespace {

// The object to work on when a reload has replaced a preset.
CShaderPreset *ResolvedPreset(CShaderPreset *psp) {
  if (psp != nullptr && psp->IsReplaced()) return static_cast<CShaderPreset *>(psp->Resolve());
  return psp;
}

// Hands a configuration's shader and arguments over to another one, whose
// own arguments are deleted.
void MoveShaderConfig(CShaderConfig &scDest, CShaderConfig &scSource) {
  // Moving a configuration onto itself would null its arguments pointer and then delete the object
  // it pointed to.
  if (&scDest == &scSource) return;
  scDest.sc_pshShader = std::move(scSource.sc_pshShader);
  CShaderArgs *psaOld = scDest.sc_pspParams;
  scDest.sc_pspParams = scSource.sc_pspParams;
  scSource.sc_pspParams = nullptr;
  scDest.sc_plaPlatform = scSource.sc_plaPlatform;
  if (psaOld != nullptr) obDeleteObject(psaOld);
}

// A new arguments object of the same class with the same values and
// copies of its modifiers.
CShaderArgs *DuplicateArgs(const CShaderArgs &saSource) {
  // The object is created from the source's runtime type, so a derived arguments class keeps its
  // type. Modifiers are cloned one by one, which lets either copy change or delete its own; an
  // empty slot, or a clone that comes back null, adds nothing.
  CMetaPointer mpNew;
  mdCreateObjectOfType(mpNew, saSource.mdGetDataType());
  CShaderArgs *psaNew = static_cast<CShaderArgs *>(mpNew.mp_pvObject);
  if (psaNew == nullptr) return nullptr;
  psaNew->CopyFrom(saSource);
  const CShaderModifierList &smlSource = saSource.sa_smlModifiers;
  for (INDEX i = 0; i < smlSource.Count(); i++) {
    CShaderModifier *psm = smlSource[i];
    if (psm == nullptr) continue;
    CShaderModifier *psmCopy = psm->Clone();
    if (psmCopy != nullptr) psaNew->sa_smlModifiers.Add(psmCopy);
  }
  return psaNew;
}

}  // namespace

// The shader is shared, but the arguments are duplicated, because replacing a configuration's
// arguments deletes the old object. If the arguments' class cannot be created, the destination
// ends up with null arguments.
void shaCopyShaderConfig(CShaderConfig &scDest, const CShaderConfig &scSource) {
  if (&scDest == &scSource) return;
  scDest.sc_pshShader = scSource.sc_pshShader;
  CShaderArgs *psaOld = scDest.sc_pspParams;
  scDest.sc_pspParams = scSource.sc_pspParams != nullptr ? DuplicateArgs(*scSource.sc_pspParams) : nullptr;
  scDest.sc_plaPlatform = scSource.sc_plaPlatform;
  if (psaOld != nullptr) obDeleteObject(psaOld);
}

CShaderPreset::~CShaderPreset() {
  mtr_sllLayers.Clear();
  mtr_pmaAttributes = nullptr;
  sc_ascShaderConfigs.Clear();
}

// Going from 3 to 2 moves configurations 0 and 1 and leaves the third to go with the old array;
// going from 1 to 3 moves one and leaves two as New made them. An unchanged count returns early
// and keeps both configurations and layers.
void CShaderPreset::ResizeConfigs(INDEX ct) {
  if (ct < 0) ct = 0;
  if (ct == sc_ascShaderConfigs.Count()) return;
  // The layers point into the old array: they go first.
  mtr_sllLayers.Clear();
  CStaticArray<CShaderConfig> ascNew;
  ascNew.New(ct);
  const INDEX ctKeep = ct < sc_ascShaderConfigs.Count() ? ct : sc_ascShaderConfigs.Count();
  // The old array is destroyed right after, so its configurations move.
  for (INDEX i = 0; i < ctKeep; i++) MoveShaderConfig(ascNew[i], sc_ascShaderConfigs[i]);
  sc_ascShaderConfigs = std::move(ascNew);
}

void CShaderPreset::RemoveConfig(INDEX iConfig) {
  const INDEX ct = sc_ascShaderConfigs.Count();
  if (iConfig < 0 || iConfig >= ct) return;
  mtr_sllLayers.Clear();
  // Removing index 0 of three moves 1 to 0 and 2 to 1. The first move deletes the removed
  // arguments, and the last slot, now without arguments, is cut off by the resize.
  for (INDEX i = iConfig; i + 1 < ct; i++) MoveShaderConfig(sc_ascShaderConfigs[i], sc_ascShaderConfigs[i + 1]);
  ResizeConfigs(ct - 1);
}

void CShaderPreset::Finalize(ULONG ulPlatform) {
  // Runs from the end because a removal shifts later configurations down. With masks 1, 2, 2 and
  // platform 1, an upward loop would remove index 1 and step over the other 2, which has just
  // moved there. One shared bit is enough to stay.
  for (INDEX i = sc_ascShaderConfigs.Count() - 1; i >= 0; i--) {
    if ((sc_ascShaderConfigs[i].sc_plaPlatform & ulPlatform) == 0) RemoveConfig(i);
  }
}

// The bone limit is reset after each read or change, so a value stored in a file has no effect.
void CShaderPreset::mdPostRead(void) { mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES; }
void CShaderPreset::mdPostChange(void) { mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES; }

void CShaderPreset::CopyFrom(CShaderPreset &spOther) {
  CShaderPreset *pspSource = ResolvedPreset(&spOther);
  CShaderPreset *pspDest = ResolvedPreset(this);
  // Two different pointers can resolve to the same preset after a reload. Without this test, the
  // resize to 0 would empty the source before it is copied.
  if (pspSource == pspDest) return;
  pspDest->ResizeConfigs(0);
  pspDest->ResizeConfigs(pspSource->sc_ascShaderConfigs.Count());
  for (INDEX i = 0; i < pspSource->sc_ascShaderConfigs.Count(); i++) {
    shaCopyShaderConfig(pspDest->sc_ascShaderConfigs[i], pspSource->sc_ascShaderConfigs[i]);
  }
  pspDest->mtr_pmaAttributes = pspSource->mtr_pmaAttributes;
  pspDest->mtr_iMaxBoneMatrices = pspSource->mtr_iMaxBoneMatrices;
  pspDest->mtr_ulFlags = pspSource->mtr_ulFlags;
}

// Only pointers and the platform mask are compared. Values changed inside an arguments object need
// no rebuild, since the layer points to that same object.
BOOL CShaderPreset::LayersInStep(void) const {
  const INDEX ct = sc_ascShaderConfigs.Count();
  if (mtr_sllLayers.Count() != ct) return FALSE;
  for (INDEX i = 0; i < ct; i++) {
    const SShaderLayer &sl = mtr_sllLayers[i];
    const CShaderConfig &sc = sc_ascShaderConfigs[i];
    // Raw pointers: reading the references would follow reloads here.
    if (sl.sl_pshShader.ptr_pso != sc.sc_pshShader.ptr_pso || sl.sl_psaArgs != sc.sc_pspParams) return FALSE;
    if (sl.sl_ulReserved != (ULONG)sc.sc_plaPlatform) return FALSE;
  }
  return TRUE;
}

// The returned list belongs to the preset, and its entries last only until the configurations are
// next resized or removed, so fetch it again after such a change. An empty preset gives an empty
// list.
CShaderLayerList *CShaderPreset::GetLayerList(void) {
  if (!LayersInStep()) {
    mtr_sllLayers.Clear();
    for (INDEX i = 0; i < sc_ascShaderConfigs.Count(); i++) {
      CShaderConfig &sc = sc_ascShaderConfigs[i];
      // Reading the configuration's reference moves it past a reload too.
      mtr_sllLayers.AddLayer(sc.sc_pshShader.Get(), sc.sc_pspParams);
      // Kept so that LayersInStep can notice a changed platform mask.
      mtr_sllLayers[i].sl_ulReserved = (ULONG)sc.sc_plaPlatform;
    }
  }
  return &mtr_sllLayers;
}

CDataType *CShaderPreset::mdGetDataType(void) const { return mdTypeOf<CShaderPreset>(); }

namespace {

constexpr SDeclEnumEntry _adeeShaderPresetFlags[] = {
  {SPF_TRANSPARENT_FOR_LIGHT, "SPF_TRANSPARENT_FOR_LIGHT", "Transparent for light"},
};
constexpr SDeclMember _admShaderPreset[] = {
  MD_MEMBER(CShaderPreset, sc_ascShaderConfigs, mdByIndex(0)).Display("Configurations").Alias("1"),
  MD_MEMBER(CShaderPreset, mtr_pmaAttributes, mdByIndex(1)).Display("Material attributes").Alias("2"),
  MD_MEMBER(CShaderPreset, mtr_iMaxBoneMatrices, "INDEX").Alias("3"),
  MD_MEMBER(CShaderPreset, mtr_ulFlags, "ShaderPresetFlags").Display("Flags").Alias("4"),
};
constexpr SDeclRecord _adrShaderPreset[] = {
  mdStaticArrayType(0, "CStaticArray<CShaderConfig>", "CShaderConfig"),
  mdSmartPointerType(1, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdFlagSet<ShaderPresetFlags>("ShaderPresetFlags", _adeeShaderPresetFlags),
  mdStruct<CShaderPreset>("CShaderPreset").Base("CResource").Format(4).Display("ShaderPreset").Members(_admShaderPreset),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Graphics/ShaderPreset", _adrShaderPreset);

INDEX shaGetCombinedShaderState(CShaderPreset *psp, SShaderState *pss) {
  if (pss == nullptr) return 0;
  // Without configurations only these two fields are written; the others keep what the caller had
  // in them.
  if (psp == nullptr || psp->sc_ascShaderConfigs.Count() == 0) {
    pss->bInstancing = TRUE;
    pss->bFullBright = TRUE;
    return 1;
  }
  return shaGetCombinedShaderState(psp->GetLayerList(), pss);
}

// Works on the arguments objects in place, so layers already built see the result without a
// rebuild. Configurations without arguments are passed over.
void shaBindPresetUVMaps(CShaderPreset *psp, INDEX ctUVMaps, const IDENT *aidUVMaps) {
  if (psp == nullptr) return;
  for (CShaderConfig &sc : psp->sc_ascShaderConfigs) {
    if (sc.sc_pspParams != nullptr) sc.sc_pspParams->CheckUVMaps(ctUVMaps, aidUVMaps);
  }
}
