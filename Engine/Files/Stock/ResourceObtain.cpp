// Obtaining resource files and resources through the stock.

#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Core/Signing/SigningCredentials.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"

// Answers requests for files and resources from the stock where it can, and loads what is missing.
// Names pass through the replace history before a file is looked up or opened, and a stocked file
// is used when its credentials level satisfies the request. On a miss, resObtainResourceFile_t
// loads the file on the calling thread, while resource requests go through a proxy that may load
// in the background. The stock lock is held for lookups and for entering a file, but not while a
// file is read. Functions ending in _t report failure through the exception context, so callers
// must check it or the null result.
const char *resGetCredentialsMode(INDEX iCredentials) {
  switch (iCredentials) {
    case 0: return "rU";
    case 2: return "rL";
    default: return "r";
  }
}

// A stocked file of the name when its level satisfies the request; the
// refusal is left in the context.
static CResourceFile *FindStockedFile_t(CExceptionContext &ec, const char *strName, CString &strRemapped,
                                        INDEX iCredentials) {
  // strRemapped is filled in by the lookup even when nothing is found, and the caller then opens
  // the file under that name.
  CSyncLock sl(resGetStockLock());
  CResourceFile *prf = resFindFileInStock(strName, strRemapped);
  if (prf == nullptr) return nullptr;
  if (resCheckCredentials(prf->rf_iCredentials, iCredentials)) return prf;
  // The exception separates a refusal from a plain miss: both return null, but a refusal must not
  // lead to a second load of the file.
  ec.SetErrorF("Resource file in stock doesn't have required credentials.");
  return nullptr;
}

CResourceFile *resObtainResourceFile_t(CExceptionContext &ec, const char *strName, INDEX iCredentials) {
  if (ec.HasException()) return nullptr;
  if (strIsEmpty(strName)) {
    ec.SetErrorF("Can't obtain resource file without provided file name.");
    return nullptr;
  }
  if (!resIsValidResourceFileName(strName)) {
    ec.SetFileError("Invalid resource file name.", strName);
    return nullptr;
  }
  CString strRemapped;
  CResourceFile *prfStocked = FindStockedFile_t(ec, strName, strRemapped, iCredentials);
  // Three outcomes: a usable file is returned, a refusal returns null with the exception pending,
  // and a plain miss goes on to load.
  if (prfStocked != nullptr || ec.HasException()) return prfStocked;

  // Loading runs without the stock lock.
  CStream strm;
  // The mode follows from the requested level, so the file is opened with the same strictness that
  // is recorded in rf_iCredentials below.
  strm.Open_t(ec, strRemapped, resGetCredentialsMode(iCredentials));
  if (ec.HasException()) return nullptr;
  // The type is recognised from the opened stream, and that type then does the loading.
  CResourceFileType *pft = resRecognizeFileType(strm);
  if (pft == nullptr) {
    ec.SetFileError("Unrecognized file type.", strm.GetDescription());
    strm.Close();
    return nullptr;
  }
  // Begin and end must stay paired. There is no return between them, so a failed load reaches the
  // end call as well.
  resBeginResourceFileLoad();
  CResourceFile *prf = pft->Load_t(ec, strm);
  // Finishing makes a signed layer verify everything that was read.
  if (!ec.HasException()) strm.Finish_t(ec);
  strm.Close();
  resEndResourceFileLoad();
  if (ec.HasException() || prf == nullptr) {
    // Nothing of a failed file stays in the stock.
    obDeleteObject(prf);
    // An exception that is already pending keeps its more precise text. This general one covers a
    // loader that returned null without raising anything.
    if (!ec.HasException()) ec.SetFileError("Error in loading", strRemapped);
    return nullptr;
  }

  CSyncLock sl(resGetStockLock());
  // Another thread may have loaded the same file meanwhile: one copy is kept.
  // The load may have added pairs to the history (a module's start-up does):
  // the file is stocked under its name as mapped now, where later requests
  // look for it.
  CString strStocked;
  // The lookup and the naming below share one hold of the lock, so no other thread can stock the
  // same file in between. If the load added a pair from "Content/a.tex" to "Content/b.tex", a file
  // opened as the first is stocked as the second.
  CResourceFile *prfOther = resFindFileInStock(strRemapped, strStocked);
  // The lookup may return the very file just loaded; without the comparison with prf it would be
  // deleted and then returned. Another thread's copy is preferred just when its level satisfies
  // this request.
  if (prfOther != nullptr && prfOther != prf && resCheckCredentials(prfOther->rf_iCredentials, iCredentials)) {
    obDeleteObject(prf);
    return prfOther;
  }
  prf->SetName(strStocked);
  prf->rf_iCredentials = iCredentials;
  return prf;
}

