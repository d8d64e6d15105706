#pragma once
// The signature catalog: per-block digests of distributed files that carry no
// signature layer of their own. A file listed here is read through a
// catalog-mode signed layer that checks every block it delivers against the
// entry, and counts as "OFFICIAL".
//
// The current catalog is one program-wide object, installed at start-up (or
// by tests) and released by the stop of the service "SignatureCatalog". Read
// from any thread in between.

#include "Engine/Base/Types.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/String.h"
#include "Engine/Base/StaticStackArray.h"
#include "Engine/Core/Cryptography.h"

class CExceptionContext;

struct SSignatureCatalogEntry {
  CString sce_strFileName;
  ULONG sce_ulNonce = 0;              // seed word of the block digests
  INDEX sce_ctBlocks = 0;
  CStaticStackArray<UBYTE> sce_aubDigests;  // sce_ctBlocks digests of one size
};

class CSignatureCatalog : public CMemoryObject {
public:
  SLONG sc_slBlockSize = 65536;
  INDEX sc_iHashMethod = SGN_HASH_SHA1;
  CStaticStackArray<SSignatureCatalogEntry> sc_aceEntries;

  // Digest size of the catalog's method (0 for an invalid one).
  INDEX GetDigestSize(void) const;
  // Adds an entry with ctBlocks digests of GetDigestSize bytes each.
  void AddEntry(const char *strFileName, ULONG ulNonce, const UBYTE *pubDigests, INDEX ctBlocks);
};

// Makes the catalog the current one (the program owns it from then on) and
// frees the previous one. Null just frees.
void sgnSetSignatureCatalog(CSignatureCatalog *psc);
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
