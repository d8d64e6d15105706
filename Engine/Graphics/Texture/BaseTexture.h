#pragma once
// A texture with stored content: a pixel format, the mip chains of every
// frame and face in a byte array (plain, split into planes and/or
// zlib-packed, as the flags say), per-platform mip settings, the upload to
// the device and a pixel block (RGBA8 chains) made on demand.
//
// Content, pixel block, unpacked buffer and device textures come and go
// independently: loading leaves content and TXF_RELEASE, the upload frees
// the content, LoadContent brings it back from the file at the stored
// offset. Content is only used after ValidateContentSize accepted it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <vector>

// The version of the stored members; files below 4 are refused.
#define TEX_BASE_FORMAT 13

class CBaseTexture : public CTexture {
public:
  PIX tx_pixWidth = 0;
  PIX tx_pixHeight = 0;                 // equals the width for a cube map
  ULONG tx_ulFlags = TXF_MIPMAPS;       // TexFlags
  TexFormat tx_eFormat = TXF_RGB8;
  CStaticArray<UBYTE> tx_aubContent;
  GfxTexWrap tx_eWrapU = GFX_REPEAT;
  GfxTexWrap tx_eWrapV = GFX_REPEAT;
  COLOR tx_colBorder = 0;
  FLOAT tx_fMaxValue = 0.0f;            // saved with the content, read by nothing here
  CStaticArray<CPlatformMip> tx_apmPlatformMips;

  // Run-time state, not saved.
  UBYTE *tx_pubPixels = nullptr;        // RGBA8 chains of every frame and face
  UBYTE *tx_pubUnpacked = nullptr;      // the content unpacked, when it had to be
  SLONG tx_slUnpackedSize = 0;
  SLONG tx_slContentOffset = -1;        // of the object's data in its file
  INDEX tx_iReadVersion = 12;           // of CBaseTexture in the file read
  BOOL tx_bSwappedFile = FALSE;         // the file has the other byte order
  BOOL tx_bSwapPending = FALSE;         // the content still has it
  // Which texels of the top level on the device hold ink (alpha above 0),
  // a bit each, rows of 32-bit words; noted by the upload of a small plain
  // texture (see NoteUploadedInk), empty while nobody knows.
  std::vector<ULONG> tx_aulInk;

  CBaseTexture() = default;
  CBaseTexture(const CBaseTexture &other);
  CBaseTexture &operator=(const CBaseTexture &) = delete;
  ~CBaseTexture() override;

  CDataType *mdGetDataType(void) const override = 0;
  using CTexture::Finalize;
  void Finalize(ULONG ulPlatform, const CString &strName) override;

