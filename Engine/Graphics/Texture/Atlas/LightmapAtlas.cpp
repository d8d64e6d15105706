#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CLightmapAtlas::mdGetDataType(void) const { return mdTypeOf<CLightmapAtlas>(); }

static constexpr SDeclRecord _adrLightmapAtlas[] = {
  mdStruct<CLightmapAtlas>("CLightmapAtlas").Base("CObject"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/LightmapAtlas", _adrLightmapAtlas);
