/*
 * Implements the font resource's lifetime, its checked reading from a stream, its reflected layout
 * and its registration as a file type. Reading goes through ReadFont_t, which replaces the default
 * read operation in the type's table: it runs the default read first and then refuses fonts that
 * could not be laid out or sampled. The service functions register the file type and the built-in
 * font as the default for "CFont", and undo both on stopping.
 */
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include <array>

void (*fnt_pReleaseFontEdit)(CFont *pfnt) = nullptr;

CFont::CFont() {
  fnt_afcFontCharacters.SetAllocationStep(16);
  fnt_aiCharacterLUT.SetAllocationStep(16);
}

CFont::~CFont() {
  // The hook gets the font while its glyphs, table and texture are still present, so it runs
  // before they are cleared.
  if (fnt_pefEdit != nullptr && fnt_pReleaseFontEdit != nullptr) fnt_pReleaseFontEdit(this);
  fnt_pefEdit = nullptr;
  fnt_afcFontCharacters.Clear();
  fnt_aiCharacterLUT.Clear();
  fnt_ptexFont = nullptr;
}

CDataType *CFont::mdGetDataType(void) const { return mdTypeOf<CFont>(); }

// GetCharacter returns a reference, so it needs an object that outlives the call for fonts without
// glyphs. The default member values make it an empty glyph with advance 0 and no image.
const CFontCharacter CFont::fnt_fcNone;

// A font stored in format 1 or below gets a new, empty static texture in
// place of the texture it referred to. A font without a positive cell height
// and fixed width cannot be laid out, nor one whose glyph rectangles reach
// outside its texture: both are refused like a damaged file.
static void ReadFont_t(CExceptionContext &ec, CMetaValue &mv) {
  // Without a stored type the data counts as the current format, and the texture that was read is
  // kept.
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : FNT_FORMAT;
  mdReadDefault_t(ec, mv);
  // After a failed read, or without a target object, there is no font to check.
  if (ec.HasException() || mv.mv_pvValue == nullptr) return;
  CFont *pfnt = static_cast<CFont *>(mv.mv_pvValue);
  if (pfnt->fnt_pixScrCellHeight <= 0 || pfnt->fnt_pixScrCellFixWidth <= 0) {
    ec.SetErrorF("CFont::Read_t(): Font '%1' has a cell height of %2 and a fixed width of %3; both must be above 0.",
                 mdGetCurrentReadStreamName(), pfnt->fnt_pixScrCellHeight, pfnt->fnt_pixScrCellFixWidth);
    return;
  }
  if (slFormat <= 1) pfnt->fnt_ptexFont = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Glyph rectangles lie in the texture: in the one read, when it is at the
  // width the rectangles were made for, else in the largest a texture can be.
  SQUAD sqWidth = TEX_MAX_SIDE, sqHeight = TEX_MAX_SIDE;
  // A texture without a size, or at another width than the rectangles were made for, gives no
  // usable limit, so the largest side stays in force.
  CTexture *ptex = pfnt->fnt_ptexFont.Get();
  if (ptex != nullptr && ptex->GetWidth() > 0 && ptex->GetHeight() > 0 &&
      ptex->GetWidth() == pfnt->fnt_pixTexOriginalWidth) {
    sqWidth = ptex->GetWidth();
    sqHeight = ptex->GetHeight();
  }
  for (INDEX i = 0; i < pfnt->fnt_afcFontCharacters.Count(); i++) {
    const CFontCharacter &fc = pfnt->fnt_afcFontCharacters[i];
    // The sums are made in SQUAD because a damaged file can hold offsets near the SLONG limit,
    // where adding the size would overflow. In a 128 texel wide texture a glyph at 118 with width
    // 10 ends at 128 and passes; at 120 it would end at 130 and is refused.
    const BOOL bInside = fc.fc_slTexOffsetX >= 0 && fc.fc_slTexOffsetY >= 0 && fc.fc_slTexCharSizeX >= 0 &&
                         fc.fc_slTexCharSizeY >= 0 && (SQUAD)fc.fc_slTexOffsetX + fc.fc_slTexCharSizeX <= sqWidth &&
                         (SQUAD)fc.fc_slTexOffsetY + fc.fc_slTexCharSizeY <= sqHeight;
    if (bInside) continue;
    ec.SetErrorF("CFont::Read_t(): Font '%1' has glyph %2 at (%3, %4) of %5 x %6 texels, outside its %7 x %8 "
                 "texture.",
                 mdGetCurrentReadStreamName(), i, fc.fc_slTexOffsetX, fc.fc_slTexOffsetY, fc.fc_slTexCharSizeX,
                 fc.fc_slTexCharSizeY, sqWidth, sqHeight);
    return;
  }
}

