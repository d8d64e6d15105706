// Textures in ".tex" files: reading and writing the content, converting
// older versions, and bringing released content back from the file.

#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include <algorithm>
#include <cstring>

// The formats of files before version 10, by their old number.
static TexFormat RenumberOldFormat(INDEX iOld) {
  // Position is the old number: 7 gives TXF_RGBc. Old 3 and 4 both become TXF_RGBA4, and old 10
  // becomes TXF_NONE, which makes mdPostRead stop early. Numbers outside the table pass through
  // unchanged.
  static const TexFormat atfOld[14] = {TXF_RGB8, TXF_RGBA8, TXF_RGB5, TXF_RGBA4, TXF_RGBA4, TXF_LA8, TXF_L8,
                                       TXF_RGBc, TXF_RGBcA, TXF_RGBAc, TXF_NONE, TXF_A8, TXF_RGBE8, TXF_YV12};
  return iOld >= 0 && iOld < 14 ? atfOld[iOld] : (TexFormat)iOld;
}

// Runs before the members are read, because it notes where this part starts in the stream.
// ReloadContent_t later searches for the content from that offset. Without a binary stream the
// offset is -1, which rules out such a reload.
void CBaseTexture::mdRead_t(CExceptionContext &ec, ULONG ulFormat) {
  const CString strName = mdGetCurrentReadStreamName();
  if (ulFormat < 4) {
    ec.SetFileError("Cannot load texture in too old format; please recreate!", strName);
    return;
  }
  CStream *pstrm = mdGetBinaryReadStream();
  tx_slContentOffset = pstrm != nullptr ? pstrm->GetPos() : -1;
  tx_bSwappedFile = tx_bSwapPending = mdIsReadByteSwapped();
  tx_iReadVersion = (INDEX)ulFormat;
}

// After the members are in.
static void FinishBaseTextureRead(CBaseTexture &tx) {
  // Joining clears TXF_SPLIT, so the file's encoding is remembered separately; ReloadContent_t
  // needs it to mark the bytes it reads back.
  if (tx.tx_ulFlags & TXF_SPLIT) tx.tx_ulFlags |= TXF_WASSPLIT;
  // Content up to version 10 may still need ConvertOldContent and would fail the size check in its
  // stored form, so it is not unpacked here.
  if (tx.tx_iReadVersion > 10 && (tx.tx_ulFlags & TXF_PACKED) && tx.GetFrameCount() > 0 && tx.tx_aubContent.Count() > 0) {
    tx.MakeContentUsable();
  }
  tx.tx_ulFlags &= ~(ULONG)(TXF_ACQUIRED | TXF_MODIFIED);
}

void texReadBaseTexture_t(CExceptionContext &ec, CMetaValue &mv) {
  CBaseTexture *ptx = static_cast<CBaseTexture *>(mv.mv_pvValue);
  // Kinds inherit this operation; their own part reads as usual, and the
  // base part comes back here.
  if (ptx == nullptr || mv.mv_pdtDeclared != mdTypeOf<CBaseTexture>() || mv.mv_pdtStored == nullptr) {
    mdReadDefault_t(ec, mv);
    return;
  }
  // A negative format counts as 0, which mdRead_t refuses as too old.
  ptx->mdRead_t(ec, (ULONG)std::max<SLONG>(mv.mv_pdtStored->dt_slFormat, 0));
  if (ec.HasException()) return;
  // The order matters: mdRead_t has noted the position and version, this fills the members, and
  // the finishing step then works on the flags and content that were read.
  mdReadDefault_t(ec, mv);
  if (ec.HasException()) return;
  FinishBaseTextureRead(*ptx);
}

void CBaseTexture::mdPostRead(void) {
  // Must come first, since the checks and the conversion below go by the new format number.
  if (tx_iReadVersion < 10) tx_eFormat = RenumberOldFormat(tx_eFormat);
  if (tx_pixWidth < 1 || tx_pixHeight < 1 || tx_eFormat == TXF_NONE || tx_aubContent.Count() == 0) return;
  if (texIsCompressed(tx_eFormat) && (tx_pixWidth < 4 || tx_pixHeight < 4)) {
    conWarning("Texture \"%1\" is too small to be compressed (%2x%3); please recreate in non-compressed format!\n",
               mdGetCurrentReadStreamName(), tx_pixWidth, tx_pixHeight);
  }
  ConvertOldContent();
  // The pixels of a saved game (signed on this installation) stay: a reload
  // opens the file as official content, which it is not.
  CStream *pstrm = mdGetBinaryReadStream();
  if (pstrm == nullptr || pstrm->GetCredentials() != STRM_CREDENTIALS_LOCAL) tx_ulFlags |= TXF_RELEASE;
  if (tex_bAutoUploading) resAddResourceTask(this, new (mdTypeOf<CTextureUploadTask>()) CTextureUploadTask);
}

