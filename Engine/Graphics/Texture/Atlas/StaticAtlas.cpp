#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Reflection/Declare/Declare.h"

static CStaticAtlas *tex_psaCurrent = nullptr;

CDataType *CStaticAtlas::mdGetDataType(void) const { return mdTypeOf<CStaticAtlas>(); }

void texSetCurrentStaticAtlas(CStaticAtlas *psa) { tex_psaCurrent = psa; }
CStaticAtlas *texGetCurrentStaticAtlas(void) { return tex_psaCurrent; }

static constexpr SDeclMember _admStaticAtlas[] = {
  MD_MEMBER(CStaticAtlas, sa_bPerWorld, "BOOL"),
};
static constexpr SDeclRecord _adrStaticAtlas[] = {
  mdStruct<CStaticAtlas>("CStaticAtlas").Base("CResource").Members(_admStaticAtlas),
};
MD_DECLARE_BLOCK("Engine", "Graphics/StaticAtlas", _adrStaticAtlas);
