/*
 * Declares the standard shader's vertex and pixel programs on the GL device and maps pixel codes
 * to program handles and back. Set-up fills the fixed slots of one shared table and keeps the
 * pixel source and common macros. Lookups with variant bits later use that text to declare further
 * programs on demand and append them to the table. Release empties table and text together, so
 * lookups yield 0 until set-up has run again.
 */
#include "Shaders/Standard/StandardShaderService.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

SStandardShaderPrograms sha_sspStandardShader;

static SVC_REGISTER(StandardShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, shaSetupStandardShaderPrograms,
                    shaReleaseStandardShaderPrograms);

#define SHA_STANDARD_VERTEX_SOURCE "Shaders/StandardShader.vsh"
#define SHA_STANDARD_PIXEL_SOURCE "Shaders/StandardShader.psh"

BOOL shaIsStandardPixelCodeDeclared(INDEX iCode) {
  if (iCode <= 0 || iCode >= SHA_STANDARD_PIXEL_SLOTS) return FALSE;
  // The light code is the low five bits; code 0 was already refused above, so slot 0 stays empty.
  if (!shaIsValidLightCode(iCode & 0x1F)) return FALSE;
  // A detail map needs the normal map bit: with a valid light code, 0x600 passes and 0x400 alone
  // does not.
  return (iCode & SHA_STANDARD_DETAIL_MAP) == 0 || (iCode & SHA_STANDARD_NORMAL_MAP) != 0;
}

CString shaGetStandardPixelMacros(const CString &strCommon, INDEX iCode) {
  // The order must follow the feature bits, since entry n belongs to bit 0x20 << n: entry 0 is
  // 0x20, entry 6 is 0x800.
  static const char *const astrFeatures[] = {"HAS_SPECULARITY=1;", "HAS_SPHARMONICS=1;", "HAS_COATING=1;",
                                             "HAS_PARALLAX=1;",    "HAS_NORMAL_MAP=1;",  "HAS_DETAIL_MAP=1;",
                                             "BAKING=1;"};
  CString strMacros = strCommon + shaGetLightCodeMacros(iCode & 0x1F);
  for (INDEX iBit = 0; iBit < (INDEX)(sizeof(astrFeatures) / sizeof(astrFeatures[0])); iBit++) {
    if (iCode & (0x20 << iBit)) strMacros += astrFeatures[iBit];
  }
  return strMacros;
}

CString shaGetStandardVariantMacros(const CString &strCommon, ULONG ulCode) {
  // The mask strips the variant bits, so the text begins exactly like that of the plain slot the
  // variant is based on.
  CString strMacros = shaGetStandardPixelMacros(strCommon, (INDEX)(ulCode & (SHA_STANDARD_PIXEL_SLOTS - 1)));
  static const char *const astrExtra[] = {"EXTRA_DISTANT_LIGHTS=", "EXTRA_SPOT_LIGHTS=", "EXTRA_OMNI_LIGHTS="};
  for (INDEX iKind = 0; iKind < 3; iKind++) {
    // Two bits per kind, distant lowest. For 0x9000 the shifted value is 9 (binary 1001), giving
    // one distant light, two spot lights and no omni; a zero count adds no macro.
    const ULONG ulCount = (ulCode >> (SHA_STANDARD_EXTRA_SHIFT + iKind * 2)) & 3;
    if (ulCount != 0) strMacros += CString::PrintF("%1%2;", astrExtra[iKind], (INDEX)ulCount);
  }
  static const char *const astrWithout[] = {"NO_BLEND_MASK=1;", "NO_HEIGHT_MAP=1;", "NO_GLOSS_MAP=1;",
                                            "NO_LIGHT_MAP=1;", "NO_FAST_LIGHT=1;"};
  // Same scheme as the feature bits: entry n belongs to 0x40000 << n, so the order of the names is
  // bound to the constants in the header.
  for (INDEX iBit = 0; iBit < (INDEX)(sizeof(astrWithout) / sizeof(astrWithout[0])); iBit++) {
    if (ulCode & (SHA_STANDARD_NO_BLEND_MASK << iBit)) strMacros += astrWithout[iBit];
  }
  return strMacros;
}

// The sources the variants are declared from, kept while the service runs.
static CString _strPixelSource, _strCommonMacros;