namespace {

constexpr INDEX ctFontGlue = (INDEX)md_adoGlue<CFont>.size();
// Copies the operations generated for the class and appends the read operation in one extra slot.
// It runs at compile time, so the table is a constant.
constexpr std::array<SDeclOperation, ctFontGlue + 1> MakeFontOperations(void) {
  std::array<SDeclOperation, ctFontGlue + 1> ado{};
  for (INDEX i = 0; i < ctFontGlue; i++) ado[i] = md_adoGlue<CFont>[i];
  ado[ctFontGlue] = {DTOB_READ, &mdOperationOf<&ReadFont_t>};
  return ado;
}
// The declaration record below takes a pointer to this array's data, so it must have static
// storage.
constexpr auto adoFont = MakeFontOperations();

constexpr SDeclMember _admFontCharacter[] = {
  MD_MEMBER(CFontCharacter, fc_slTexOffsetX, "SLONG"),
  MD_MEMBER(CFontCharacter, fc_slTexOffsetY, "SLONG"),
  MD_MEMBER(CFontCharacter, fc_slTexCharSizeX, "SLONG"),
  MD_MEMBER(CFontCharacter, fc_slTexCharSizeY, "SLONG"),
  MD_MEMBER(CFontCharacter, fc_slScrCellOffsetX, "SLONG"),
  MD_MEMBER(CFontCharacter, fc_slScrCellOffsetY, "SLONG"),
  MD_MEMBER(CFontCharacter, fc_ulScrCellWidth, "ULONG"),
  MD_MEMBER(CFontCharacter, fc_sbTexIndex, "SBYTE"),
};
constexpr SDeclMember _admFont[] = {
  MD_MEMBER(CFont, fnt_pixScrCellBaseLine, "PIX"),
  MD_MEMBER(CFont, fnt_pixScrCellFixWidth, "PIX"),
  MD_MEMBER(CFont, fnt_pixScrCellHeight, "PIX"),
  MD_MEMBER(CFont, fnt_pixTexOriginalWidth, "PIX"),
  MD_MEMBER(CFont, fnt_ptexFont, mdByIndex(0)),
  MD_MEMBER(CFont, fnt_afcFontCharacters, mdByIndex(1)),
  MD_MEMBER(CFont, fnt_aiCharacterLUT, mdByIndex(2)),
  MD_MEMBER(CFont, fnt_pefEdit, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
};
// The first argument of the four leading types is the number mdByIndex uses in _admFont.
// Renumbering one means changing the member that refers to it.
constexpr SDeclRecord _adrFont[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<CFontCharacter>", "CFontCharacter"),
  mdStaticStackArrayType(2, "CStaticStackArray<INDEX>", "INDEX"),
  mdPointerType(3, "CObject*", "CObject"),
  mdStruct<CFontCharacter>("CFontCharacter").Members(_admFontCharacter),
  mdStruct<CFont>("CFont")
    .Base("CResource")
    .Format(FNT_FORMAT)
    .Members(_admFont)
    .Operations(SDeclList<SDeclOperation>(adoFont.data(), (INDEX)adoFont.size())),
};

// Registering and unregistering pass the same five strings, so the two calls cannot drift apart.
const char *const _astrFontBrowse[5] = {"CFont", "Font", "*.fnt", "CFont", "Font"};

// The registration takes a function returning CResource *, and a function pointer is not converted
// from one returning CFont *.
CResource *CreateBuiltInFontResource(void) { return fntCreateBuiltInFont(); }

}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/Font", _adrFont);

void svcStartFont(void) {
  // The file type is registered only where browse information exists; the default resource is
  // registered in either case.
  if (resGetBrowseInfo() != nullptr) {
    resRegisterFileType(_astrFontBrowse[0], _astrFontBrowse[1], _astrFontBrowse[2], _astrFontBrowse[3],
                        _astrFontBrowse[4]);
  }
  resRegisterDefaultResource(IDENT::FromString("CFont"), CreateBuiltInFontResource);
}

// Undoes the start in reverse order. The default resource is named together with its function, as
// when it was registered.
void svcStopFont(void) {
  resUnregisterDefaultResource(IDENT::FromString("CFont"), CreateBuiltInFontResource);
  if (resGetBrowseInfo() != nullptr) {
    resUnregisterFileType(_astrFontBrowse[0], _astrFontBrowse[1], _astrFontBrowse[2], _astrFontBrowse[3],
                          _astrFontBrowse[4]);
  }
}
