// The texture interface, its defaults and the registry of live textures.

#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <vector>

// Textures are made and deleted on the resource-loader thread too.
// The lock and the registry are never destroyed: textures held by other
// statics (fonts, caches) leave the registry while the program's statics are
// torn down, in any order.
CSyncMutex &texGetTextureListLock(void) {
  // The language runs this initialiser once even when two threads make the first call together, so
  // both get the same mutex.
  static CSyncMutex *psmTextureList = new CSyncMutex;
  return *psmTextureList;
}

static std::vector<CTexture *> &LiveTextures(void) {
  static std::vector<CTexture *> *paptx = new std::vector<CTexture *>;
  return *paptx;
}

// The count holds only as long as the list lock does. A walk takes the lock around its whole loop;
// as it is recursive, the locking in here and in texGetLiveTexture nests within it.
INDEX texGetLiveTextureCount(void) {
  CSyncLock sl(texGetTextureListLock());
  return (INDEX)LiveTextures().size();
}

CTexture *texGetLiveTexture(INDEX i) {
  CSyncLock sl(texGetTextureListLock());
  std::vector<CTexture *> &aptx = LiveTextures();
  // An index outside the list gives null, so a walk whose count has gone stale doesn't read past
  // the end.
  return i >= 0 && i < (INDEX)aptx.size() ? aptx[(size_t)i] : nullptr;
}

static void EnterRegistry(CTexture *ptx) {
  CSyncLock sl(texGetTextureListLock());
  LiveTextures().push_back(ptx);
}

CTexture::CTexture() { EnterRegistry(this); }
// A copy is a separate live texture and gets its own entry. Assignment copies nothing and leaves
// the registry alone.
CTexture::CTexture(const CTexture &other) : CResource(other) { EnterRegistry(this); }

CTexture::~CTexture() {
  CSyncLock sl(texGetTextureListLock());
  // The last entry moves into the freed place.
  std::vector<CTexture *> &aptx = LiveTextures();
  for (size_t i = 0; i < aptx.size(); i++) {
    if (aptx[i] != this) continue;
    // Removal doesn't keep the order: deleting B from A, B, C, D leaves A, D, C. A forward walk
    // that deletes the entry at i must look at i again, or it misses the one moved there. When the
    // entry is itself the last, it is assigned to itself and popped.
    aptx[i] = aptx.back();
    aptx.pop_back();
    break;
  }
}

void CTexture::GetDescription(CString &strOut) {
  CExceptionContext ec;
  const INDEX ctBytes = resMeasureResource_t(ec, this);
  // A failed measurement is only logged; the description is still built with the size that was
  // returned.
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  const ULONG ulFlags = GetFlags();
  const TexFormat tf = GetFormat();
  // The size is in units of 1024 x 1024 bytes, so 1572864 bytes print as 1.50. The traits follow
  // in a fixed order, and mipmaps are the one trait named when missing.
  strOut = CString::PrintF("%1x%2 (%3 MB)", GetWidth(), GetHeight(),
                           fmtOption((FLOAT)((DOUBLE)ctBytes / (1024.0 * 1024.0)), ".2f"));
  if (texHasAlpha(tf)) strOut += ", A";
  if (texIsCompressed(tf)) strOut += ", C";
  if (ulFlags & TXF_NORMAP) strOut += ", NorMap";
  if (ulFlags & TXF_CUBEMAP) strOut += ", Cube";
  if (!(ulFlags & TXF_MIPMAPS)) strOut += ", NoMips";
  if (ulFlags & TXF_CONSTANT) strOut += ", Const";
  if (ulFlags & TXF_ATLAS) strOut += ", Atlas";
  if (ulFlags & TXF_RESIDENT) strOut += ", Resident";
  strOut += ";";
}