// Old content: level 0 of every face and frame, 3-byte pixels for formats
// stored as GFX_RGB8, plain below version 6 and a zlib stream above.
static BOOL ConvertOldLevels(CBaseTexture &tx) {
  // Rebuilds old content as full mip chains: gets the level 0 pixels into a buffer of the final
  // size, widens or swaps them there, then spreads them out and generates the smaller levels. On
  // FALSE the texture is unchanged and the caller drops the content.
  const SQUAD sqPlain = tx.GetExpectedContentSize(FALSE, FALSE);
  if (sqPlain <= 0) return FALSE;
  const GfxColorFormat gcf = tx.GetContentFormat();
  const SQUAD ctChains = (SQUAD)tx.GetFaceCount() * tx.GetFrameCount();
  const SQUAD ctLevel0Pixels = (SQUAD)tx.tx_pixWidth * tx.tx_pixHeight;
  const SQUAD sqPixel = gcf == GFX_RGB8 ? 3 : 4;
  // A 64x64 GFX_RGB8 texture with one face and two frames needs 64 * 64 * 2 * 3 = 24576 bytes.
  const SQUAD sqNeeded = ctLevel0Pixels * ctChains * sqPixel;
  // Version 6 has four bytes ahead of the stream that are not part of it. Content shorter than
  // that makes sqStored negative and is refused below.
  const SQUAD sqSkip = tx.tx_iReadVersion == 6 ? 4 : 0;
  const SQUAD sqStored = tx.tx_aubContent.Count() - (tx.tx_iReadVersion < 6 ? 0 : sqSkip);
  if (sqStored < 0 || (sqStored < sqNeeded && (tx.tx_iReadVersion < 6 || !texCouldInflateTo(sqStored, sqNeeded)))) {
    return FALSE;
  }
  CStaticArray<UBYTE> aubPlain;
  aubPlain.New((INDEX)sqPlain);
  SQUAD sqHave = 0;
  if (tx.tx_iReadVersion < 6) {
    sqHave = std::min<SQUAD>(tx.tx_aubContent.Count(), sqPlain);
    if (sqHave > 0) memcpy(aubPlain.sa_pItems, tx.tx_aubContent.sa_pItems, (size_t)sqHave);
  } else {
    const SQUAD sqPacked = sqStored;
    SLONG slHave = (SLONG)sqPlain;
    const BOOL bInflated =
      zlib_Compressor.Decompress(tx.tx_aubContent.sa_pItems + sqSkip, (SLONG)sqPacked, aubPlain.sa_pItems, slHave);
    sqHave = slHave;
    // Bytes that do not inflate are taken as raw pixels, the same fallback as in UnpackContent;
    // the length test below then decides.
    if (!bInflated) {
      sqHave = std::min<SQUAD>(sqPacked, sqPlain);
      if (sqHave > 0) memcpy(aubPlain.sa_pItems, tx.tx_aubContent.sa_pItems + sqSkip, (size_t)sqHave);
    }
  }
  if (sqHave < sqNeeded) return FALSE;
  tx.tx_ulFlags &= ~(ULONG)TXF_PACKED;
  if (sqPixel == 3) {
    // Source and target are the same buffer, which has room because it was sized for 4-byte
    // pixels. Packed 3-byte pixels have no word order, so only the other case needs swapping.
    texExpandRGB24(aubPlain.sa_pItems, (ULONG *)aubPlain.sa_pItems, ctLevel0Pixels * ctChains);
  } else if (tx.tx_bSwapPending) {
    // Mips are made from these pixels: they must be in this machine's order.
    CBaseTexture::SwapContentBytes(sqNeeded, FALSE, aubPlain.sa_pItems);
  }
  tx.tx_bSwapPending = FALSE;
  const SQUAD sqLevel0 = ctLevel0Pixels * 4;
  const SQUAD sqChain = tx.GetChainSize(FALSE);
  // Goes from the last chain to the first because chains only move up. With level 0 of 16384 bytes
  // and a chain of 21844, chain 1 moves from 16384 to 21844 before the mips of chain 0 overwrite
  // its old place. The two ranges overlap, hence memmove.
  for (SQUAD i = ctChains - 1; i >= 0; i--) {
    UBYTE *pubChain = aubPlain.sa_pItems + i * sqChain;
    memmove(pubChain, aubPlain.sa_pItems + i * sqLevel0, (size_t)sqLevel0);
    texGenerateMips((ULONG *)pubChain, tx.tx_pixWidth, tx.tx_pixHeight, FALSE, gcf);
  }
  tx.tx_aubContent = std::move(aubPlain);
  return TRUE;
}

