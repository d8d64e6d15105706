/*
 * Lays a stream out in fixed-size blocks that can carry a hash or an RSA signature, or that are
 * checked against the signature catalog, and hands out a block's bytes after its check. Start or
 * StartCatalog must succeed first; they set the layout, key and bound names that the hashing and
 * block arithmetic rely on. Reading goes from Read_t to VerifyBlock_t, which fills the one block
 * buffer. Writing collects data in the same buffer, and SignBlock sends it below when more data
 * follows or Finish_t ends the stream. ss_iLoadedBlock is the verified block when reading but the
 * block being filled when writing.
 */
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/StreamWords.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Signing/SigningRSA.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include <climits>
#include <cstring>

// Cuts the path after the first "/Media/", whose length is the 7 added: "C:/Game/Media/Tex/a.tex"
// gives "Tex/a.tex". The bound name thus does not depend on where the folder is installed. A path
// without that part is used whole.
CString sgnGetSigningFileName(const char *strName) {
  const char *strMedia = strstr(strName, "/Media/");
  return strMedia != nullptr ? CString(strMedia + 7) : CString(strName);
}

void CSignedStreamImp::Fail(CExceptionContext &ec, const char *strText) {
  CString strDescription;
  GetDescription(strDescription);
  ec.SetFileError(strText, strDescription);
}

// The distance from the start of one block to the next in the stream below: the data plus its
// trailer. With blocks of 1000, no stored hash and a signature of 256, block 3 starts 3768 bytes
// after the data start.
SLONG CSignedStreamImp::GetStride(void) const {
  return ss_slBlockSize + GetStoredHashSize() + ss_slSignatureSize;
}

// ---- starting

BOOL CSignedStreamImp::Start(CStream *pstrmBelow, const char *strMode, const SSigningCredentials &sc) {
  if (CODEGUARD_CHECK(pstrmBelow == nullptr || strMode == nullptr)) return FALSE;
  ss_pstrmBelow = pstrmBelow;
  // The context is local, so the caller gets FALSE and the text goes to the log.
  CExceptionContext ec;
  if (strCompareNoCase(strMode, "r") == 0) {
    ss_ulFlags = SSF_READING;
    ReadHeader_t(ec);
  } else if (strCompareNoCase(strMode, "w") == 0) {
    ss_ulFlags = SSF_WRITING;
    StartWriting_t(ec, sc);
  } else {
    ec.SetFileError("Invalid mode selection! ([r | w | a] supported.)", pstrmBelow->GetDescription());
  }
  if (ec.HasException()) {
    conError("%1.\n", ec.GetText());
    // With no mode flag set, Read_t and Write_t refuse to work on a stream that failed to start.
    ss_ulFlags = 0;
    return FALSE;
  }
  return TRUE;
}

// Needs the sizes, the two include flags and the stream below to be set already. It must run
// before any hash is computed, since it fetches the name and profile bytes that go into the
// hashes.
void CSignedStreamImp::PrepareBuffers(BOOL bWriting) {
  ss_dbBlock.Allocate(ss_slBlockSize);
  ss_dbStoredHash.Allocate(ss_slHashSize);
  ss_dbSignature.Allocate(ss_slSignatureSize);
  ss_sdHash.sd_ctSize = 0;
  ss_strNameBytes.Clear();
  ss_strProfileBytes.Clear();
  (void)bWriting;
  // Reading binds the same name that writing bound.
  if (ss_bIncludeName) ss_strNameBytes = sgnGetSigningFileName(ss_pstrmBelow->GetDescription());
  if (ss_bIncludeProfile) ss_strProfileBytes = sgnGetGlobalSigningData();
}

