#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Stock/ResourceObtain.h"

CObject *shaCreateObjectDerivedFrom(CDataType *pdt, CDataType *pdtBase) {
  if (pdt == nullptr) return nullptr;
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdt);
  if (mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, pdtBase)) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<CObject *>(mp.mp_pvObject);
}

Ptr<CShader> shaObtainShaderByName(const char *strModule, const char *strClass) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CShader>(), 3, FALSE, FALSE, 3, strModule, strClass);
  CResource *presShader = pres.Get();
  if (presShader == nullptr || !mdIsDerivedFrom(presShader->mdGetDataType(), mdTypeOf<CShader>())) return nullptr;
  return static_cast<CShader *>(presShader);
}

// An arguments object of the type, made by class name; null when the type
// makes no arguments.
static CShaderArgs *CreateArgsOfType(CDataType *pdt) {
  return static_cast<CShaderArgs *>(shaCreateObjectDerivedFrom(pdt, mdTypeOf<CShaderArgs>()));
}

SShaderArgsPrototype::SShaderArgsPrototype(CShaderArgs *psaDefault) : sap_psaDefault(psaDefault) { TakeClass(); }

void SShaderArgsPrototype::TakeClass(void) {
  sap_pdtArgs = sap_psaDefault != nullptr ? sap_psaDefault->mdGetDataType() : nullptr;
  if (sap_psaSpare != nullptr) return;
  sap_psaSpare = CreateArgsOfType(sap_pdtArgs);
  if (sap_psaSpare != nullptr) sap_psaSpare->CopyFrom(*sap_psaDefault);
}

CShaderArgs *SShaderArgsPrototype::Acquire(void) {
  // The prototype outlives declarations: made before its class was
  // declared it has no spare yet (every surface would then be drawn without
  // its modifiers), and a class declared again is a new type.
  TakeClass();
  sap_ctUsed++;
  if (sap_ctUsed == 1) return sap_psaSpare;
  return CreateArgsOfType(sap_pdtArgs);
}

void SShaderArgsPrototype::Release(CShaderArgs *psa, BOOL bUsed) {
  const INDEX ctWas = sap_ctUsed;
  sap_ctUsed--;
  if (ctWas == 1) {
    // Stale values of the last surface must not reach the next one.
    if (bUsed && sap_psaSpare != nullptr && sap_psaDefault != nullptr) sap_psaSpare->CopyFrom(*sap_psaDefault);
  } else if (ctWas > 1 && psa != sap_psaSpare) {
    obDeleteObject(psa);
  }
}

CDataType *CShader::mdGetDataType(void) const { return mdTypeOf<CShader>(); }

INDEX CShader::Render(CShaderArgs *, ULONG) { return 0; }
INDEX CShader::RenderDepth(CShaderArgs *, const FLOAT *, BOOL) { return 0; }
void CShader::SetupStreams(CShaderArgs *, const Matrix34f &, CShaderInstanceStack &) {}

void CShader::SetupDepthStreams(CShaderArgs *, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) {
  // The 48-byte record as three 16-byte elements; nothing is appended when
  // the stack cannot hold them.
  Vector4f *pv = asInstances.Push(3);
  if (pv == nullptr) return;
  pv[0] = Vector4f(mPlacement.m00, mPlacement.m01, mPlacement.m02, mPlacement.m03);
  pv[1] = Vector4f(mPlacement.m10, mPlacement.m11, mPlacement.m12, mPlacement.m13);
  pv[2] = Vector4f(mPlacement.m20, mPlacement.m21, mPlacement.m22, mPlacement.m23);
}

void CShader::GetShaderState(CShaderArgs *, SShaderState *pss, INDEX) {
  if (pss == nullptr) return;
  *pss = SShaderState();
  pss->bFullBright = TRUE;
}

CShaderArgs *CShader::GetDefaultArgs(void) const {
  return sh_psapPrototype != nullptr ? sh_psapPrototype->GetDefaultArgs() : nullptr;
}

CShader *shaResolveShader(Ptr<CShader> &psh) { return psh.Get(); }
