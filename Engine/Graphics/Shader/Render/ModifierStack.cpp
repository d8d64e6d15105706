/*
 * Collects argument overrides in a stack of layers and turns a surface's arguments into the ones a
 * shader really gets. shaPushModifiers builds a layer and lets each modifier write into it through
 * shaSetArgumentOverride; CShaderArgsScope then selects that layer, and shaResolveArgs copies the
 * surface's arguments into scratch ones and patches them. Writers and readers share one global
 * index, the current layer, which is moved separately from the top of the stack, so each function
 * that changes it has to put it back.
 */
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgumentValue.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

namespace {
typedef CStaticStackArray<SShaderOverride> CModifierLayer;

// Layers are kept by pointer so that a growing stack never moves the
// records a modifier is writing into.
CStaticStackArray<CModifierLayer *> _aplModifierLayers;
INDEX _iCurrentModifierLayer = -1;

CModifierLayer *NewLayer(void) {
  CModifierLayer *pl = new CModifierLayer;
  pl->SetAllocationStep(16);
  return pl;
}

void PushLayer(CModifierLayer *pl) {
  if (_aplModifierLayers.sa_ctAllocationStep != 16) _aplModifierLayers.SetAllocationStep(16);
  _aplModifierLayers.Push(pl);
}

CModifierLayer *CurrentLayer(void) {
  const INDEX i = _iCurrentModifierLayer;
  // The index can be -1, and popping does not adjust it, so the range is checked on each use and a
  // bad index reads as no layer.
  return i >= 0 && i < _aplModifierLayers.Count() ? _aplModifierLayers[i] : nullptr;
}

// The scan runs from the front, which is what makes the first record of a name and type win. Types
// are compared by pointer.
const SShaderOverride *FindOverride(const CModifierLayer &l, const IDENT &idName, const CDataType *pdt) {
  for (INDEX i = 0; i < l.Count(); i++) {
    if (l[i].so_idName == idName && l[i].so_pdtValue == pdt) return &l[i];
  }
  return nullptr;
}
}  // namespace

void shaPushModifiers(const CShaderModifierList *psml) {
  CModifierLayer *pl = NewLayer();
  const INDEX ctLayers = _aplModifierLayers.Count();
  // Copying the layer below means one layer holds all the overrides in force, so a lookup never
  // walks down the stack. The copied records come first and so beat new ones: with A for a name
  // below and B added here for the same name and type, the layer is A, B and A applies.
  if (ctLayers > 0) *pl = *_aplModifierLayers[ctLayers - 1];
  pl->SetAllocationStep(16);
  PushLayer(pl);
  if (psml == nullptr) return;
  // Apply reaches its target through the current layer, so the new layer, at index ctLayers, is
  // made current for the loop alone. Afterwards the old index returns; CShaderArgsScope selects
  // the new layer later.
  const INDEX iSaved = _iCurrentModifierLayer;
  _iCurrentModifierLayer = ctLayers;
  for (INDEX i = 0; i < psml->Count(); i++) {
    CShaderModifier *psm = (*psml)[i];
    if (psm != nullptr) psm->Apply();
  }
  _iCurrentModifierLayer = iSaved;
}

void shaPopModifiers(void) {
  const INDEX ctLayers = _aplModifierLayers.Count();
  if (ctLayers == 0) return;
  delete _aplModifierLayers.Pop();
  // The stack is empty between frames: give its block back then.
  if (ctLayers == 1) _aplModifierLayers.Clear();
}

INDEX shaPushEmptyModifierLayer(void) {
  // Taken before the push: with 3 layers the result is 2 and the empty layer lands at index 3.
  const INDEX iBelow = _aplModifierLayers.Count() - 1;
  PushLayer(NewLayer());
  return iBelow;
}

void shaPopEmptyModifierLayer(void) { shaPopModifiers(); }

INDEX shaGetModifierLayerCount(void) { return _aplModifierLayers.Count(); }
INDEX shaGetCurrentModifierLayer(void) { return _iCurrentModifierLayer; }

INDEX shaGetOverrideCount(void) {
  const CModifierLayer *pl = CurrentLayer();
  return pl != nullptr ? pl->Count() : 0;
}

