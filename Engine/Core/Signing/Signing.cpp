/*
 * Builds the signature-related layers of a stream stack and holds the global signing data. When a
 * file is opened for reading, sgnCheckStreamSignature peeks at the top stream, pushes the layer it
 * recognises and repeats on the new top until the bytes match no known header. A file without a
 * signature layer is then looked up in the catalog, and last the required credentials are compared
 * with those of the layers. The global string is separate from this and is guarded by its own
 * mutex.
 */
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Signing/SigningCredentials.h"
#include "Engine/Files/Streams/InfoStream.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Sync/Sync.h"
#include <cstring>

// Exactly 8 characters go to the file; the terminating zero is not written.
#define SGN_SIGNATURE_MAGIC "SIGSTRM1"
// Base, information, signature and compression leave ample room below this.
#define SGN_MAX_STREAM_LAYERS 8

// ---- the global signing data

static CSyncMutex sgn_smGlobalData;
// Null stands for "no data". Access it only with sgn_smGlobalData held.
static CString *sgn_pstrGlobalData = nullptr;

void sgnSetGlobalSigningData(const char *strData) {
  CSyncLock sl(sgn_smGlobalData);
  if (strData == nullptr || strData[0] == 0) {
    memDeleteObject(sgn_pstrGlobalData);
    sgn_pstrGlobalData = nullptr;
    return;
  }
  if (sgn_pstrGlobalData == nullptr) sgn_pstrGlobalData = memNewObject<CString>();
  *sgn_pstrGlobalData = strData;
}

CString sgnGetGlobalSigningData(void) {
  CSyncLock sl(sgn_smGlobalData);
  // The returned string is constructed before the lock is released, so a concurrent set cannot
  // free the source during the copy.
  return sgn_pstrGlobalData != nullptr ? *sgn_pstrGlobalData : CString();
}

void svcStopStreamSigning(void) {
  sgnSetGlobalSigningData(nullptr);
}

// ---- layers

void sgnReadSignatureStream(CExceptionContext &ec, CStreamStack &ss) {
  // Despite its name the function serves both directions; the stack's mode decides whether the
  // magic is written or expected.
  CStream *pstrmTop = ss.GetTopStream();
  if (CODEGUARD_CHECK(pstrmTop == nullptr || ss.ss_bBuilt)) return;
  const BOOL bWriting = strCompareNoCase(ss.ss_strMode, "w") == 0;
  if (bWriting) {
    pstrmTop->Write_t(ec, SGN_SIGNATURE_MAGIC, 8);
    if (ec.HasException()) return;
  } else {
    char achMagic[8];
    // This read also moves the position past the magic, so Start finds the stream right behind it.
    pstrmTop->Read_t(ec, achMagic, 8);
    if (ec.HasException()) return;
    if (memcmp(achMagic, SGN_SIGNATURE_MAGIC, 8) != 0) {
      ec.SetErrorF("Invalid signature stream header");
      return;
    }
  }
  CSignedStreamImp *pssi = new CSignedStreamImp();
  CStream *pstrm = new CStream();
  // The implementation is attached before it starts, which is why the failure path deletes only
  // the stream. The layer joins the stack only after a successful start.
  pstrm->SetImp(pssi);
  if (!pssi->Start(pstrmTop, bWriting ? "w" : "r", ss.ss_scCredentials)) {
    memDeleteObject(pstrm);
    ec.SetErrorF("Error creating signature stream");
    return;
  }
  ss.PushLayer(pstrm, SLK_SIGNATURE, TRUE);
}

void sgnCreateCatalogSignatureStream(CExceptionContext &ec, CStreamStack &ss, INDEX iCatalogIndex) {
  CStream *pstrmTop = ss.GetTopStream();
  if (CODEGUARD_CHECK(pstrmTop == nullptr || ss.ss_bBuilt)) return;
  CSignedStreamImp *pssi = new CSignedStreamImp();
  CStream *pstrm = new CStream();
  pstrm->SetImp(pssi);
  // No magic is read here: a listed file holds plain data, and its digests come from the catalog.
  if (!pssi->StartCatalog(pstrmTop, iCatalogIndex)) {
    memDeleteObject(pstrm);
    ec.SetErrorF("Error creating catalog signature stream");
    return;
  }
  ss.PushLayer(pstrm, SLK_SIGNATURE, TRUE);
}

