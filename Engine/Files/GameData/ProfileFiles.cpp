/*
 * Turns the profile object into its stored bytes and back. Writing takes two calls: the first
 * builds the finished layers in memory, the second copies the bottom layer to a padded file.
 * Reading checks the signature before it parses the object. Errors travel in the exception
 * context, and each step is skipped once it holds one.
 */
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

void savPrepareProfileStack_t(CExceptionContext &ec, CStreamStack &ss, CDataType *pdt, void *pvObject,
                              SLONG slMaxSize) {
  ss.SetMode("w");
  ss.SetMaxSize(slMaxSize);
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, FALSE, FALSE);
  ss.OpenMemory(ec);
  if (!ec.HasException()) ss.PushCompressedLayer(ec);
  if (!ec.HasException()) sgnReadSignatureStream(ec, ss);
  if (ec.HasException()) return;
  CStream &strm = ss.Build();
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  // Only the layers are finished: the bottom stream must stay readable for the store that copies
  // it.
  if (!ec.HasException()) ss.FinishLayers(ec);
}

void savWriteProfileFile_t(CExceptionContext &ec, const char *strFileName, CStreamStack &ssProfile,
                           SLONG slMaxSize) {
  SStreamSizes ssWritten;
  savWritePaddedFile_t(ec, strFileName, ssProfile.GetBottomStream(), slMaxSize, FALSE, ssWritten);
}

CMetaPointer savReadProfileStack(CExceptionContext &ec, CStreamStack &ss) {
  CMetaPointer mp;
  if (!ec.HasException()) sgnCheckStreamSignature(ec, ss);
  if (!ec.HasException()) {
    CStream &strm = ss.Build();
    mp = mdReadMetaDataFile_t(ec, strm);
  }
  if (!ec.HasException()) ss.Finish_t(ec);
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    // The object may already be read when Finish_t fails, so it is deleted here.
    if (mp.IsValid()) mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return CMetaPointer();
  }
  return mp;
}
