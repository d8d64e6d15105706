#pragma once
// Reads the metadata file that fuzz bytes hold and keeps its object when it
// is of the wanted type, and writes an object as such a file: shared by the
// entry points that build one resource from any bytes (and make their seeds),
// and by the tests that run them over damaged files.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstddef>
#include <cstdint>
#include <string>

// The object of type T in the bytes, or null (anything else read is deleted).
template<class T>
T *filFuzzReadObject(const uint8_t *pubData, size_t ctBytes) {
  CExceptionContext ecMake;
  CStream strm;
  strm.CreateMemoryStream_t(ecMake, pubData, (SLONG)ctBytes);
  if (ecMake.HasException()) return nullptr;
  CExceptionContext ec;
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<T>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<T *>(mp.mp_pvObject);
}

// The bytes of the object written as a metadata file; empty when the writer
// refused it.
inline std::string filFuzzObjectBytes(CDataType *pdt, void *pvObject) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  if (ec.HasException()) return std::string();
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  return ec.HasException() ? std::string() : str;
}
