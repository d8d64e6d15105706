#include "Engine/Rendering/Font.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CFont::mdGetDataType(void) const { return mdTypeOf<CFont>(); }

static constexpr SDeclMember _admFont[] = {
  MD_MEMBER(CFont, fnt_pixScrCellFixWidth, "PIX"),
  MD_MEMBER(CFont, fnt_pixScrCellHeight, "PIX"),
};
static constexpr SDeclRecord _adrFont[] = {
  mdStruct<CFont>("CFont").Base("CResource").Members(_admFont),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Font", _adrFont);
