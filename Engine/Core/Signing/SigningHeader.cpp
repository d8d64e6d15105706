// The header of a signed stream being written.

#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Signing/SigningRSA.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/StreamWords.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

// Hashes the header, signs that hash when a signature size is set, then writes fields, key name,
// hash and signature in this order. The sizes, method, key and nonce in the stream object must be
// final before the call.
void sgnCalculateHeaderSignature(CExceptionContext &ec, CSignedStreamImp &ssi) {
  if (CODEGUARD_CHECK(ssi.ss_pstrmBelow == nullptr)) return;
  CStream &strm = *ssi.ss_pstrmBelow;

  // Everything is computed before the first byte goes out, so a header that
  // cannot be signed leaves nothing behind.
  ssi.ComputeHeaderHash(ssi.ss_sdHash);
  const BOOL bSigned = ssi.ss_slSignatureSize > 0;
  // A hash size of 0 means that no hash is stored, so the computed length is not compared.
  BOOL bMade = !CODEGUARD_CHECK(ssi.ss_slHashSize > 0 && ssi.ss_sdHash.sd_ctSize != ssi.ss_slHashSize);
  if (bMade && bSigned) {
    bMade = sgnCalculateRSASignature(ssi.ss_iHashMethod, ssi.ss_sdHash, ssi.ss_dbSignature.db_pubData,
                                     ssi.ss_slSignatureSize, ssi.ss_pkey);
  }
  if (!bMade) {
    conError("File header signature calculation failed!\n");
    CString strDescription;
    ssi.GetDescription(strDescription);
    ec.SetFileError("File header signature calculation failed!", strDescription);
    return;
  }

  const ULONG aulFields[] = {
    SGN_HEADER_MAGIC, SGN_HEADER_VERSION, (ULONG)ssi.ss_slBlockSize, (ULONG)ssi.ss_iHashMethod,
    (ULONG)ssi.ss_slHashSize, ssi.ss_ulNonce, (ULONG)ssi.ss_bIncludeName, (ULONG)ssi.ss_bIncludeProfile,
    (ULONG)ssi.ss_slSignatureSize,
  };
  for (ULONG ul : aulFields) {
    // From here on a failed write can leave a partial header below, with the exception pending.
    strmWriteULONG_t(ec, strm, ul);
    if (ec.HasException()) return;
  }
  // The key name and the signature are present only if the last word above, the signature size, is
  // not 0.
  if (bSigned) {
    CString(ssi.ss_idKeyName).WriteBinary_t(ec, strm);
    if (ec.HasException()) return;
  }
  if (ssi.ss_slHashSize > 0) {
    strm.Write_t(ec, ssi.ss_sdHash.sd_aubData, ssi.ss_slHashSize);
    if (ec.HasException()) return;
  }
  if (bSigned) strm.Write_t(ec, ssi.ss_dbSignature.db_pubData, ssi.ss_slSignatureSize);
}
