/*
 * Declares the class to reflection with CPrimitiveRenderable as its base and no members of its
 * own, so mdGetDataType can report the exact type.
 */
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CEditorPrimitiveRenderable::mdGetDataType(void) const { return mdTypeOf<CEditorPrimitiveRenderable>(); }

static constexpr SDeclRecord _adrEditorPrimitive[] = {
  mdStruct<CEditorPrimitiveRenderable>("CEditorPrimitiveRenderable").Base("CPrimitiveRenderable"),
};
MD_DECLARE_BLOCK("Engine", "Rendering/EditorPrimitiveRenderable", _adrEditorPrimitive);