// Reads the header in its stored order: magic, version, seven words, the key name if there is a
// signature, then the hash and the signature. The fields are taken over before they are verified,
// because the header hash is computed from the members.
void CSignedStreamImp::ReadHeader_t(CExceptionContext &ec) {
  CStream &strm = *ss_pstrmBelow;
  const ULONG ulMagic = strmReadULONG_t(ec, strm);
  if (ec.HasException()) return;
  if (ulMagic != SGN_HEADER_MAGIC) return Fail(ec, "File has unsupported header format");
  const ULONG ulVersion = strmReadULONG_t(ec, strm);
  if (ec.HasException()) return;
  if (ulVersion != SGN_HEADER_VERSION) return Fail(ec, "File has unsupported header format");

  ULONG aulFields[7];
  for (ULONG &ul : aulFields) {
    ul = strmReadULONG_t(ec, strm);
    if (ec.HasException()) return;
  }
  const SLONG slBlockSize = (SLONG)aulFields[0];
  const INDEX iMethod = (INDEX)aulFields[1];
  const SLONG slHashSize = (SLONG)aulFields[2];
  const SLONG slSignatureSize = (SLONG)aulFields[6];
  // Out-of-range sizes are refused rather than clipped: such data was never
  // written by a signer and cannot verify.
  if (slBlockSize <= 0 || slBlockSize > SGN_MAX_BLOCK_SIZE || !sgnIsValidHashMethod(iMethod) || slHashSize < 0 ||
      slHashSize > SGN_MAX_STORED_SIZE || slSignatureSize < 0 || slSignatureSize > SGN_MAX_STORED_SIZE) {
    return Fail(ec, "File has unsupported header format");
  }
  // The range check above also bounds the buffers that PrepareBuffers allocates from these values
  // before the header has been verified.
  ss_slBlockSize = slBlockSize;
  ss_iHashMethod = iMethod;
  ss_slHashSize = slHashSize;
  ss_ulNonce = aulFields[3];
  ss_bIncludeName = (BOOL)aulFields[4];
  ss_bIncludeProfile = (BOOL)aulFields[5];
  ss_slSignatureSize = slSignatureSize;

  // A header without a signature leaves the key name empty, and GetCredentials later derives the
  // level from that name.
  ss_idKeyName = IDENT();
  ss_pkey = nullptr;
  if (ss_slSignatureSize > 0) {
    CString strKeyName;
    strKeyName.ReadCounted_t(ec, strm, SGN_MAX_KEY_NAME);
    if (ec.HasException()) return;
    ss_idKeyName = IDENT::FromString(strKeyName);
    ss_pkey = sgnFindKey(ss_idKeyName, SGN_KEY_VERIFYING);
    if (ss_pkey == nullptr) return Fail(ec, "Required signing key couldn't be found.");
  }

  PrepareBuffers(FALSE);
  // Hashes the current signing name if the header asks for it, so a file stored under another name
  // fails the comparison below.
  ComputeHeaderHash(ss_sdHash);

  if (ss_slHashSize > 0) {
    strm.Read_t(ec, ss_dbStoredHash.db_pubData, ss_slHashSize);
    if (ec.HasException()) return;
    // The size is compared first: it catches a digest left empty because no hash could be created,
    // and a stored size that does not fit the method.
    if (ss_sdHash.sd_ctSize != ss_slHashSize ||
        memcmp(ss_sdHash.sd_aubData, ss_dbStoredHash.db_pubData, (size_t)ss_slHashSize) != 0) {
      return Fail(ec, "Header signature verification failed.");
    }
  }
  if (ss_slSignatureSize > 0) {
    strm.Read_t(ec, ss_dbSignature.db_pubData, ss_slSignatureSize);
    if (ec.HasException()) return;
    if (!sgnVerifyRSASignature(ss_iHashMethod, ss_sdHash, ss_dbSignature.db_pubData, ss_slSignatureSize, ss_pkey)) {
      return Fail(ec, "Header signature verification failed.");
    }
  }
  // Block offsets count from here, so the signed data may begin anywhere in the stream below.
  ss_slDataStart = strm.GetPos();
  // A loaded block that differs from the position makes the next Read_t verify before it copies.
  ss_iLoadedBlock = -1;
  ss_iPositionBlock = 0;
  ss_slOffsetInBlock = 0;

  // The last block is signed as the last, so a file cut at a block boundary
  // (or left with its header alone) is refused here rather than read as a
  // shorter valid file.
  // Blocks that carry neither hash nor signature have nothing to check.
  if (GetStoredHashSize() + ss_slSignatureSize == 0) return;
  const INDEX ctBlocks = GetBlockCount();
  if (ctBlocks <= 0 || !HasBlockTrailer(ctBlocks - 1)) return Fail(ec, "Signed stream is cut short.");
  VerifyBlock_t(ec, ctBlocks - 1);
  // VerifyBlock_t moved the position to the last block, so it goes back to the start. If the file
  // has a single block, that block stays loaded and the first read uses it without verifying
  // again.
  ss_iPositionBlock = 0;
  ss_slOffsetInBlock = 0;
}