// Called after a first read and after a reload, so both give the same layout. Version 12 needs
// nothing, and uncompressed content is current from version 11. Compressed blocks keep their
// stored levels and only have their packing put right.
void CBaseTexture::ConvertOldContent(void) {
  if (tx_iReadVersion >= 12) return;
  if (texIsCompressed(tx_eFormat)) {
    if (tx_iReadVersion < 6) {
      // These versions hold plain blocks, yet ReloadContent_t marks what it reads as packed, so
      // the flag has to go again.
      tx_ulFlags &= ~(ULONG)(TXF_PACKED | TXF_DONTPACK);
    } else if (tx_iReadVersion == 6) {
      if (tx_aubContent.Count() < 4) {
        ValidateContentSize(tx_aubContent.Count(), FALSE, FALSE);
        DropBadContent();
        return;
      }
      CStaticArray<UBYTE> aub;
      aub.New(tx_aubContent.Count() - 4);
      if (aub.Count() > 0) memcpy(aub.sa_pItems, tx_aubContent.sa_pItems + 4, (size_t)aub.Count());
      tx_aubContent = std::move(aub);
      tx_ulFlags |= TXF_PACKED;
    }
    return;
  }
  if (tx_iReadVersion >= 11) return;
  // A leftover buffer would be preferred by MakeContentUsable over the converted content.
  FreeUnpacked();
  if (!ConvertOldLevels(*this)) {
    ValidateContentSize(tx_aubContent.Count(), FALSE, FALSE);
    DropBadContent();
  }
}

// Leaves the content split and, where that saves space, packed. Edited pixels go in first, then
// splitting, then packing, as each step works on the result of the one before. Content already
// split in this machine's order skips the splitting.
void CBaseTexture::mdPreWrite(void) {
  tx_ulFlags &= ~(ULONG)TXF_RELEASE;
  if (tx_pixWidth < 1 || tx_pixHeight < 1 || tx_eFormat == TXF_NONE) {
    tx_ulFlags &= ~(ULONG)TXF_DONTPACK;
    return;
  }
  if ((tx_ulFlags & TXF_MODIFIED) && tx_pubPixels != nullptr) SetContent(tx_pubPixels, TRUE);
  // Split content still in the other byte order is joined and split again.
  if (!(tx_ulFlags & TXF_SPLIT) || tx_bSwapPending) {
    UBYTE *pubPlain = tx_aubContent.Count() > 0 ? MakeContentUsable() : nullptr;
    if (pubPlain != nullptr) {
      const BOOL bUnpacked = pubPlain == tx_pubUnpacked;
      // SplitContent replaces the bytes with unpacked ones but does not touch TXF_PACKED. Left
      // set, it would keep the packing step below from running.
      tx_ulFlags &= ~(ULONG)(TXF_PACKED | TXF_SPLIT);
      SplitContent(bUnpacked ? tx_pubUnpacked : nullptr, bUnpacked ? tx_slUnpackedSize : 0);
      FreeUnpacked();
      tx_bSwapPending = FALSE;
    }
  }
  if (tx_aubContent.Count() > 0 && !(tx_ulFlags & (TXF_PACKED | TXF_DONTPACK))) PackContent();
  // TXF_DONTPACK holds for one write only.
  tx_ulFlags &= ~(ULONG)TXF_DONTPACK;
}

// ---- Bringing content back

// A released texture forgets where its content was after a failed reload.
static BOOL ForgetContentOffset(CBaseTexture &tx) {
  tx.tx_slContentOffset = -1;
  tx.tx_bSwappedFile = tx.tx_bSwapPending = FALSE;
  return FALSE;
}

