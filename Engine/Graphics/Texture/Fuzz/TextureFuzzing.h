#pragma once
// Shared by the texture entry points: the start-up they need and the read of
// one object of a type from the input bytes.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdint>

// Once a process: a quiet log, the main thread, the types and the dummy
// graphics device.
inline void texFuzzStart(void) {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  fuzzQuietLog();
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  gfx_pGfxDevice = new CGfxDevice;
}

// The metadata file's object when it is a T (or derived); null otherwise,
// whatever else was read being deleted.
template<class T> T *texFuzzReadObject(const uint8_t *pubData, size_t ctBytes) {
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ecMake.HasException());
  CExceptionContext ec;
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<T>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return (T *)mp.mp_pvObject;
}