// Chooses the layout, finds the key and writes the header. The order matters: the hash size and
// signature size must be final before the buffers are allocated and the header is hashed.
void CSignedStreamImp::StartWriting_t(CExceptionContext &ec, const SSigningCredentials &sc) {
  ss_iLoadedBlock = 0;
  // Not used while writing; GetPos takes ss_iLoadedBlock in that mode.
  ss_iPositionBlock = -1;
  ss_slOffsetInBlock = 0;
  ss_iHashMethod = sc.sc_iHashMethod;
  if (CODEGUARD_CHECK(!sgnIsValidHashMethod(ss_iHashMethod))) return Fail(ec, "File has unsupported header format");
  ss_slHashSize = sgnGetHashSize(ss_iHashMethod);
  ss_slBlockSize = SGN_WRITE_BLOCK_SIZE;
  ss_bIncludeName = sc.sc_bIncludeName;
  ss_bIncludeProfile = sc.sc_bIncludeProfile;
  ss_idKeyName = sc.sc_idKeyName;
  ss_slSignatureSize = 0;
  ss_pkey = nullptr;
  if (!ss_idKeyName.IsEmpty()) {
    ss_pkey = sgnFindKey(ss_idKeyName, SGN_KEY_SIGNING);
    if (ss_pkey == nullptr) return Fail(ec, "Required signing key couldn't be found.");
    ss_slSignatureSize = sgnGetKeySignatureSize(ss_pkey);
    // Signed files carry no separate hashes.
    ss_slHashSize = 0;
  }
  // Goes into the header hash and, except for method 1, the seed of each block. Blocks signed
  // under different values therefore do not verify in each other's files.
  ss_ulNonce = (ULONG)timGetRealTime().value;
  PrepareBuffers(TRUE);
  // The flag word is the size of the name bytes it binds.
  if (ss_bIncludeName) ss_bIncludeName = ss_strNameBytes.Length();
  ss_slLargestPos = 0;

  sgnCalculateHeaderSignature(ec, *this);
  if (ec.HasException()) return;
  // The header has been written by now, so the position below is where block 0 begins.
  ss_slDataStart = ss_pstrmBelow->GetPos();
}

// For files that carry no header or trailers of their own: the layout and nonce come from the
// catalog, and the name is always bound. No block is verified here; the first read does that.
BOOL CSignedStreamImp::StartCatalog(CStream *pstrmBelow, INDEX iCatalogIndex) {
  if (CODEGUARD_CHECK(iCatalogIndex < 0 || pstrmBelow == nullptr)) return FALSE;
  const CSignatureCatalog *psc = sgnGetSignatureCatalog();
  if (psc == nullptr || iCatalogIndex >= psc->sc_aceEntries.sa_ctCount || psc->sc_slBlockSize <= 0 ||
      psc->sc_slBlockSize > SGN_MAX_BLOCK_SIZE || !sgnIsValidHashMethod(psc->sc_iHashMethod)) {
    return FALSE;
  }
  const SSignatureCatalogEntry &sce = psc->sc_aceEntries[iCatalogIndex];
  ss_pstrmBelow = pstrmBelow;
  ss_iCatalogIndex = iCatalogIndex;
  ss_slBlockSize = psc->sc_slBlockSize;
  ss_iHashMethod = psc->sc_iHashMethod;
  ss_slHashSize = sgnGetHashSize(ss_iHashMethod);
  ss_slSignatureSize = 0;
  ss_idKeyName = IDENT();
  ss_pkey = nullptr;
  ss_bIncludeName = TRUE;
  ss_bIncludeProfile = FALSE;
  ss_ulNonce = sce.sce_ulNonce;
  ss_slDataStart = pstrmBelow->GetPos();
  PrepareBuffers(FALSE);
  ss_iLoadedBlock = -1;
  ss_iPositionBlock = 0;
  ss_slOffsetInBlock = 0;
  // A file cut or grown at a block boundary would pass every block it has.
  const SQUAD sqData = (SQUAD)pstrmBelow->GetSize() - ss_slDataStart;
  // Rounds up, so 2500 bytes in blocks of 1000 count as 3. The count must equal the entry's
  // exactly, and an empty file counts as 0.
  const SQUAD sqBlocks = sqData > 0 ? (sqData + ss_slBlockSize - 1) / ss_slBlockSize : 0;
  if (sqBlocks != sce.sce_ctBlocks) {
    conError("%1.\n", CString::PrintF("File signature verification failed. (%1)", sce.sce_strFileName));
    return FALSE;
  }
  // Reading is enabled after the block count has matched.
  ss_ulFlags = SSF_READING;
  return TRUE;
}