INDEX shaGetStandardPixelProgram(ULONG ulCode) {
  SStandardShaderPrograms &ssp = sha_sspStandardShader;
  const INDEX iSlot = (INDEX)(ulCode & (SHA_STANDARD_PIXEL_SLOTS - 1));
  // Refuses bits outside the slot and variant ranges, such as 0x800000, which would otherwise be
  // dropped by the slot mask or stored as a variant of their own.
  if ((ulCode & ~(ULONG)(SHA_STANDARD_PIXEL_SLOTS - 1) & ~SHA_STANDARD_VARIANT_MASK) != 0) return 0;
  // An empty slot also rules out its variants. This covers invalid 12-bit codes as well as a table
  // that is not set up.
  if (ssp.ssp_aiPixelPrograms[iSlot] == 0) return 0;
  if ((ulCode & SHA_STANDARD_VARIANT_MASK) == 0) return ssp.ssp_aiPixelPrograms[iSlot];
  // The two arrays run in parallel: index i holds a code in one and its handle in the other, so
  // they must be pushed and cleared together.
  for (INDEX i = 0; i < ssp.ssp_aulVariantCodes.Count(); i++) {
    if (ssp.ssp_aulVariantCodes[i] == ulCode) return ssp.ssp_aiVariantPrograms[i];
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || _strPixelSource == "") return 0;
  const INDEX iProgram =
    pgd->DeclarePixelProgram(_strPixelSource, "main", shaGetStandardVariantMacros(_strCommonMacros, ulCode));
  // A failed declaration is not stored, so the next request for this code tries again.
  if (iProgram == 0) return 0;
  ssp.ssp_aulVariantCodes.Push(ulCode);
  ssp.ssp_aiVariantPrograms.Push(iProgram);
  return iProgram;
}

SQUAD shaFindStandardPixelCode(INDEX iProgram) {
  const SStandardShaderPrograms &ssp = sha_sspStandardShader;
  // Empty slots hold 0, so without this test handle 0 would match slot 0 and return 0 instead of
  // -1.
  if (iProgram == 0) return -1;
  for (INDEX i = 0; i < SHA_STANDARD_PIXEL_SLOTS; i++) {
    if (ssp.ssp_aiPixelPrograms[i] == iProgram) return i;
  }
  for (INDEX i = 0; i < ssp.ssp_aiVariantPrograms.Count(); i++) {
    if (ssp.ssp_aiVariantPrograms[i] == iProgram) return ssp.ssp_aulVariantCodes[i];
  }
  return -1;
}

void shaReleaseStandardShaderPrograms(void) {
  SStandardShaderPrograms &ssp = sha_sspStandardShader;
  shaReleaseVertexAndPixelPrograms(SHA_STANDARD_VERTEX_PROGRAMS, ssp.ssp_aiVertexPrograms, SHA_STANDARD_PIXEL_SLOTS,
                                   ssp.ssp_aiPixelPrograms);
  // The handles must be released before the arrays are cleared, as the count and the item pointer
  // come from them.
  shaReleaseProgramHandles(ssp.ssp_aiVariantPrograms.Count(), ssp.ssp_aiVariantPrograms.sa_pItems);
  ssp.ssp_aiVariantPrograms.Clear();
  ssp.ssp_aulVariantCodes.Clear();
  _strPixelSource.Clear();
  _strCommonMacros.Clear();
}

// The source's text; the empty string, printed, when it cannot be read.
static CString ReadSource(const char *strName) {
  // A read error is caught in this local context and ends here; callers only test for the empty
  // string.
  CExceptionContext ec;
  CString strText = shaGetSourceText(ec, strName);
  if (ec.HasException()) {
    conInfo("%1\n", ec.GetText());
    return CString();
  }
  return strText;
}

void shaSetupStandardShaderPrograms(void) {
  // Runs before the early returns below, so a restart without a usable device or source leaves no
  // handles from the previous run.
  shaReleaseStandardShaderPrograms();
  // Programs exist only on the GL device; the software device shades with
  // its own routine.
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return;
  const CString strCommon = shaGetCommonMacros();

  const CString strVertex = ReadSource(SHA_STANDARD_VERTEX_SOURCE);
  if (strVertex == "") return;
  // Indexed by the SHA_STANDARD_VS_ constants: plain, instancing, baking.
  static const char *const astrVertexMacros[SHA_STANDARD_VERTEX_PROGRAMS] = {"", "INSTANCING=1;", "BAKING=1;"};
  SStandardShaderPrograms &ssp = sha_sspStandardShader;
  for (INDEX i = 0; i < SHA_STANDARD_VERTEX_PROGRAMS; i++) {
    ssp.ssp_aiVertexPrograms[i] = pgd->DeclareVertexProgram(strVertex, "main", astrVertexMacros[i]);
  }

  const CString strPixel = ReadSource(SHA_STANDARD_PIXEL_SOURCE);
  // The vertex programs stay declared in this case, while all pixel slots remain 0.
  if (strPixel == "") return;
  // Stored only once the source has been read; an empty text makes variant requests return 0.
  _strPixelSource = strPixel;
  _strCommonMacros = strCommon;
  for (INDEX iCode = 1; iCode < SHA_STANDARD_PIXEL_SLOTS; iCode++) {
    if (!shaIsStandardPixelCodeDeclared(iCode)) continue;
    ssp.ssp_aiPixelPrograms[iCode] =
      pgd->DeclarePixelProgram(strPixel, "main", shaGetStandardPixelMacros(strCommon, iCode));
  }
}
