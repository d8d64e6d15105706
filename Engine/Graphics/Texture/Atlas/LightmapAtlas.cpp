/*
 * Finds light-map pages by index and declares the atlas and its part record to reflection, which
 * reaches their members through the tables below.
 */
#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CLightmapAtlas::mdGetDataType(void) const { return mdTypeOf<CLightmapAtlas>(); }

CTexture *CLightmapAtlas::GetPage(INDEX iPage) {
  // The index is checked before the array is touched: with three pages, -1 and 3 both give null.
  if (iPage < 0 || iPage >= la_aptxTextures.Count()) return nullptr;
  return la_aptxTextures[iPage].Get();
}

namespace {
// The aliases do not follow member order (lap_boxPart is last but has "2"), so they cannot be
// worked out from the position in the table.
constexpr SDeclMember _admLightmapAtlasPart[] = {
  MD_MEMBER(CLightmapAtlasPart, lap_ulEntityID, "ULONG").Alias("1"),
  MD_MEMBER(CLightmapAtlasPart, lap_idAtlasGroup, "IDENT").Alias("4"),
  MD_MEMBER(CLightmapAtlasPart, lap_iTexture, "INDEX").Alias("3"),
  MD_MEMBER(CLightmapAtlasPart, lap_boxPart, "Box2l").Alias("2"),
};
constexpr SDeclMember _admLightmapAtlas[] = {
  MD_MEMBER(CLightmapAtlas, la_aptxTextures, mdByIndex(1)).Alias("3"),
  MD_MEMBER(CLightmapAtlas, la_alapParts, mdByIndex(2)).Alias("6"),
  MD_MEMBER(CLightmapAtlas, la_pixMaxAtlasSize, "PIX").Alias("4"),
  MD_MEMBER(CLightmapAtlas, la_pixMaxPaddingSize, "PIX").Alias("5"),
  MD_MEMBER(CLightmapAtlas, la_bAppendPrebakedDynamicLights, "BOOL").Alias("7"),
};
// The numbers 0 to 2 of the container types are what mdByIndex refers to, here and in the member
// table above; renumber them together.
constexpr SDeclRecord _adrLightmapAtlas[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticArrayType(1, "CStaticArray<Ptr<CTexture> >", mdByIndex(0)),
  mdStaticStackArrayType(2, "CStaticStackArray<CLightmapAtlasPart>", "CLightmapAtlasPart"),
  mdStruct<CLightmapAtlasPart>("CLightmapAtlasPart").Members(_admLightmapAtlasPart),
  mdStruct<CLightmapAtlas>("CLightmapAtlas").Base("CObject").Members(_admLightmapAtlas),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/LightmapAtlas", _adrLightmapAtlas);