// The stocked resource for a request, or null when the request must go
// through a proxy. Pure requests refuse a stocked file of too low a level.
static CResource *FindStockedResource(CDataType *pdtType, BOOL bPure, INDEX iCredentials, const char *strFile,
                                      const char *strName, BOOL bByID, INDEX iID) {
  // Null stands for three cases here: the file is not stocked, its level is too low, or it lacks
  // the resource. The caller treats them alike and asks a proxy.
  CSyncLock sl(resGetStockLock());
  // Without a replace history the name is looked up as it stands.
  CString strRemapped;
  CResourceFile *prf = resGetReplaceHistoryCount() == 0 ? resFindFileByNameLocked(strFile)
                                                        : resFindFileInStock(strFile, strRemapped);
  if (prf == nullptr) return nullptr;
  if (!resCheckCredentials(prf->rf_iCredentials, iCredentials)) {
    // A pure request cannot fall back to another copy of the file, so a level that is too low is
    // fatal.
    if (bPure) sysFatalError("Pure mode doesn't support replacement resources\n");
    return nullptr;
  }
  // These variants expect the caller to hold the stock lock, which sl does until the return.
  return bByID ? CResourceFile::FindResourceByIDLocked(pdtType, prf, iID)
               : CResourceFile::FindResourceByNameLocked(pdtType, prf, strName);
}

static void ObtainResource(Ptr<CResource> &pOut, CDataType *pdtType, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                           INDEX iCredentials, const char *strFile, const char *strName, BOOL bByID, INDEX iID) {
  // Kind 4 skips the lookup here and goes straight to the proxy functions.
  if (iKind != 4) {
    CResource *pres = FindStockedResource(pdtType, bPure, iCredentials, strFile, strName, bByID, iID);
    if (pres != nullptr) {
      pOut = pres;
      return;
    }
  }
  Ptr<CResourceProxy> prp;
  if (bByID) {
    resGetResourceProxyByID(prp, iKind, bPure, bReportErrors, iCredentials, pdtType, strFile, iID);
  } else {
    resGetResourceProxy(prp, iKind, bPure, bReportErrors, iCredentials, pdtType, strFile, strName);
  }
  // A plain pointer, valid as long as prp holds its reference.
  CResourceProxy *pproxy = resPeekProxy(prp);
  if (iKind == 0) {
    // Kind 0 waits for the load, so the caller gets the resource itself, or null if it failed.
    // Other kinds store the proxy in pOut, to be resolved on first use.
    pOut = static_cast<CResource *>(pproxy->Resolve());
  } else {
    resSetProxyPtr(pOut, pproxy);
  }
}

void resObtainResource(Ptr<CResource> &pOut, CDataType *pdtType, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                       INDEX iCredentials, const char *strFile, const char *strName) {
  // The ID of -1 is a filler: with bByID FALSE, the name selects the resource.
  ObtainResource(pOut, pdtType, iKind, bPure, bReportErrors, iCredentials, strFile, strName, FALSE, -1);
}

void resObtainResourceByID(Ptr<CResource> &pOut, CDataType *pdtType, INDEX iKind, BOOL bPure, BOOL bReportErrors,
                           INDEX iCredentials, const char *strFile, INDEX iID) {
  // The empty name is a filler here and does not ask for the default resource, because bByID is
  // TRUE.
  ObtainResource(pOut, pdtType, iKind, bPure, bReportErrors, iCredentials, strFile, "", TRUE, iID);
}

void resObtainTrustedResource_t(Ptr<CResource> &pOut, CExceptionContext &ec, CDataType *pdtType,
                                const char *strFile, const char *strName) {
  // Cleared first, so each failure path below leaves the caller with null.
  pOut = nullptr;
  if (ec.HasException()) return;
  {
    CSyncLock sl(resGetStockLock());
    CString strRemapped;
    CResourceFile *prf = resFindFileInStock(strFile, strRemapped);
    if (prf != nullptr) {
      // A stocked file of too low a level is an error straight away; it is not loaded a second
      // time at level 3.
      if (!resCheckCredentials(prf->rf_iCredentials, 3)) {
        ec.SetErrorF("Resource file in stock doesn't have required credentials.");
        return;
      }
      CResource *pres = CResourceFile::FindResourceByName(pdtType, prf, strName);
      // If the stocked file lacks the resource, the request goes on to a proxy, whose load
      // supplies the error text.
      if (pres != nullptr) {
        pOut = pres;
        return;
      }
    }
  }
  Ptr<CResourceProxy> prp;
  // Kind 2 goes ahead of the queue because the caller is about to wait. Reporting is off, since
  // the error is handed to the caller's context instead of the console.
  resGetResourceProxy(prp, 2, FALSE, FALSE, 3, pdtType, strFile, strName);
  CResourceProxy *pproxy = resPeekProxy(prp);
  CResource *pres = static_cast<CResource *>(pproxy->Resolve());
  // Read after Resolve, which waits for the load; before that the text might not be set yet.
  const CString strError = pproxy->GetError();
  // The error text decides first, so a load that left one counts as failed whatever Resolve
  // returned.
  if (!strError.IsEmpty()) {
    ec.SetErrorF("%1", strError);
    return;
  }
  if (pres == nullptr) {
    ec.SetErrorF("Error in loading");
    return;
  }
  pOut = pres;
}

