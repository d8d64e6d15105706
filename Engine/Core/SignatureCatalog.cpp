/*
 * Holds the current catalog of block digests and checks blocks of listed files against it. A
 * reader looks up an entry index by file name once, then passes that index with each block's
 * digest to the verification, so the index is meaningful only while the same catalog stays
 * installed.
 */
#include "Engine/Core/SignatureCatalog.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/Exception.h"
#include "Engine/Base/StringFunctions.h"
#include <cstring>

static CSignatureCatalog *sgn_pscCurrent = nullptr;

INDEX CSignatureCatalog::GetDigestSize(void) const {
  // The method is tested first because sgnGetHashSize logs a warning for an invalid one.
  return sgnIsValidHashMethod(sc_iHashMethod) ? sgnGetHashSize(sc_iHashMethod) : 0;
}

void CSignatureCatalog::AddEntry(const char *strFileName, ULONG ulNonce, const UBYTE *pubDigests, INDEX ctBlocks) {
  SSignatureCatalogEntry &sce = sc_aceEntries.Push();
  sce.sce_strFileName = strFileName;
  sce.sce_ulNonce = ulNonce;
  sce.sce_ctBlocks = ctBlocks > 0 ? ctBlocks : 0;
  // In 64 bits: a block count from a catalog file must not wrap the size.
  const SQUAD sqBytes = (SQUAD)sce.sce_ctBlocks * GetDigestSize();
  // The entry stays listed with its block count but no digests, so verifying any of its blocks
  // fails.
  if (sqBytes <= 0 || sqBytes > 0x7FFFFFFF || pubDigests == nullptr) return;
  const INDEX ctBytes = (INDEX)sqBytes;
  sce.sce_aubDigests.Reserve(ctBytes);
  for (INDEX i = 0; i < ctBytes; i++) sce.sce_aubDigests.Push(pubDigests[i]);
}

void sgnSetSignatureCatalog(CSignatureCatalog *psc) {
  // Setting the current catalog again must do nothing; otherwise it would be freed and then kept
  // as current.
  if (psc == sgn_pscCurrent) return;
  memDeleteObject(sgn_pscCurrent);
  sgn_pscCurrent = psc;
}

CSignatureCatalog *sgnGetSignatureCatalog(void) {
  return sgn_pscCurrent;
}

INDEX sgnFindCatalogEntry(const char *strFileName) {
  if (sgn_pscCurrent == nullptr || strFileName == nullptr) return -1;
  const CStaticStackArray<SSignatureCatalogEntry> &ace = sgn_pscCurrent->sc_aceEntries;
  for (INDEX i = 0; i < ace.sa_ctCount; i++) {
    if (strCompareNoCase(ace[i].sce_strFileName, strFileName) == 0) return i;
  }
  return -1;
}

void sgnVerifyCatalogFile(CExceptionContext &ec, INDEX iEntry, INDEX iBlock, const SSigningDigest &sdDigest) {
  if (sgn_pscCurrent == nullptr || iEntry < 0 || iEntry >= sgn_pscCurrent->sc_aceEntries.sa_ctCount) {
    ec.SetErrorF("Invalid catalog file index.");
    return;
  }
  const SSignatureCatalogEntry &sce = sgn_pscCurrent->sc_aceEntries[iEntry];
  const INDEX ctDigest = sgn_pscCurrent->GetDigestSize();
  // The stored bytes are checked as well as the count: with 20-byte digests, block 2 needs 60
  // bytes. This also keeps the memcmp below inside the array.
  const BOOL bListed = ctDigest > 0 && iBlock >= 0 && iBlock < sce.sce_ctBlocks &&
                       (SQUAD)(iBlock + 1) * ctDigest <= sce.sce_aubDigests.sa_ctCount;
  if (!bListed || sdDigest.sd_ctSize != ctDigest ||
      memcmp(&sce.sce_aubDigests[iBlock * ctDigest], sdDigest.sd_aubData, (size_t)ctDigest) != 0) {
    ec.SetFileError("File signature verification failed.", sce.sce_strFileName);
  }
}

void svcStopSignatureCatalog(void) {
  sgnSetSignatureCatalog(nullptr);
}
