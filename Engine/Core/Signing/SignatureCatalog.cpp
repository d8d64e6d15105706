/*
 * Keeps the current signature catalog and checks block digests against it. A catalog loaded from a
 * file passes the credentials test in sgnInstallSignatureCatalog before sgnSetSignatureCatalog
 * swaps it in. Readers look up an entry by file name and then verify blocks by its index, which
 * has meaning only while the same catalog stays current. The tables at the end describe the types
 * to the metadata system.
 */
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

// The reference that keeps the current catalog; sgn_pscCurrent is its plain
// value for the readers of every block.
static Ptr<CSignatureCatalog> sgn_pscHeld;
static CSignatureCatalog *sgn_pscCurrent = nullptr;

CDataType *CSignatureCatalog::mdGetDataType(void) const { return mdTypeOf<CSignatureCatalog>(); }

// The method is a plain field that can come from a file. Testing it first keeps an invalid one
// silent, where sgnGetHashSize would log a warning.
INDEX CSignatureCatalog::GetDigestSize(void) const {
  return sgnIsValidHashMethod(sc_iHashMethod) ? sgnGetHashSize(sc_iHashMethod) : 0;
}

void CSignatureCatalog::AddEntry(const char *strFileName, ULONG ulNonce, const UBYTE *pubDigests, INDEX ctBlocks) {
  SSignatureCatalogEntry &sce = sc_aceEntries.Push();
  sce.sce_strFileName = strFileName;
  sce.sce_ulNonce = ulNonce;
  sce.sce_ctBlocks = ctBlocks > 0 ? ctBlocks : 0;
  // In 64 bits: a block count from a catalog file must not wrap the size.
  const SQUAD sqBytes = (SQUAD)sce.sce_ctBlocks * GetDigestSize();
  // Three SHA-1 blocks need 3 * 20 = 60 bytes. When nothing can be copied, the entry stays listed
  // with its block count but no digests, and sgnVerifyCatalogFile then fails its blocks.
  if (sqBytes <= 0 || sqBytes > 0x7FFFFFFF || pubDigests == nullptr) return;
  const INDEX ctBytes = (INDEX)sqBytes;
  sce.sce_aubDigests.Reserve(ctBytes);
  for (INDEX i = 0; i < ctBytes; i++) sce.sce_aubDigests.Push(pubDigests[i]);
}

void sgnSetSignatureCatalog(CSignatureCatalog *psc) {
  if (psc == sgn_pscCurrent) return;
  // The plain pointer moves on first, so it no longer names the old catalog when the next
  // assignment releases that one.
  sgn_pscCurrent = psc;
  sgn_pscHeld = psc;
}

BOOL sgnInstallSignatureCatalog(CSignatureCatalog *psc) {
  if (psc == nullptr) return FALSE;
  // A catalog that belongs to no file has no credentials to show and is refused as well.
  const CResourceFile *prf = psc->rs_prf;
  if (prf == nullptr || prf->rf_iCredentials != 3) {
    conError("Signature catalog %1 was not opened as official content; not installed.\n",
             prf != nullptr ? prf->GetName() : CString("(no file)"));
    return FALSE;
  }
  sgnSetSignatureCatalog(psc);
  return TRUE;
}

void sgnLoadSignatureCatalog_t(CExceptionContext &ec, const char *strFile) {
  if (!filFileExists(strFile)) return;
  Ptr<CResource> pres;
  // The local reference keeps the resource alive until the installation has taken its own; a
  // refused catalog loses this reference on return.
  resGetDefaultOrNamedResource_t(pres, ec, mdTypeOf<CSignatureCatalog>(), strFile, "");
  if (ec.HasException()) return;
  // A refusal is only logged and leaves no exception, so the caller goes on with the catalog it
  // had.
  sgnInstallSignatureCatalog(static_cast<CSignatureCatalog *>(pres.Get()));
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
  // The block count and the digest array are separate fields of the file, so both are tested. With
  // 20-byte digests, block 2 covers bytes 40 to 59 and needs at least 60 stored. Once this holds,
  // the offset computed below cannot overflow.
  const BOOL bListed = ctDigest > 0 && iBlock >= 0 && iBlock < sce.sce_ctBlocks &&
                       (SQUAD)(iBlock + 1) * ctDigest <= sce.sce_aubDigests.sa_ctCount;
  // The order matters: bListed guards the array access, and the size test guards the comparison
  // against a digest of another method's length.
  if (!bListed || sdDigest.sd_ctSize != ctDigest ||
      memcmp(&sce.sce_aubDigests[iBlock * ctDigest], sdDigest.sd_aubData, (size_t)ctDigest) != 0) {
    ec.SetFileError("File signature verification failed.", sce.sce_strFileName);
  }
}

void svcStopSignatureCatalog(void) {
  sgnSetSignatureCatalog(nullptr);
}

static constexpr SDeclMember _admSignatureCatalogEntry[] = {
  MD_MEMBER(SSignatureCatalogEntry, sce_strFileName, "CString"),
  MD_MEMBER(SSignatureCatalogEntry, sce_ulNonce, "ULONG"),
  MD_MEMBER(SSignatureCatalogEntry, sce_ctBlocks, "INDEX"),
  MD_MEMBER(SSignatureCatalogEntry, sce_aubDigests, mdByIndex(0)),
};
static constexpr SDeclMember _admSignatureCatalog[] = {
  MD_MEMBER(CSignatureCatalog, sc_slBlockSize, "SLONG"),
  MD_MEMBER(CSignatureCatalog, sc_iHashMethod, "INDEX"),
  MD_MEMBER(CSignatureCatalog, sc_aceEntries, mdByIndex(1)),
};
// The numbers 0 and 1 are the ones that mdByIndex refers to in the member tables above, so they
// must change together.
static constexpr SDeclRecord _adrSignatureCatalog[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<UBYTE>", "UBYTE"),
  mdStaticStackArrayType(1, "CStaticStackArray<SSignatureCatalogEntry>", "SSignatureCatalogEntry"),
  mdStruct<SSignatureCatalogEntry>("SSignatureCatalogEntry").Members(_admSignatureCatalogEntry),
  mdStruct<CSignatureCatalog>("CSignatureCatalog").Base("CResource").Members(_admSignatureCatalog),
};
MD_DECLARE_BLOCK("Core", "Core/SignatureCatalog", _adrSignatureCatalog);
