// A model renderable that only the editor draws, declared with the engine.

#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

// Looks the type up by its registered name and then builds an object on that very type, so the
// name lookup, the base relation, the object's reported type and the editor flag are checked
// together. The types must be declared first.
TEST(EditorModelRenderable, IsAModelRenderableOfTheEditorByItsEngineName) {
  rttDeclareCore("Engine");
  CDataType *pdt = mdFindDataTypeByName("CEditorModelRenderable");
  ASSERT_NE(pdt, nullptr);
  EXPECT_TRUE(mdIsDerivedFrom(pdt, mdTypeOf<CModelRenderable>()));
  CEditorModelRenderable *pemr = new (pdt) CEditorModelRenderable;
  EXPECT_EQ(pemr->mdGetDataType(), pdt);
  EXPECT_NE(pemr->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  obDeleteObject(pemr);
}
