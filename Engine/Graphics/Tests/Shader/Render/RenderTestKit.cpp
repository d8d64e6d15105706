#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CDataType *CRtkArgs::mdGetDataType(void) const { return mdTypeOf<CRtkArgs>(); }
// Arguments of another class leave this object unchanged. The modifier list is not copied here,
// only the three values.
void CRtkArgs::CopyFrom(const CShaderArgs &saOther) {
  const CRtkArgs *pOther = dynamic_cast<const CRtkArgs *>(&saOther);
  if (pOther == nullptr) return;
  rta_colBase.CopyFrom(pOther->rta_colBase);
  rta_fGloss.CopyFrom(pOther->rta_fGloss);
  rta_bOpaque.CopyFrom(pOther->rta_bOpaque);
}
CShaderArgs *CRtkArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CRtkForeignArgs::mdGetDataType(void) const { return mdTypeOf<CRtkForeignArgs>(); }
CShaderArgs *CRtkForeignArgs::Clone(void) const { return shaCloneArgs(*this); }

// The colours are copied by value because the arguments may be reset after the draw. Colours that
// the given class lacks stay 0, as they all do for null arguments.
INDEX CRtkShader::Render(CShaderArgs *psa, ULONG ulFlags) {
  SRtkCall rc;
  rc.rc_ulFlags = ulFlags;
  rc.rc_psa = psa;
  if (const CRtkArgs *pra = dynamic_cast<const CRtkArgs *>(psa)) rc.rc_colBase = pra->rta_colBase.value;
  if (const CDefaultShaderArgs *pda = dynamic_cast<const CDefaultShaderArgs *>(psa)) {
    rc.rc_colFill = pda->sp_colFill.value;
    rc.rc_colWire = pda->sp_colWire.value;
  }
  rs_arcCalls.push_back(rc);
  // The call is recorded first, so a nested draw finds the outer record already in place.
  if (rs_fnInside) rs_fnInside();
  return rs_iResult;
}

// Depth calls record no colours and do not run rs_fnInside.
INDEX CRtkShader::RenderDepth(CShaderArgs *psa, const FLOAT *, BOOL) {
  SRtkCall rc;
  rc.rc_bDepth = TRUE;
  rc.rc_psa = psa;
  rs_arcCalls.push_back(rc);
  return rs_iResult;
}

void CRtkShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  // The base class fills the state first, so the values set below have the last word.
  CShader::GetShaderState(psa, pss, iKind);
  pss->iMaxBones = rs_iMaxBones;
  if (const CRtkArgs *pra = dynamic_cast<const CRtkArgs *>(psa)) pss->bOpaque = pra->rta_bOpaque.value;
}

CDataType *CRtkModifier::mdGetDataType(void) const { return mdTypeOf<CRtkModifier>(); }
void CRtkModifier::CopyFrom(const CShaderModifier &smOther) {
  const CRtkModifier *pOther = dynamic_cast<const CRtkModifier *>(&smOther);
  if (pOther == nullptr) return;
  rm_idSource = pOther->rm_idSource;
  rm_idDestination = pOther->rm_idDestination;
  rm_savColor.CopyFrom(pOther->rm_savColor);
}
CShaderModifier *CRtkModifier::Clone(void) const { return rtkNewModifier(rm_idDestination.GetName(), rm_savColor.value); }

CRtkModifier *rtkNewModifier(const char *strDestination, COLOR col) {
  return memNewTypedObject<CRtkModifier>(mdTypeOf<CRtkModifier>(), strDestination, col);
}
// With rm_idSource set, the value comes from the record of that name: a red "tint" renamed to
// "base color" stays red even if this modifier holds blue.
void CRtkModifier::Apply(void) { shaSetArgumentOverride(rm_idSource, rm_idDestination, &rm_savColor); }

namespace {
// Modifiers find members by these display names, so changing a text here breaks the overrides that
// use it.
constexpr SDeclMember _admRtkArgs[] = {
  MD_MEMBER(CRtkArgs, rta_colBase, "CShaderArgValCOLOR").Display("base color"),
  MD_MEMBER(CRtkArgs, rta_fGloss, "CShaderArgValFLOAT").Display("gloss"),
  MD_MEMBER(CRtkArgs, rta_bOpaque, "CShaderArgValBOOL").Display("opaque"),
};
constexpr SDeclRecord _adrRenderTestKit[] = {
  mdStruct<CRtkArgs>("CRtkArgs").Base("CShaderArgs").Members(_admRtkArgs),
  mdStruct<CRtkForeignArgs>("CRtkForeignArgs").Base("CShaderArgs"),
  mdStruct<CRtkModifier>("CRtkModifier").Base("CShaderModifier"),
};
}  // namespace

MD_DECLARE_BLOCK("RenderTestKit", "Types", _adrRenderTestKit);

Ptr<CRtkShader> rtkNewShader(BOOL bDefaultArgs) {
  SShaderArgsPrototype *psap =
    bDefaultArgs ? shaObtainArgsPrototype<CDefaultShaderArgs>() : shaObtainArgsPrototype<CRtkArgs>();
  // CRtkShader has no record in this block, so it is created under the declared type of its base
  // class.
  return Ptr<CRtkShader>(memNewTypedObject<CRtkShader>(mdTypeOf<CShader>(), psap));
}

CRtkScene::CRtkScene() {
  rttDeclareCore("Engine");
  // Other tests declare the engine's blocks again, which makes new types of
  // the argument values; the kit's members stay bound to the types they
  // first found, so declare them again to bind to the ones now in force.
  if (modFindModule("RenderTestKit") == nullptr) {
    mdDeclareModule("RenderTestKit");
  } else {
    mdDeclareModuleBlocks("RenderTestKit");
  }
  rs_pvrcPrevious = renSetCurrentView(&rs_vrc);
  rs_pshDefault = rtkNewShader(TRUE);
  shaSetDefaultShader(rs_pshDefault, &rs_saDefault);
}

CRtkScene::~CRtkScene() {
  // The default arguments belong to this scene, so they are withdrawn before its members are
  // destroyed. The same holds for the view below.
  shaSetDefaultShader(nullptr, nullptr);
  renSetCurrentView(rs_pvrcPrevious);
}
