/*
 * Ties the class to its reflection type: the record names CModelRenderable as its base, and
 * mdGetDataType answers with that type.
 */
#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CEditorModelRenderable::mdGetDataType(void) const { return mdTypeOf<CEditorModelRenderable>(); }

static constexpr SDeclRecord _adrEditorModel[] = {
  mdStruct<CEditorModelRenderable>("CEditorModelRenderable").Base("CModelRenderable"),
};
MD_DECLARE_BLOCK("Engine", "Rendering/EditorModelRenderable", _adrEditorModel);
