#pragma once
// The signature catalog: per-block digests of distributed files that carry no
// signature layer of their own. A file listed here is read through a
// catalog-mode signed layer that checks every block it delivers against the
// entry, and counts as "OFFICIAL".
//
// A catalog is a resource read as a metadata file. Start-up obtains it
// through the stock and installs it only when it was opened as official
// content (credentials 3): a catalog makes the files it lists official, so an
// unchecked one would let anyone vouch for their own files.
//
// The current catalog is one program-wide reference, installed at start-up
// (or by tests) and released by the stop of the service "SignatureCatalog".
// Read from any thread in between.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Core/Signing/Cryptography.h"

class CExceptionContext;

struct SSignatureCatalogEntry {
  CString sce_strFileName;
  ULONG sce_ulNonce = 0;              // seed word of the block digests
  INDEX sce_ctBlocks = 0;
  CStaticStackArray<UBYTE> sce_aubDigests;  // sce_ctBlocks digests of one size
};

class CSignatureCatalog : public CResource {
public:
  CSignatureCatalog() { sc_aceEntries.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  SLONG sc_slBlockSize = 65536;
  INDEX sc_iHashMethod = SGN_HASH_SHA1;
  CStaticStackArray<SSignatureCatalogEntry> sc_aceEntries;

  // Digest size of the catalog's method (0 for an invalid one).
  INDEX GetDigestSize(void) const;
  // Adds an entry with ctBlocks digests of GetDigestSize bytes each.
  void AddEntry(const char *strFileName, ULONG ulNonce, const UBYTE *pubDigests, INDEX ctBlocks);
};

// Makes the catalog the current one (held by reference; one in no file is
// deleted when released) and releases the previous one. Null just releases.
void sgnSetSignatureCatalog(CSignatureCatalog *psc);
// Makes the catalog current only when its file was opened with credentials
// 3; otherwise logs an error naming the file and keeps the current one.
BOOL sgnInstallSignatureCatalog(CSignatureCatalog *psc);
// Obtains the catalog file through the stock as official content and
// installs its default resource. A missing file changes nothing; a file that
// fails to load, or holds no catalog, leaves the exception pending.
void sgnLoadSignatureCatalog_t(CExceptionContext &ec, const char *strFile);
// The current catalog, or null.
CSignatureCatalog *sgnGetSignatureCatalog(void);

// Index of the first entry whose name equals the file name (ASCII case
// ignored, as content names are); -1 when absent or without a catalog.
INDEX sgnFindCatalogEntry(const char *strFileName);
// Compares a block's digest with the entry's digest of that block. A
// different digest, or a block the entry does not list, fails with the file
// exception "File signature verification failed." naming the entry's file;
// an entry index outside the catalog, or no catalog, with "Invalid catalog
// file index.".
void sgnVerifyCatalogFile(CExceptionContext &ec, INDEX iEntry, INDEX iBlock, const SSigningDigest &sdDigest);

// Stop operation of the service "SignatureCatalog": releases the catalog.
void svcStopSignatureCatalog(void);