CResourceFile *resObtainTrustedResourceFile_t(CExceptionContext &ec, const char *strFile) {
  Ptr<CResource> pres;
  resObtainTrustedResource_t(pres, ec, mdTypeOf<CResource>(), strFile, "");
  // The empty name asks for the default resource, which serves as the way to its file. The local
  // reference ends on return, so the caller gets a plain pointer that keeps nothing alive.
  if (pres != nullptr) return pres->GetFile();
  if (!ec.HasException()) ec.SetErrorF("Error in loading");
  return nullptr;
}

Ptr<CResource> resObtainTrustedPtr_t(CExceptionContext &ec, CDataType *pdtType, const char *strFile,
                                     const char *strName) {
  Ptr<CResource> pres;
  resObtainTrustedResource_t(pres, ec, pdtType, strFile, strName);
  if (ec.HasException()) return nullptr;
  // Reading the pointer follows a replaced resource to its successor.
  return Ptr<CResource>(pres.Get());
}

Ptr<CResource> resObtainTexture_t(CExceptionContext &ec, const char *strFile) {
  if (ec.HasException()) return nullptr;
  // The texture class is the graphics' own; the stock knows it by name.
  CDataType *pdtTexture = mdFindDataTypeByName("CTexture");
  // Without a registered texture class there is no type to ask for, so this fails with its own
  // message before anything is loaded.
  if (pdtTexture == nullptr) {
    ec.SetFileError("Textures are not declared", strFile);
    return nullptr;
  }
  return resObtainTrustedPtr_t(ec, pdtTexture, strFile, "");
}

Ptr<CResource> resObtainPreset(CDataType *pdtType, const char *strFile) {
  if (strIsEmpty(strFile)) return nullptr;
  BOOL bStocked = FALSE;
  {
    CSyncLock sl(resGetStockLock());
    CString strRemapped;
    // Just the yes or no leaves the locked block. The stock is asked as well as the disk, so a
    // preset already in memory is found even if its file is not there.
    bStocked = resFindFileInStock(strFile, strRemapped) != nullptr;
  }
  // A preset that is nowhere is no error: the caller goes on without it.
  if (!bStocked && !filFileExists(resRemapFileName(strFile))) return nullptr;
  Ptr<CResource> pres;
  // The preset is known to exist at this point, so a failure is a real one and is reported.
  resObtainResource(pres, pdtType, 0, FALSE, TRUE, 3, strFile, "");
  return Ptr<CResource>(pres.Get());
}

void resGetDefaultOrNamedResource_t(Ptr<CResource> &pOut, CExceptionContext &ec, CDataType *pdtType,
                                    const char *strFile, const char *strName) {
  pOut = nullptr;
  // Loads on the calling thread if the file is not stocked. A null result already has its
  // exception pending in ec.
  CResourceFile *prf = resObtainResourceFile_t(ec, strFile, 3);
  if (prf == nullptr) return;
  const BOOL bNamed = !strIsEmpty(strName);
  Ptr<CResource> pres;
  {
    CSyncLock sl(resGetStockLock());
    pres = bNamed ? prf->GetResourceByName(strName) : prf->GetDefaultResource();
  }
  // Read after the lock is released: reading a pointer can wait for a load, and the loader needs
  // the stock lock to finish one.
  CResource *presResolved = pres.Get();
  if (presResolved == nullptr) {
    if (bNamed) {
      ec.SetErrorF("No resource with name %1 in file %2.", strName, strFile);
    } else {
      ec.SetErrorF("No default resource in file %1.", strFile);
    }
    return;
  }
  CDataType *pdtActual = presResolved->mdGetDataType();
  // A null pdtType accepts a resource of any class. Otherwise the class found must be pdtType or
  // derive from it.
  if (pdtType != nullptr && !mdIsDerivedFrom(pdtActual, pdtType)) {
    ec.SetErrorF("Resource %1 in file %2 is %3, expected %4.", strNonNull(strName), strFile,
                 pdtActual != nullptr ? pdtActual->GetNameText() : "", pdtType->GetNameText());
    return;
  }
  // Assigned after the checks, so a resource of the wrong class does not reach the caller.
  pOut = presResolved;
}

CResourceFile *resLoadWithTimestamp(CExceptionContext &ec, const char *strFile) {
  // Both lines are logged before the attempt, so a load that fails or hangs still leaves its file
  // name in the log.
  conLog("Timestamp: %1\n", timFormatDateTime(timFromCalendarTime(timGetSystemTime())));
  conLog("Loading '%1'.\n", strNonNull(strFile));
  return resObtainResourceFile_t(ec, strFile, 3);
}

CString resDescribeResourcePointer(const Ptr<CResource> &pres) {
  // The pointer is read once, and both the null test and the name use that result. For a proxy,
  // reading it may wait for the load.
  CResource *presNow = pres.Get();
  if (presNow == nullptr) return CString("(None)");
  return presNow->GetName();
}