// ---- hashes

INDEX CSignedStreamImp::GetBlockCount(void) {
  if (ss_pstrmBelow == nullptr) return 0;
  const SQUAD sqRaw = (SQUAD)ss_pstrmBelow->GetSize() - ss_slDataStart;
  const SQUAD sqStride = GetStride();
  if (sqRaw <= 0 || sqStride <= 0) return 0;
  // A partial stride at the end counts as a block. With a stride of 1256, 1300 raw bytes make 2
  // blocks; HasBlockTrailer then finds that the second, with 44 bytes, cannot hold a signature of
  // 256.
  return (INDEX)((sqRaw + sqStride - 1) / sqStride);
}

// Catalog files have no block marked as last; their length is checked by the block count in
// StartCatalog instead.
BOOL CSignedStreamImp::IsLastBlock(INDEX iBlock) {
  return ss_iCatalogIndex < 0 && iBlock == GetBlockCount() - 1;
}

BOOL CSignedStreamImp::HasBlockTrailer(INDEX iBlock) {
  if (ss_pstrmBelow == nullptr || iBlock < 0) return FALSE;
  const SQUAD sqLeft = (SQUAD)ss_pstrmBelow->GetSize() - ss_slDataStart - (SQUAD)iBlock * GetStride();
  return sqLeft >= (SQUAD)ss_slSignatureSize + GetStoredHashSize();
}

// The order and width of these values are part of the file format: any change makes existing files
// fail. Writer and reader must hold the same members at this point.
void CSignedStreamImp::ComputeHeaderHash(SSigningDigest &sdHash) {
  sdHash.sd_ctSize = 0;
  SHashState *phs = sgnCreateHash(ss_iHashMethod);
  if (phs == nullptr) return;
  sgnUpdateHashULONG(phs, SGN_HEADER_VERSION);
  sgnUpdateHashULONG(phs, (ULONG)ss_slBlockSize);
  sgnUpdateHashULONG(phs, (ULONG)ss_iHashMethod);
  sgnUpdateHashULONG(phs, (ULONG)ss_slHashSize);
  sgnUpdateHashULONG(phs, ss_ulNonce);
  // The stored word itself is hashed, and for the name that is its byte count. Turning it into
  // TRUE when reading would break the match.
  sgnUpdateHashULONG(phs, (ULONG)ss_bIncludeName);
  if (ss_bIncludeName) sgnUpdateHash(phs, ss_strNameBytes.ConstData(), ss_strNameBytes.Length());
  sgnUpdateHashULONG(phs, (ULONG)ss_bIncludeProfile);
  if (ss_bIncludeProfile) sgnUpdateHash(phs, ss_strProfileBytes.ConstData(), ss_strProfileBytes.Length());
  sgnUpdateHashULONG(phs, (ULONG)ss_slSignatureSize);
  if (ss_slSignatureSize > 0) sgnUpdateHash(phs, ss_idKeyName.GetName(), strLength(ss_idKeyName.GetName()));
  sgnFinishHash(phs, sdHash);
}

