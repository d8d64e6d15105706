#pragma once
// The assistant's message files as the content holds them, made with the
// engine's own writer, for the fuzz entry points of the message holder and
// the tests that run them: one message (the file's default resource) with
// its text in the same file.

#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include <string>

// A message of the category with the text (null: none), not in a file.
inline Ptr<COrvantaMessageData> nmhNewMessage(OrvantaMessageCategory nmc, const char *strText) {
  Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
  pnmd->nmd_nmcCategory = nmc;
  if (strText != nullptr) {
    pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
    pnmd->nmd_ptrText->tr_str = strText;
  }
  return pnmd;
}

// The bytes of the message file named so.
inline std::string nmhMessageFileBytes(const char *strFile, OrvantaMessageCategory nmc, const char *strText) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strFile);
  Ptr<COrvantaMessageData> pnmd = nmhNewMessage(nmc, strText);
  if (CTextResource *ptr = pnmd->nmd_ptrText.Get()) prf->AssignResourceID(ptr, -1);
  prf->AssignResourceID(pnmd.Get(), -1);
  prf->SetDefaultResource(pnmd.Get());
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
  FUZZ_CHECK(!ec.HasException());
  const std::string strBytes = fuzzStreamBytes(strm);
  pnmd = nullptr;
  obDeleteObject(prf);
  return strBytes;
}

// A signature catalog of its own, current while the object lives, that
// makes the files added to it official content as the distributed files are
// (the tests' and the fuzzer's files carry no signature): what the game
// opens as content, from the level's info file to its message files, is
// read as it is in the game. The catalog that was current comes back.
class CNmhContentCatalog {
public:
  Ptr<CSignatureCatalog> ncc_pscPrevious;
  Ptr<CSignatureCatalog> ncc_psc;

  CNmhContentCatalog() : ncc_pscPrevious(sgnGetSignatureCatalog()) {
    ncc_psc = new (mdTypeOf<CSignatureCatalog>()) CSignatureCatalog;
    sgnSetSignatureCatalog(ncc_psc.Get());
  }
  ~CNmhContentCatalog() { sgnSetSignatureCatalog(ncc_pscPrevious.Get()); }
  CNmhContentCatalog(const CNmhContentCatalog &) = delete;
  CNmhContentCatalog &operator=(const CNmhContentCatalog &) = delete;

  // Lists the file with the digests of these bytes, in place of an entry
  // it had.
  void Add(const char *strName, const std::string &strBytes) {
    CStaticStackArray<SSignatureCatalogEntry> &ace = ncc_psc->sc_aceEntries;
    for (INDEX i = 0; i < ace.Count(); i++) {
      if (strCompareNoCase(ace[i].sce_strFileName, strName) == 0) {
        ace.RemoveAtKeepOrder(i);
        break;
      }
    }
    CSignedStreamImp ssiHasher;
    ssiHasher.ss_iHashMethod = ncc_psc->sc_iHashMethod;
    ssiHasher.ss_ulNonce = 1;
    ssiHasher.ss_strNameBytes = strName;
    std::string strDigests;
    INDEX ctBlocks = 0;
    const size_t ctBlock = (size_t)ncc_psc->sc_slBlockSize;
    for (size_t iStart = 0; iStart < strBytes.size(); iStart += ctBlock, ctBlocks++) {
      const std::string strBlock = strBytes.substr(iStart, ctBlock);
      SSigningDigest sd;
      ssiHasher.ComputeBlockHash(ctBlocks, FALSE, (const UBYTE *)strBlock.data(), (SLONG)strBlock.size(), sd);
      strDigests.append((const char *)sd.sd_aubData, (size_t)sd.sd_ctSize);
    }
    ncc_psc->AddEntry(strName, 1, (const UBYTE *)strDigests.data(), ctBlocks);
  }
};

// The catalog the fuzz entries and their tests list their files in.
inline CNmhContentCatalog *&nmhFuzzCatalog(void) {
  static CNmhContentCatalog *pncc = nullptr;
  return pncc;
}

// Writes a file of the fuzz folder as official content: listed in the
// current fuzz catalog (one is made when none is).
inline void nmhWriteContentFile(const char *strName, const std::string &strBytes) {
  if (nmhFuzzCatalog() == nullptr) nmhFuzzCatalog() = new CNmhContentCatalog;
  fuzzWriteFolderFile(strName, strBytes.data(), strBytes.size());
  nmhFuzzCatalog()->Add(strName, strBytes);
}