void shaSetArgumentOverride(const IDENT &idSource, const IDENT &idDestination, const CShaderArgumentValue *psav) {
  CModifierLayer *pl = CurrentLayer();
  if (pl == nullptr || psav == nullptr) return;
  CDataType *pdt = psav->mdGetDataType();
  // Renaming redirects a record that is already there: it keeps its own value, and psav serves
  // only to give the type. Without a match the code falls through and appends psav under the
  // destination name.
  if (!idSource.IsEmpty()) {
    for (INDEX i = 0; i < pl->Count(); i++) {
      SShaderOverride &so = (*pl)[i];
      if (so.so_idName == idSource && so.so_pdtValue == pdt) {
        so.so_idName = idDestination;
        return;
      }
    }
  }
  SShaderOverride &so = pl->Push();
  so.so_idName = idDestination;
  // Only the pointer is kept, and layers pushed above copy it, so the value must outlive each
  // layer that holds it.
  so.so_psavValue = psav;
  so.so_pdtValue = pdt;
}

void shaApplyArgumentOverride(const IDENT &idDisplayName, CShaderArgumentValue &sav) {
  const CModifierLayer *pl = CurrentLayer();
  if (pl == nullptr || idDisplayName.IsEmpty()) return;
  const SShaderOverride *pso = FindOverride(*pl, idDisplayName, sav.mdGetDataType());
  if (pso != nullptr && pso->so_psavValue != nullptr) sav.CopyFrom(*pso->so_psavValue);
}

void shaApplyOverridesToArgs(CShaderArgs &sa) {
  CDataType *pdtValue = mdTypeOf<CShaderArgumentValue>();
  CDataType *pdtArgsBase = mdTypeOf<CShaderArgs>();
  CDataType *pdt = sa.mdGetDataType();
  CDataType_Struct *pdts = pdt != nullptr && pdt->IsStruct() ? (CDataType_Struct *)pdt : nullptr;
  // Climbs from the most derived class and stops before CShaderArgs, so members declared there,
  // such as the modifier list, are not visited.
  for (; pdts != nullptr && pdts != pdtArgsBase; pdts = pdts->GetBaseStruct()) {
    for (INDEX iMember = 0; iMember < pdts->dtst_ctMembers; iMember++) {
      const CDataType_StructMember &stm = pdts->dtst_astmMembers[iMember];
      // Only argument values take overrides; other members are left alone.
      CDataType *pdtMember = stm.stm_dtlType.GetDataType();
      if (stm.stm_slOffset < 0 || !mdIsDerivedFrom(pdtMember, pdtValue)) continue;
      CObject *po = (CObject *)((UBYTE *)&sa + stm.stm_slOffset);
      CShaderArgumentValue *psav = dynamic_cast<CShaderArgumentValue *>(po);
      if (psav != nullptr) shaApplyArgumentOverride(stm.stm_idDisplayName, *psav);
    }
  }
}

CShaderArgs *shaResolveArgs(CShader *psh, CShaderArgs *psaScratch, CShaderArgs *psaSurface) {
  CShaderArgs *psaDefault = psh != nullptr ? psh->GetDefaultArgs() : nullptr;
  if (psaSurface == nullptr) return psaDefault;
  // The types must be identical; arguments of a class derived from the shader's own also fall back
  // to the defaults.
  if (psaDefault != nullptr && psaSurface->mdGetDataType() != psaDefault->mdGetDataType()) return psaDefault;
  if (shaGetOverrideCount() == 0 || psaScratch == nullptr) return psaSurface;
  psaScratch->CopyFrom(*psaSurface);
  shaApplyOverridesToArgs(*psaScratch);
  return psaScratch;
}

CShaderArgsScope::CShaderArgsScope(CShader *psh, CShaderArgs *psaSurface) {
  sas_psapPrototype = psh != nullptr ? psh->GetPrototype() : nullptr;
  sas_psaScratch = sas_psapPrototype != nullptr ? sas_psapPrototype->Acquire() : nullptr;
  sas_iSavedLayer = _iCurrentModifierLayer;
  // The current layer must be set before shaResolveArgs reads it. With one modifier layer at index
  // 0, the empty layer becomes 1 and the current index 0; on an empty stack the index is -1 and no
  // override applies.
  _iCurrentModifierLayer = shaPushEmptyModifierLayer();
  sas_psaEffective = shaResolveArgs(psh, sas_psaScratch, psaSurface);
}

CShaderArgsScope::~CShaderArgsScope() {
  if (sas_psapPrototype != nullptr) {
    // The second argument is true only if the scratch arguments were really handed out, not when
    // the surface's own or the defaults were used.
    sas_psapPrototype->Release(sas_psaScratch, sas_psaScratch != nullptr && sas_psaEffective == sas_psaScratch);
  }
  _iCurrentModifierLayer = sas_iSavedLayer;
  shaPopEmptyModifierLayer();
}
