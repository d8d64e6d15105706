/*
 * Turns a block index and the size of the stream below into that block's data length.
 */
#include "Engine/Files/Streams/SignedStreamPayload.h"
#include "Engine/Files/Streams/SignedStream.h"
#include <algorithm>

SLONG sgnGetBlockPayloadSize(const CSignedStreamImp &ssi, INDEX iBlock) {
  if (ssi.ss_pstrmBelow == nullptr || iBlock < 0) return 0;
  const SQUAD sqTrailer = (SQUAD)ssi.GetStoredHashSize() + ssi.ss_slSignatureSize;
  const SQUAD sqStride = (SQUAD)ssi.ss_slBlockSize + sqTrailer;
  // With B 65536, trailer 20 and 65586 bytes after the data start, block 1 gets 65586 - 65556 - 20
  // = 10.
  const SQUAD sqLeft = (SQUAD)ssi.ss_pstrmBelow->GetSize() - ssi.ss_slDataStart - (SQUAD)iBlock * sqStride - sqTrailer;
  return (SLONG)std::clamp(sqLeft, (SQUAD)0, (SQUAD)ssi.ss_slBlockSize);
}