// The digest stays empty if no hash can be created, which the size comparison in VerifyBlock_t
// rejects for stored hashes.
void CSignedStreamImp::ComputeBlockHash(INDEX iBlock, BOOL bLast, const UBYTE *pubData, SLONG slLength,
                                        SSigningDigest &sdHash) {
  sdHash.sd_ctSize = 0;
  SHashState *phs = sgnCreateHash(ss_iHashMethod);
  if (phs == nullptr) return;
  // Method 1 covers the data alone, for writing and reading alike.
  if (ss_iHashMethod != SGN_HASH_CRC32_DATA) {
    // Ties the hash to the block's place: the same bytes moved from block 2 to block 3 get another
    // seed. The last-block mark makes an inner block fail when a cut leaves it at the end.
    ULONG ulSeed = ((ULONG)iBlock + SGN_BLOCK_SEED_ADDEND) ^ ss_ulNonce;
    if (bLast) ulSeed ^= SGN_LAST_BLOCK_MARK;
    sgnUpdateHashULONG(phs, ulSeed);
    if (ss_bIncludeName) sgnUpdateHash(phs, ss_strNameBytes.ConstData(), ss_strNameBytes.Length());
    if (ss_bIncludeProfile) sgnUpdateHash(phs, ss_strProfileBytes.ConstData(), ss_strProfileBytes.Length());
  }
  sgnUpdateHash(phs, pubData, slLength);
  sgnFinishHash(phs, sdHash);
}

// ---- blocks

SLONG CSignedStreamImp::GetBlockLength(INDEX iBlock) {
  if (ss_pstrmBelow == nullptr || iBlock < 0) return 0;
  // Takes off the blocks before this one and one trailer, then caps at the block size. With blocks
  // of 1000 and trailers of 256, 1800 raw bytes give block 0 1000 bytes, block 1 288 and block 2
  // none.
  const SQUAD sqLeft = (SQUAD)ss_pstrmBelow->GetSize() - ss_slDataStart - (SQUAD)iBlock * GetStride() -
                       ss_slSignatureSize - GetStoredHashSize();
  if (sqLeft <= 0) return 0;
  return sqLeft < ss_slBlockSize ? (SLONG)sqLeft : ss_slBlockSize;
}

// Loads one block into ss_dbBlock and checks it. The data, the hash and the signature are read one
// after another, in the order SignBlock wrote them.
SLONG CSignedStreamImp::VerifyBlock_t(CExceptionContext &ec, INDEX iBlock) {
  if (CODEGUARD_CHECK(ss_pstrmBelow == nullptr)) return 0;
  CStream &strm = *ss_pstrmBelow;
  // Nothing of a block is served until it has passed.
  ss_iLoadedBlock = -1;
  ss_slLoadedLength = 0;
  const SLONG slLength = GetBlockLength(iBlock);
  const BOOL bLast = IsLastBlock(iBlock);
  // Only the last block may hold no data: a stream written empty.
  if (slLength <= 0 && !(bLast && HasBlockTrailer(iBlock))) {
    Fail(ec, "Reading past end of file.");
    return 0;
  }
  // Seeks to an absolute position, so it does not matter where the stream below was left.
  strm.SetPos_t(ec, (SLONG)(ss_slDataStart + (SQUAD)iBlock * GetStride()));
  if (ec.HasException()) return 0;
  strm.Read_t(ec, ss_dbBlock.db_pubData, slLength);
  if (ec.HasException()) return 0;
  ss_iPositionBlock = iBlock;

  ComputeBlockHash(iBlock, bLast, ss_dbBlock.db_pubData, slLength, ss_sdHash);
  if (ss_iCatalogIndex >= 0) {
    sgnVerifyCatalogFile(ec, ss_iCatalogIndex, iBlock, ss_sdHash);
    if (ec.HasException()) return 0;
  } else {
    if (ss_slHashSize > 0) {
      strm.Read_t(ec, ss_dbStoredHash.db_pubData, ss_slHashSize);
      if (ec.HasException()) return 0;
      if (ss_sdHash.sd_ctSize != ss_slHashSize ||
          memcmp(ss_sdHash.sd_aubData, ss_dbStoredHash.db_pubData, (size_t)ss_slHashSize) != 0) {
        Fail(ec, "Block hash verification failed.");
        return 0;
      }
    }
    if (ss_slSignatureSize > 0) {
      strm.Read_t(ec, ss_dbSignature.db_pubData, ss_slSignatureSize);
      if (ec.HasException()) return 0;
      if (!sgnVerifyRSASignature(ss_iHashMethod, ss_sdHash, ss_dbSignature.db_pubData, ss_slSignatureSize,
                                 ss_pkey)) {
        Fail(ec, "Block signature verification failed.");
        return 0;
      }
    }
  }
  // Set after every check has passed. A failure leaves -1, so the next read verifies again instead
  // of using the buffer.
  ss_iLoadedBlock = iBlock;
  ss_slLoadedLength = slLength;
  return slLength;
}

