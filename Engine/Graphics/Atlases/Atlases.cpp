/*
 * Keeps a plain pointer to the current static atlas behind a setter and a getter, and declares
 * both atlas types to the reflection system, where only the static atlas lists a member.
 */
#include "Engine/Graphics/Atlases/Atlases.h"
#include "Engine/Reflection/Declare/Declare.h"

static CStaticAtlas *tex_psaCurrent = nullptr;

CDataType *CStaticAtlas::mdGetDataType(void) const { return mdTypeOf<CStaticAtlas>(); }
CDataType *CLightmapAtlas::mdGetDataType(void) const { return mdTypeOf<CLightmapAtlas>(); }

// Null is accepted and leaves no current atlas.
void texSetCurrentStaticAtlas(CStaticAtlas *psa) { tex_psaCurrent = psa; }
CStaticAtlas *texGetCurrentStaticAtlas(void) { return tex_psaCurrent; }

static constexpr SDeclMember _admStaticAtlas[] = {
  MD_MEMBER(CStaticAtlas, sa_bPerWorld, "BOOL"),
};
static constexpr SDeclRecord _adrAtlases[] = {
  mdStruct<CStaticAtlas>("CStaticAtlas").Base("CResource").Members(_admStaticAtlas),
  mdStruct<CLightmapAtlas>("CLightmapAtlas").Base("CObject"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/Atlases", _adrAtlases);