// Reads a short head from the noted offset, looks for the content's tag in it, checks the count
// and then fetches the bytes. The failures after the first test also forget the offset, so the
// file is not tried again at each use.
BOOL CBaseTexture::ReloadContent_t(CExceptionContext &ec, CStream &strm) {
  if (tx_slContentOffset < 0) return FALSE;
  const SLONG slSize = strm.GetSize();
  if (tx_slContentOffset >= slSize) {
    ec.SetErrorF("Texture '%1' has no content saved.", strm.GetDescription());
    return ForgetContentOffset(*this);
  }
  strm.SetPos_t(ec, tx_slContentOffset);
  UBYTE aubHead[128];
  const SLONG slHead = std::min<SLONG>(128, slSize - tx_slContentOffset);
  strm.Read_t(ec, aubHead, slHead);
  if (ec.HasException()) return ForgetContentOffset(*this);
  // The tag, its count and at least one content byte must be in the head.
  const char *strTag = tx_bSwappedFile ? "RATS" : "STAR";
  SLONG slTag = -1;
  for (SLONG i = 0; i + 9 <= slHead; i++) {
    if (memcmp(aubHead + i, strTag, 4) == 0) {
      slTag = i;
      break;
    }
  }
  if (slTag < 0) {
    ec.SetErrorF("Texture '%1' has no content saved.", strm.GetDescription());
    return ForgetContentOffset(*this);
  }
  UBYTE aubCount[4];
  memcpy(aubCount, aubHead + slTag + 4, 4);
  if (tx_bSwappedFile) std::reverse(aubCount, aubCount + 4);
  // Built from the lowest byte up, after the swap if there was one: 00 01 00 00 gives 256.
  const SLONG slCount = (SLONG)(aubCount[0] | (aubCount[1] << 8) | (aubCount[2] << 16) | ((ULONG)aubCount[3] << 24));
  if (slCount < 1) return ForgetContentOffset(*this);
  const SQUAD sqExpected = GetExpectedContentSize(FALSE, FALSE);
  const SLONG slFirst = slTag + 8;
  const SQUAD sqLeft = (SQUAD)slSize - tx_slContentOffset - slFirst;
  // The upper limit matches the bound PackContent uses, so for 1000 expected bytes a count above
  // 1132 is refused. Testing against the rest of the file as well keeps a bad count from causing a
  // large allocation.
  if (sqExpected < 0 || slCount > sqExpected + sqExpected / 10 + 32 || slCount > sqLeft) {
    ec.SetErrorF("Cannot find texture content to reload. (%1)", strm.GetDescription());
    return ForgetContentOffset(*this);
  }
  FreeUnpacked();
  tx_aubContent.New(slCount);
  // The stream already stands behind the head, so content bytes that came with it are copied from
  // there. With the tag at 20 the content starts at 28, and up to 100 bytes come from a full head
  // of 128.
  const SLONG slInHead = std::min<SLONG>(slCount, slHead - slFirst);
  memcpy(tx_aubContent.sa_pItems, aubHead + slFirst, (size_t)slInHead);
  if (slCount > slInHead) strm.Read_t(ec, tx_aubContent.sa_pItems + slInHead, slCount - slInHead);
  if (ec.HasException()) {
    // LoadContent takes a nonzero count as loaded, so half-read content must not remain.
    tx_aubContent.Clear();
    return ForgetContentOffset(*this);
  }
  // Set without knowing whether the bytes really are a zlib stream; UnpackContent copies them as
  // they are if not.
  tx_ulFlags |= TXF_PACKED;
  if (tx_ulFlags & TXF_WASSPLIT) tx_ulFlags |= TXF_SPLIT;
  tx_bSwapPending = tx_bSwappedFile;
  ConvertOldContent();
  tx_ulFlags |= TXF_RELEASE;
  return TRUE;
}

// The flag is cleared after loading because ReloadContent_t sets it again.
void CBaseTexture::KeepContent(void) {
  if (tx_aubContent.Count() == 0 && tx_slContentOffset >= 0) LoadContent(FALSE);
  tx_ulFlags &= ~(ULONG)TXF_RELEASE;
}

// TRUE means the content is present now. A deferred call returns FALSE even when it has queued a
// request, so the caller has to ask again later.
BOOL CBaseTexture::LoadContent(BOOL bDeferred) {
  if (tx_pixWidth < 1 || tx_pixHeight < 1 || tx_eFormat == TXF_NONE) return FALSE;
  if (tx_aubContent.Count() > 0) return TRUE;
  const CString strFile = obGetOwningFileName(this);
  const BOOL bImage = tx_slContentOffset < 0;
  // Without an offset the only other source is an image file, read whole by LoadFromImage_t.
  if (bImage && !strHasSuffix(strFile, ".tga")) return ForgetContentOffset(*this);
  if (bDeferred) {
    if (strFile != "") texQueueReloadRequest(this, strFile, tx_slContentOffset);
    return FALSE;
  }
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "r");
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return ForgetContentOffset(*this);
  }
  const BOOL bLoaded = bImage ? LoadFromImage_t(ec, strm) : ReloadContent_t(ec, strm);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  return bLoaded;
}