// Uses ss_iLoadedBlock as the block's index in the hash, so the caller may advance it only after
// this returns. An empty last block writes its trailer alone.
void CSignedStreamImp::SignBlock(CExceptionContext &ec, const UBYTE *pubData, SLONG slLength, BOOL bLast) {
  CStream &strm = *ss_pstrmBelow;
  if (slLength > 0) strm.Write_t(ec, pubData, slLength);
  if (ec.HasException()) return;
  ComputeBlockHash(ss_iLoadedBlock, bLast, pubData, slLength, ss_sdHash);
  if (ss_slHashSize > 0) {
    strm.Write_t(ec, ss_sdHash.sd_aubData, ss_slHashSize);
    if (ec.HasException()) return;
  }
  if (!ss_idKeyName.IsEmpty()) {
    // A block without a valid signature is never written.
    if (!sgnCalculateRSASignature(ss_iHashMethod, ss_sdHash, ss_dbSignature.db_pubData, ss_slSignatureSize,
                                  ss_pkey)) {
      conError("Block signature calculation failed!\n");
      Fail(ec, "Block signature calculation failed!");
      return;
    }
    strm.Write_t(ec, ss_dbSignature.db_pubData, ss_slSignatureSize);
  }
}

// ---- reading

void CSignedStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  if (!(ss_ulFlags & SSF_READING)) return Fail(ec, "Signed stream isn't opened for reading.");
  if (slCount < 0) return Fail(ec, "Invalid byte count!");
  // Comes before the block check, so reading 0 bytes also works at the end of the data, where
  // there is no block to load.
  if (slCount == 0) return;
  // True before the first read in most cases, after a seek to another block, and after a failed
  // check.
  if (ss_iPositionBlock != ss_iLoadedBlock) {
    VerifyBlock_t(ec, ss_iPositionBlock);
    if (ec.HasException()) return;
  }
  UBYTE *pub = (UBYTE *)pvBuffer;
  SLONG slLeft = slCount;
  // Reading 300 bytes at 900 with blocks of 1000 copies 100 from block 0, verifies block 1 and
  // copies 200 from it. When a later block fails, the bytes already copied stay in the buffer and
  // the position has moved past them.
  for (;;) {
    const SLONG slAvailable = ss_slLoadedLength - ss_slOffsetInBlock;
    if (slAvailable > 0) {
      const SLONG slCopy = slAvailable < slLeft ? slAvailable : slLeft;
      memcpy(pub, ss_dbBlock.db_pubData + ss_slOffsetInBlock, (size_t)slCopy);
      pub += slCopy;
      slLeft -= slCopy;
      ss_slOffsetInBlock += slCopy;
    }
    // Leaves before looking at the next block, so a read that ends on a boundary stays in the old
    // block with the offset equal to its length.
    if (slLeft == 0) return;
    // Asked first so that reaching the end keeps the loaded block; VerifyBlock_t would discard it.
    const SLONG slNext = GetBlockLength(ss_iPositionBlock + 1);
    if (slNext < 1) return Fail(ec, "Reading past end of file.");
    const SLONG slRead = VerifyBlock_t(ec, ss_iPositionBlock + 1);
    if (ec.HasException()) return;
    if (slRead != slNext) return Fail(ec, "Error reading signed block");
    ss_slOffsetInBlock = 0;
  }
}

