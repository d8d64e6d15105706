#include "Game/Rules/WorldInfo/DebugInfoRenderables.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CDebugInfoRenderable2D::mdGetDataType(void) const { return mdTypeOf<CDebugInfoRenderable2D>(); }
CDataType *CDebugInfoRenderable3D::mdGetDataType(void) const { return mdTypeOf<CDebugInfoRenderable3D>(); }
CDataType *CTranslucentDebugInfoRenderable3D::mdGetDataType(void) const {
  return mdTypeOf<CTranslucentDebugInfoRenderable3D>();
}

namespace {
constexpr SDeclRecord _adrDebugInfoRenderables[] = {
  mdStruct<CDebugInfoRenderable2D>("CDebugInfoRenderable2D").Base("CRenderable"),
  mdStruct<CDebugInfoRenderable3D>("CDebugInfoRenderable3D").Base("CRenderable"),
  mdStruct<CTranslucentDebugInfoRenderable3D>("CTranslucentDebugInfoRenderable3D").Base("CRenderable"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/WorldInfo/DebugInfoRenderables", _adrDebugInfoRenderables);