// Logs a failed layer and keeps its exception for the caller.
static void RefuseLayer(CExceptionContext &ecLayer, CExceptionContext &ec) {
  conError("%1\n", ecLayer.GetText());
  ec.TakeException(ecLayer);
}

void sgnCheckStreamSignature(CExceptionContext &ec, CStreamStack &ss) {
  if (CODEGUARD_CHECK(ss.ss_bBuilt || ss.GetLayerCount() == 0 || strCompareNoCase(ss.ss_strMode, "r") != 0)) {
    return;
  }
  BOOL bSigned = FALSE;
  // Each recognised layer consumes its header, so the loop ends; a layer that
  // fails ends it at once, as nothing behind a damaged header can be trusted.
  for (;;) {
    CStream &strmTop = *ss.GetTopStream();
    const SQUAD sqLeft = (SQUAD)strmTop.GetSize() - strmTop.GetPos();
    // With 5 bytes left only 5 are peeked, and the two tests for an 8-byte magic are skipped; only
    // the compressed layer can still match.
    const INDEX ctPeek = sqLeft < 8 ? (INDEX)sqLeft : 8;
    if (ctPeek <= 0) break;
    UBYTE aubStart[8] = {};
    // A context of its own lets the layer's failure be logged before it is passed to the caller.
    CExceptionContext ecLayer(&ec);
    strmTop.Peek_t(ecLayer, aubStart, ctPeek);
    if (ecLayer.HasException()) return RefuseLayer(ecLayer, ec);

    if (ctPeek >= 8 && memcmp(aubStart, SGN_SIGNATURE_MAGIC, 8) == 0) {
      sgnReadSignatureStream(ecLayer, ss);
      if (!ecLayer.HasException()) bSigned = TRUE;
    } else if (ctPeek >= 8 && memcmp(aubStart, STRM_INFORMATION_MAGIC, 8) == 0) {
      ss.PushInformationLayer(ecLayer);
    } else if (ctPeek >= 4 && aubStart[0] == 0x1F && aubStart[1] == 0x8B && aubStart[2] == 0x08) {
      // The bytes 1F 8B are the gzip magic and 08 names the deflate method.
      ss.PushCompressedLayer(ecLayer);
    } else {
      break;
    }
    if (ecLayer.HasException()) return RefuseLayer(ecLayer, ec);
    // Every layer reads through all below it, so deep nesting costs quadratic time.
    if (ss.GetLayerCount() > SGN_MAX_STREAM_LAYERS) {
      // The count includes the layers that were there before the loop, so a stack of 8 passes and
      // the ninth layer fails.
      ecLayer.SetFileError("Too many stream layers.", ss.GetName());
      return RefuseLayer(ecLayer, ec);
    }
  }

  // A signature layer in the file takes precedence over the catalog. The catalog layer goes on top
  // of any information or compressed layers found above, so its digests apply to the bytes which
  // that top delivers.
  if (!bSigned && !ss.ss_strFileName.IsEmpty()) {
    const INDEX iEntry = sgnFindCatalogEntry(ss.ss_strFileName);
    if (iEntry >= 0) {
      CExceptionContext ecLayer(&ec);
      sgnCreateCatalogSignatureStream(ecLayer, ss, iEntry);
      if (ecLayer.HasException()) return RefuseLayer(ecLayer, ec);
    }
  }

  if (ss.ss_iCredentials == STRM_CREDENTIALS_NONE) return;
  // One layer that meets the requirement is enough, wherever it is in the stack.
  for (INDEX i = ss.GetLayerCount() - 1; i >= 0; i--) {
    if (resCheckCredentials(ss.ss_aslLayers[i].sl_pstrm->GetCredentials(), ss.ss_iCredentials)) return;
  }
  // Modules are linked into the program: their files are names only.
  if (strCompareSuffixNoCase(ss.ss_strFileName, ".module") == 0) return;
  const CString strName = ss.GetName();
  conError("'%1' isn't signed with sufficient credentials (%2)\n", strName,
           sgnGetCredentialsName(ss.ss_iCredentials));
  ss.ss_iCredentials = STRM_CREDENTIALS_NONE;
  ec.SetFileError("Stream is signed with insufficient credentials.", strName);
}