// Reads normally and then puts the position back, also after a failure. If the read crossed into
// another block, that one stays loaded, and the next read verifies the earlier block again.
void CSignedStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  if (!(ss_ulFlags & SSF_READING)) return Fail(ec, "Signed stream isn't opened for reading.");
  const INDEX iBlock = ss_iPositionBlock;
  const SLONG slOffset = ss_slOffsetInBlock;
  Read_t(ec, pvBuffer, slCount);
  ss_iPositionBlock = iBlock;
  ss_slOffsetInBlock = slOffset;
}

void CSignedStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  if (ss_ulFlags & SSF_WRITING) return Fail(ec, "Signed stream doesn't support seeking in write mode.");
  if (slOffset < 0 || ss_slBlockSize <= 0) return Fail(ec, "Trying to seek before stream SOF!");
  if (slOffset > GetSize()) return Fail(ec, "Trying to seek beyond stream EOF!");
  // Nothing is loaded here; the next read verifies the block. With blocks of 1000, position 2500
  // is block 2, offset 500. If the size is exactly 2000, seeking to the end names block 2, which
  // does not exist, and a read there fails as past the end.
  ss_iPositionBlock = slOffset / ss_slBlockSize;
  ss_slOffsetInBlock = slOffset % ss_slBlockSize;
}

void CSignedStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  (void)slOffset;
  if (ss_ulFlags & SSF_WRITING) return Fail(ec, "Signed stream doesn't support seeking in write mode.");
  Fail(ec, "CSignedStreamImp::SeekEnd_t isn't implemented.");
}

void CSignedStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  if (ss_ulFlags & SSF_WRITING) return Fail(ec, "Signed stream doesn't support seeking in write mode.");
  // Added in 64 bits and checked before the cast; SetPos_t then compares it with the size.
  const SQUAD sqPos = (SQUAD)GetPos() + slOffset;
  if (sqPos < 0 || sqPos > INT_MAX) return Fail(ec, "Reading past end of file.");
  SetPos_t(ec, (SLONG)sqPos);
}

void CSignedStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  (void)slSize;
  Fail(ec, "Signed stream can't set size.");
}

INDEX CSignedStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  (void)ec;
  (void)slCount;
  (void)pvBuffer;
  return 0;
}

// ---- writing

void CSignedStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  if (!(ss_ulFlags & SSF_WRITING)) return Fail(ec, "Signed stream isn't opened for writing.");
  if (slCount < 0) return Fail(ec, "Invalid byte count!");
  const UBYTE *pub = (const UBYTE *)pvBuffer;
  // With blocks of 1000, writing 2500 bytes to a new stream signs blocks 0 and 1 and leaves 500
  // bytes in the buffer. Writing exactly 1000 sends nothing below until more data or Finish_t
  // comes.
  SLONG slLeft = slCount;
  while (slLeft > 0) {
    // A full block is signed once more data follows it: the last block, full
    // or not, is signed as the last when the stream is finished.
    if (ss_slOffsetInBlock == ss_slBlockSize) {
      SignBlock(ec, ss_dbBlock.db_pubData, ss_slBlockSize, FALSE);
      if (ec.HasException()) return;
      ss_iLoadedBlock++;
      ss_slOffsetInBlock = 0;
    }
    const SLONG slRoom = ss_slBlockSize - ss_slOffsetInBlock;
    const SLONG slCopy = slRoom < slLeft ? slRoom : slLeft;
    memcpy(ss_dbBlock.db_pubData + ss_slOffsetInBlock, pub, (size_t)slCopy);
    pub += slCopy;
    slLeft -= slCopy;
    ss_slOffsetInBlock += slCopy;
    const SQUAD sqPos = (SQUAD)ss_slBlockSize * ss_iLoadedBlock + ss_slOffsetInBlock;
    // GetSize returns this while writing, since buffered bytes are not in the stream below yet.
    if (sqPos > ss_slLargestPos) ss_slLargestPos = (SLONG)(sqPos < INT_MAX ? sqPos : INT_MAX);
  }
}

