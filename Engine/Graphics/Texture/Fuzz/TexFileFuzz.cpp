// A ".tex" file from outside bytes: read through the metadata reader into a
// static texture, then its pixel block made, its content brought back from
// the same bytes and uploaded on the dummy device. Every step refuses what
// it cannot use; none reads or writes out of bounds or allocates what the
// bytes cannot hold.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  static CGfxDevice *pgdDummy = nullptr;
  if (pgdDummy == nullptr) {
    fuzzQuietLog();
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    pgdDummy = new CGfxDevice;
    gfx_pGfxDevice = pgdDummy;
  }
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ecMake.HasException());

  CExceptionContext ec;
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return 0;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CStaticTexture>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return 0;
  }
  Ptr<CStaticTexture> ptx = (CStaticTexture *)mp.mp_pvObject;
  ptx->LockPixels(TEX_LOCK_READ);
  ptx->FreePixels();
  ptx->tx_aubContent.Clear();
  ptx->FreeUnpacked();
  CExceptionContext ecReload;
  CStream strmAgain;
  strmAgain.CreateMemoryStream_t(ecReload, pubData, (SLONG)ctBytes);
  if (ptx->ReloadContent_t(ecReload, strmAgain)) {
    FUZZ_CHECK(ptx->tx_aubContent.Count() > 0);
    ptx->LockPixels(TEX_LOCK_READ);
  }
  ptx->Upload();
  return 0;
}