  PIX GetWidth(void) override { return tx_pixWidth; }
  PIX GetHeight(void) override { return tx_pixHeight; }
  SQUAD GetMemorySize(void) override;
  ULONG GetFlags(void) override { return tx_ulFlags; }
  void SetFlags(ULONG ulFlags) override { tx_ulFlags = ulFlags; }
  TexFormat GetFormat(void) override { return tx_eFormat; }
  COLOR GetBorderColor(void) override { return tx_colBorder; }
  GfxTexWrap GetWrapU(void) override { return tx_eWrapU; }
  GfxTexWrap GetWrapV(void) override { return tx_eWrapV; }
  void GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) override;
  void SetBorderColor(COLOR col) override { tx_colBorder = col; }
  void SetWrapU(GfxTexWrap gtw) override { tx_eWrapU = gtw; }
  void SetWrapV(GfxTexWrap gtw) override { tx_eWrapV = gtw; }
  void SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) override;
  UBYTE *LockPixels(INDEX iMode) override;
  BOOL HasPixels(void) override { return tx_pubPixels != nullptr; }
  BOOL FreePixels(void) override;
  void AllocateContent(void) override;
  void Initialize(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags) override;
  void SetContent(const UBYTE *pubPixels, BOOL bHasMips) override;
  void ReleaseGfxTextures(void) override;
  // The upload to the device, with quality settings, compression and proxy.
  BOOL Upload(void) override;
  BOOL LoadContent(BOOL bDeferred) override;
  // Before the texture leaves the file its pixels could be read again from
  // (a world moved into its runnable file, which has no name): reads them
  // back when they were dropped, and keeps them from now on, so that a saved
  // game holds them.
  void KeepContent(void);
  SLONG GetContentOffset(void) override { return tx_slContentOffset; }
  BOOL LoadFromImage_t(CExceptionContext &ec, CStream &strm) override;
  BOOL ReloadContent_t(CExceptionContext &ec, CStream &strm) override;
  // From the ink noted at the upload.
  BOOL IsClearIn(const Box2l &boxTexels) override;
  BOOL GetInkBox(Box2l &boxInk) override;
  // After an upload, while the content is still there: notes which texels
  // hold ink when the texture is small, of one face and frame, 32-bit with
  // alpha and went to the device whole and as it is (no level dropped, no
  // compression, no stand-in); forgets it otherwise.
  void NoteUploadedInk(BOOL bWholeAndPlain);

  // The kind's device texture handles, one per frame (null when none).
  virtual INDEX *GetGfxTextureArray(void) = 0;
  // The proxy handle's address; null for kinds without a proxy.
  virtual INDEX *GetGfxProxy(void) { return nullptr; }
  // Reflection hooks: reading and writing the ".tex" content, measuring,
  // editing, copying and checking.
  void mdRead_t(CExceptionContext &ec, ULONG ulFormat);
  void mdPreWrite(void);
  void mdCollect_t(CExceptionContext &ec, SQUAD &sqBytes);
  void mdPostRead(void);
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
  void mdCopy(const CBaseTexture &txSource);
  void mdVerify(void);
  // Frees content, pixel block and unpacked buffer; size and flags 0.
  virtual void ClearContent(void);
  // Makes the texture a view of device textures made elsewhere.
  virtual void AdoptGfxTextures(const INDEX *piHandles, INDEX ctHandles);
  BOOL HasAllGfxTextures(void);
  // Adds to the resource's change counter; writers of new contents raise it
  // by 1 after the upload.
  static void BumpChangeCounter(CTexture *ptx, SLONG slAmount);

  // Upload decisions (see the upload).
  GfxColorFormat ChooseGfxFormat(BOOL bCompress);
  BOOL GetDefaultCompression(void);
  // Top levels to drop: base mips and largest size (squared area) for
  // textures that may be reduced, then the device limit for all.
  INDEX GetMipSkip(INDEX iBaseMips, PIX pixLargest, PIX pixDeviceLimit);

  // Size rules of this texture.
  INDEX GetFaceCount(void) const { return (tx_ulFlags & TXF_CUBEMAP) ? 6 : 1; }
  GfxColorFormat GetContentFormat(void) const { return texContentFormat(tx_eFormat); }
  // Chain bytes of one face in the content format (or RGBA8).
  SQUAD GetChainSize(BOOL bAsRGBA8) const;
  // Bytes of all faces and frames, in the content format (or RGBA8), turned
  // into the split size when split; -1 for a size or format that is refused.
  SQUAD GetExpectedContentSize(BOOL bAsRGBA8, BOOL bSplit);
  SQUAD GetPixelBlockSize(void);

  // The ".tex" content encodings. ValidateContentSize logs the wrong-size
  // error and fails for any other size (and for a refused size or format).
  BOOL ValidateContentSize(SQUAD sqSize, BOOL bAsRGBA8, BOOL bSplit);
  // Empties the texture after content of the wrong size.
  void DropBadContent(void);
  void PackContent(void);
  // Inflates the content into the target (at most sqSize bytes); the
  // inflated size. A stream that does not inflate is copied as it is.
  SQUAD UnpackContent(UBYTE *pubTarget, SQUAD sqSize);
  // Replaces the content with the split encoding of the given plain bytes
  // (the content itself when null).
  void SplitContent(const UBYTE *pubPlain, SQUAD sqSize);
  // Joins exactly split-size bytes: the content itself (pubSplit null) or
  // the unpacked buffer. FALSE for any other size.
  BOOL JoinContent(UBYTE *pubSplit, SQUAD sqSize);
  static void SwapContentBytes(SQUAD sqSize, BOOL bCompressed, UBYTE *pubBytes);
  // Brings content of files before version 12 to the current layout.
  void ConvertOldContent(void);
  // Plain content ready to read: unpacked into the unpacked buffer when
  // packed, validated, joined and swapped. Null (the texture emptied) for
  // content of the wrong size or no content.
  UBYTE *MakeContentUsable(void);
  // The same in place in tx_aubContent; the unpacked buffer is freed.
  BOOL MakeContentPlain(void);
  void FreeUnpacked(void);
  // Makes the pixel block (the LockPixels step) with the access mode.
  UBYTE *MakePixels(INDEX iMode);
  void FreePixelBlock(void);
};

// Whether zlib bytes of that count could inflate to that many bytes; what
// cannot is refused before a buffer is made for it.
BOOL texCouldInflateTo(SQUAD sqPacked, SQUAD sqSize);
// The reflection's read of CBaseTexture values (the ".tex" content hook).
struct CMetaValue;
void texReadBaseTexture_t(CExceptionContext &ec, CMetaValue &mv);

// The global switch of the warnings about textures made from image files:
// 1 from start-up; screens that show image files clear it while they exist.
extern BOOL texImageFileWarnings;
// Held by a screen that shows image files: the warnings are off while it
// exists, and the previous setting comes back with it.
class CImageFileWarningsOff {
public:
  CImageFileWarningsOff() : ifw_bWas(texImageFileWarnings) { texImageFileWarnings = FALSE; }
  ~CImageFileWarningsOff() { texImageFileWarnings = ifw_bWas; }
  CImageFileWarningsOff(const CImageFileWarningsOff &) = delete;
  CImageFileWarningsOff &operator=(const CImageFileWarningsOff &) = delete;

private:
  BOOL ifw_bWas;
};
