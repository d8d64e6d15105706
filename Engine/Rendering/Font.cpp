/*
 * Declares CFont to the metadata system, with its members, base and stored format, and adds a read
 * step that repairs old fonts after the default reader has filled them.
 */
#include "Engine/Rendering/Font.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include <array>

CDataType *CFont::mdGetDataType(void) const { return mdTypeOf<CFont>(); }

// A font stored in format 1 or below gets a new, empty static texture in
// place of the texture it referred to.
static void ReadFont_t(CExceptionContext &ec, CMetaValue &mv) {
  // Without a stored type the current format is assumed, so the texture that was read is kept.
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : FNT_FORMAT;
  mdReadDefault_t(ec, mv);
  if (ec.HasException() || mv.mv_pvValue == nullptr || slFormat > 1) return;
  static_cast<CFont *>(mv.mv_pvValue)->fnt_ptexFont = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
}

namespace {
constexpr INDEX ctFontGlue = (INDEX)md_adoGlue<CFont>.size();
// Copies the generated operations and appends the reader last: with 4 glue entries the array has
// 5, and ReadFont_t sits at index 4.
constexpr std::array<SDeclOperation, ctFontGlue + 1> MakeFontOperations(void) {
  std::array<SDeclOperation, ctFontGlue + 1> ado{};
  for (INDEX i = 0; i < ctFontGlue; i++) ado[i] = md_adoGlue<CFont>[i];
  ado[ctFontGlue] = {DTOB_READ, &mdOperationOf<&ReadFont_t>};
  return ado;
}
constexpr auto adoFont = MakeFontOperations();

constexpr SDeclMember _admFont[] = {
  MD_MEMBER(CFont, fnt_pixScrCellFixWidth, "PIX"),
  MD_MEMBER(CFont, fnt_pixScrCellHeight, "PIX"),
  MD_MEMBER(CFont, fnt_ptexFont, mdByIndex(0)),
};
// The index 0 given to the pointer type is what mdByIndex(0) in _admFont refers to, so the two
// must agree.
constexpr SDeclRecord _adrFont[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CFont>("CFont")
    .Base("CResource")
    .Format(FNT_FORMAT)
    .Members(_admFont)
    .Operations(SDeclList<SDeclOperation>(adoFont.data(), (INDEX)adoFont.size())),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/Font", _adrFont);
