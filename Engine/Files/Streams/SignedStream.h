#pragma once
// The signed layer: data cut into blocks, each stored with a hash or an RSA
// signature of its hash, behind a header that is hashed and signed in turn.
// Reading verifies each block once, when it is first needed; writing signs
// each block as it fills.
//
// File layout after the stack's "SIGSTRM1" (32-bit little-endian words):
//   "2GIS" magic, version 4, block size B, hash method, stored hash size H,
//   nonce, include-name flag, include-profile flag, signature size S,
//   [S > 0: key name, length-prefixed], [H > 0: header hash],
//   [S > 0: header signature], then blocks of {data, [hash], [signature]}.
//
// The last block of a self-signed stream is hashed with a seed marked as the
// last (SGN_LAST_BLOCK_MARK), and every stream has one (empty for an empty
// stream), so a file cut at a block boundary does not open. The file-name
// bytes are the same for reading and writing (sgnGetSigningFileName).

#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Containers/ByteBuffer.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Core/Signing/Cryptography.h"

struct SImportedKey;

// How a stream is signed when written (and what a reader requires).
struct SSigningCredentials {
  INDEX sc_iHashMethod = SGN_HASH_SHA1;
  IDENT sc_idKeyName;               // empty: not signed with a key
  BOOL sc_bIncludeProfile = FALSE;  // bind the data to the signed-in profile
  BOOL sc_bIncludeName = FALSE;     // bind the data to the file name
};

// ss_ulFlags
#define SSF_READING 0x2
#define SSF_WRITING 0x4

#define SGN_HEADER_MAGIC       0x53494732UL  // bytes "2GIS"
#define SGN_HEADER_VERSION     4
#define SGN_WRITE_BLOCK_SIZE   65536
#define SGN_MAX_BLOCK_SIZE     524288
#define SGN_MAX_STORED_SIZE    4096          // limit of H and S in a header
#define SGN_MAX_KEY_NAME       128
// Added to the block index in each block's seed word.
#define SGN_BLOCK_SEED_ADDEND  0x6D2B79F5UL
// XORed into the seed word of a self-signed stream's last block.
#define SGN_LAST_BLOCK_MARK    0x80000000UL

class CSignedStreamImp : public CStreamImp {
public:
  ULONG ss_ulFlags = 0;
  INDEX ss_iLoadedBlock = -1;      // block in the buffer
  INDEX ss_iPositionBlock = -1;    // block of the read position (reading)
  SLONG ss_slOffsetInBlock = 0;
  INDEX ss_iCatalogIndex = -1;     // catalog entry, -1 when the file is self-signed
  ULONG ss_ulNonce = 0;
  SLONG ss_slBlockSize = 0;
  SLONG ss_slHashSize = 0;         // stored hash size H
  SLONG ss_slSignatureSize = 0;    // S
  INDEX ss_iHashMethod = 0;
  IDENT ss_idKeyName;
  BOOL ss_bIncludeName = TRUE;
  BOOL ss_bIncludeProfile = FALSE;
  CString ss_strNameBytes;         // hashed when ss_bIncludeName
  CString ss_strProfileBytes;      // hashed when ss_bIncludeProfile
  SLONG ss_slDataStart = 0;        // position below where the blocks begin
  SDataBuffer ss_dbBlock;          // B bytes
  SLONG ss_slLoadedLength = 0;     // data bytes of the loaded block
  CStream *ss_pstrmBelow = nullptr;  // owned by the stack
  const SImportedKey *ss_pkey = nullptr;
  SSigningDigest ss_sdHash;        // computed hash
  SDataBuffer ss_dbStoredHash;     // H bytes read from the file
  SDataBuffer ss_dbSignature;      // S bytes
  SLONG ss_slLargestPos = 0;

  CSignedStreamImp() = default;
  CSignedStreamImp(const CSignedStreamImp &) = delete;
  CSignedStreamImp &operator=(const CSignedStreamImp &) = delete;

  // Starts the layer over a stream positioned after "SIGSTRM1": mode "r"
  // reads and checks the header, "w" prepares signing and writes it. A failure
  // is logged ("%1.\n"), leaves the flags 0 and gives false.
  BOOL Start(CStream *pstrmBelow, const char *strMode, const SSigningCredentials &sc);
  // Starts reading a file listed in the signature catalog from the current
  // position below (no header); -1 trips the code guard.
  BOOL StartCatalog(CStream *pstrmBelow, INDEX iCatalogIndex);

  void ReadHeader_t(CExceptionContext &ec);
  // Data bytes of block i (0 past the end).
  SLONG GetBlockLength(INDEX iBlock);
  // Reads and checks block i into the buffer; its data length, or 0 with the
  // exception in the context.
  SLONG VerifyBlock_t(CExceptionContext &ec, INDEX iBlock);
  // Writes the data of the loaded block with its hash and signature.
  void SignBlock(CExceptionContext &ec, const UBYTE *pubData, SLONG slLength, BOOL bLast);
  // The hash of the header fields (what the header's hash and signature cover).
  void ComputeHeaderHash(SSigningDigest &sdHash);
  // The hash of a block's data; the last block of a self-signed stream is
  // marked as such.
  void ComputeBlockHash(INDEX iBlock, BOOL bLast, const UBYTE *pubData, SLONG slLength, SSigningDigest &sdHash);
  // Blocks the stream below holds, the last one possibly partial.
  INDEX GetBlockCount(void);
  BOOL IsLastBlock(INDEX iBlock);
  // Whether the stream below holds block i's stored hash and signature.
  BOOL HasBlockTrailer(INDEX iBlock);
  // Where one block follows the next: B + stored hash + signature.
  SLONG GetStride(void) const;
  // Stored hash bytes per block (none in catalog mode).
  SLONG GetStoredHashSize(void) const { return ss_iCatalogIndex >= 0 ? 0 : ss_slHashSize; }

  STREAMIMP_DATA_OVERRIDES
  void Finish_t(CExceptionContext &ec) override;
  void Abandon_t(CExceptionContext &ec) override;
  SLONG GetSize(void) override;
  SLONG GetPos(void) override;
  BOOL IsAtEOF(void) override { return GetPos() == GetSize(); }
  void GetSizes(SStreamSizes &ss) override;
  INDEX GetCredentials(void) override;
  void GetDescription(CString &strDescription) override;

private:
  void Fail(CExceptionContext &ec, const char *strText);
  // Sizes the byte arrays and takes the name and profile bytes.
  void PrepareBuffers(BOOL bWriting);
  void StartWriting_t(CExceptionContext &ec, const SSigningCredentials &sc);
};

// The file-name bytes a writer binds to: the name after the first "/Media/"
// when it has one, else the whole name.
CString sgnGetSigningFileName(const char *strName);
