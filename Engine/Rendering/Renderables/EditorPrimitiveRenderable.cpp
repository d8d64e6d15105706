#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CEditorPrimitiveRenderable::mdGetDataType(void) const { return mdTypeOf<CEditorPrimitiveRenderable>(); }

static constexpr SDeclMember _admEditorPrimitive[] = {
  MD_MEMBER(CEditorPrimitiveRenderable, epr_iKind, "INDEX"),
  MD_MEMBER(CEditorPrimitiveRenderable, epr_vSize, "Vector3f"),
  MD_MEMBER(CEditorPrimitiveRenderable, epr_colColor, "COLOR"),
};
static constexpr SDeclRecord _adrEditorPrimitive[] = {
  mdStruct<CEditorPrimitiveRenderable>("CEditorPrimitiveRenderable").Base("CRenderable").Members(_admEditorPrimitive),
};
MD_DECLARE_BLOCK("Engine", "Rendering/EditorPrimitiveRenderable", _adrEditorPrimitive);