// The header names the row's columns at the row's widths: the atlas column
// stands where a frame count would.
void CTexture::GetStatistics(CString astrOut[3]) {
  CExceptionContext ec;
  const INDEX ctBytes = resMeasureResource_t(ec, this);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  const ULONG ulFlags = GetFlags();
  const TexFormat tf = GetFormat();
  // Both words of each pair below are padded to one width, which is also the width of the column's
  // header: " NoAlpha" and "   Alpha" both take 8 characters. A changed word or width must be
  // matched in the header.
  CString strRow = CString::PrintF("%1,", fmtOption((FLOAT)((DOUBLE)ctBytes / (1024.0 * 1024.0)), "9.2f"));
  strRow += CString::PrintF("%1,", fmtOption(GetWidth(), "6"));
  strRow += CString::PrintF("%1,", fmtOption(GetHeight(), "7"));
  strRow += texHasAlpha(tf) ? "   Alpha," : " NoAlpha,";
  strRow += texIsCompressed(tf) ? "   Compr," : " NoCompr,";
  strRow += (ulFlags & TXF_MIPMAPS) ? "    Mips," : "  NoMips,";
  strRow += (ulFlags & TXF_CUBEMAP) ? "     Cube," : " Non-Cube,";
  strRow += (ulFlags & TXF_CONSTANT) ? "     Const," : " Non-Const,";
  strRow += (ulFlags & TXF_ATLAS) ? "     Atlas," : " Non-Atlas,";
  strRow += (ulFlags & TXF_NORMAP) ? "  NormalMap" : " Non-NorMap";
  astrOut[0] = strRow;
  astrOut[1] = CString::PrintF("%1,%2,%3,%4,%5,%6,%7,%8,%9,", fmtOption("Size [MB]", "9"), fmtOption("Width", "6"),
                               fmtOption("Height", "7"), fmtOption("Alpha", "8"), fmtOption("Compr", "8"),
                               fmtOption("MipMaps", "8"), fmtOption("CubeMap", "9"), fmtOption("Constant", "10"),
                               fmtOption("Atlas", "10"));
  // The last column has no comma after it, in the header as in the row.
  astrOut[1] += CString::PrintF("%1", fmtOption("NormalMap", "11"));
  astrOut[2] = "TextureRelated.csv";
}

void CTexture::CollectFileNames(CString &strFile, CString &strSources) {
  CString strName = obGetOwningFileName(this);
  if (strHasSuffix(strName, ".tex")) {
    const CString strBase = strName.GetFileDirectory() + strName.GetFileBaseName();
    const CString strPSD = strBase + ".psd";
    // For "a/b.tex" this gives "a/b.psd" if that file exists, else "a/b.tga", which is named
    // without checking that it exists.
    strName = filFileExists(strPSD) ? strPSD : strBase + ".tga";
  }
  if (strName != "") {
    if (strSources != "") strSources += " ";
    // The quotes keep a name with spaces together in the space-separated list. A texture without
    // an owning file adds nothing.
    strSources += "\"" + strName + "\"";
  }
  CResource::CollectFileNames(strFile, strSources);
}

// The call to the two-argument form is virtual, so a derived class overrides that one and is
// reached from here too. An override hides this form unless the class brings it back with a using
// declaration, as CStaticTexture does.
void CTexture::Finalize(ULONG ulPlatform) { Finalize(ulPlatform, obGetOwningFileName(this)); }
void CTexture::Finalize(ULONG, const CString &) {}

// Scale 1 and offset 0 leave coordinates as they are, the mapping of a texture that fills its
// whole device texture.
Vector4f CTexture::GetUVMapping(void) { return Vector4f(1.0f, 1.0f, 0.0f, 0.0f); }
void CTexture::SetUVMapping(const Vector4f &) {}
BOOL CTexture::HasUVMapping(void) { return FALSE; }
BOOL CTexture::HasCanvas(void) { return FALSE; }
BOOL CTexture::IsClearIn(const Box2l &) { return FALSE; }
BOOL CTexture::GetInkBox(Box2l &) { return FALSE; }
void CTexture::SetAnimLength(FLOAT) {}
INDEX CTexture::GetCurrentFrame(void) { return 0; }

FLOAT CTexture::GetCurrentFrames(INDEX &iFrameA, INDEX &iFrameB) {
  // Both frames are the same and the factor is 0, so blending them gives the current frame
  // unchanged. A kind with one picture at a time needs to override only GetCurrentFrame.
  iFrameA = iFrameB = GetCurrentFrame();
  return 0.0f;
}

FLOAT CTexture::GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB) {
  // GetGfxTexture runs once for both results, so any upload or use tracking in an override happens
  // once per call.
  iTextureA = iTextureB = GetGfxTexture();
  return 0.0f;
}

BOOL CTexture::HasPixels(void) { return FALSE; }
// TRUE because the default has no pixel block that could hold pending edits.
BOOL CTexture::FreePixels(void) { return TRUE; }
void CTexture::AllocateContent(void) {}
void CTexture::Initialize(PIX, PIX, TexFormat, ULONG) {}
void CTexture::SetContent(const UBYTE *, BOOL) {}
// One second rather than 0, so a caller may divide by the length.
FLOAT CTexture::GetAnimLength(void) { return 1.0f; }
INDEX CTexture::GetFrameCount(void) { return 1; }
void CTexture::ReleaseGfxTextures(void) {}
BOOL CTexture::Upload(void) { return FALSE; }
// TRUE here, unlike the other defaults that answer FALSE: a kind that doesn't release its content
// has nothing to bring back.
BOOL CTexture::LoadContent(BOOL) { return TRUE; }
SLONG CTexture::GetContentOffset(void) { return -1; }
BOOL CTexture::LoadFromImage_t(CExceptionContext &, CStream &) { return FALSE; }
BOOL CTexture::ReloadContent_t(CExceptionContext &, CStream &) { return FALSE; }