// Has to be called after writing: the buffered bytes and the block marked as last are sent below
// here. After an error SSF_WRITING stays set. For a reading stream it just ends reading.
void CSignedStreamImp::Finish_t(CExceptionContext &ec) {
  if (!(ss_ulFlags & SSF_WRITING)) {
    ss_ulFlags &= ~SSF_READING;
    return;
  }
  if (CODEGUARD_CHECK(ss_pstrmBelow == nullptr)) return;
  // Data the stream below already holds for this block is kept as zeros.
  SQUAD sqHeld = (SQUAD)ss_pstrmBelow->GetSize() - ss_slDataStart - (SQUAD)ss_iLoadedBlock * GetStride();
  // Capped so that the zeros end within the current block and Write_t does not start another. With
  // 700 bytes held below and 300 buffered, 400 zeros are added.
  if (sqHeld > ss_slBlockSize) sqHeld = ss_slBlockSize;
  if (sqHeld > ss_slOffsetInBlock) {
    const SLONG slZeros = (SLONG)sqHeld - ss_slOffsetInBlock;
    SDataBuffer dbZeros;
    dbZeros.Allocate(slZeros);
    memset(dbZeros.db_pubData, 0, (size_t)slZeros);
    Write_t(ec, dbZeros.db_pubData, slZeros);
    if (ec.HasException()) return;
  }
  // Always a last block, empty for an empty stream, so that no cut file has
  // one.
  SignBlock(ec, ss_dbBlock.db_pubData, ss_slOffsetInBlock, TRUE);
  if (ec.HasException()) return;
  ss_ulFlags &= ~SSF_WRITING;
}

// Drops the buffered bytes and writes no last block. With the flags cleared, a later Finish_t
// writes nothing either.
void CSignedStreamImp::Abandon_t(CExceptionContext &ec) {
  (void)ec;
  ss_ulFlags = 0;
}

// ---- queries

SLONG CSignedStreamImp::GetSize(void) {
  if (ss_ulFlags & SSF_WRITING) return ss_slLargestPos;
  if (ss_pstrmBelow == nullptr) return 0;
  const SQUAD sqRaw = (SQUAD)ss_pstrmBelow->GetSize() - ss_slDataStart;
  const SQUAD sqStride = GetStride();
  if (sqRaw <= 0 || sqStride <= 0) return 0;
  const SQUAD sqBlocks = (sqRaw + sqStride - 1) / sqStride;
  // Takes one trailer off per block: 1800 raw bytes with blocks of 1000 and trailers of 256 are 2
  // blocks, so 1800 - 512 = 1288 bytes of data.
  const SQUAD sqSize = sqRaw - (sqStride - ss_slBlockSize) * sqBlocks;
  return sqSize > 0 ? (SLONG)sqSize : 0;
}

SLONG CSignedStreamImp::GetPos(void) {
  const INDEX iBlock = (ss_ulFlags & SSF_WRITING) ? ss_iLoadedBlock : ss_iPositionBlock;
  const SQUAD sqPos = (SQUAD)ss_slBlockSize * iBlock + ss_slOffsetInBlock;
  return sqPos < 0 ? 0 : (sqPos > INT_MAX ? INT_MAX : (SLONG)sqPos);
}

void CSignedStreamImp::GetSizes(SStreamSizes &ss) {
  ss.ss_slWritten = ss.ss_slWrittenAgain = ss.ss_slBacking = GetSize();
}

INDEX CSignedStreamImp::GetCredentials(void) {
  // Catalog files have no key name to derive a level from, so theirs is fixed.
  if (ss_iCatalogIndex >= 0) return STRM_CREDENTIALS_OFFICIAL;
  return sgnGetKeyNameCredentials(ss_idKeyName);
}

void CSignedStreamImp::GetDescription(CString &strDescription) {
  if (ss_pstrmBelow == nullptr) {
    strDescription = "<signed stream>";
    return;
  }
  ss_pstrmBelow->GetDescription(strDescription);
}
