#pragma once
// An object written by the metadata writer as data of an older (or newer)
// format of its type and read back, as properties of old worlds come in.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

// The object read back (owned by the caller) after the written one was
// stored with its type's format set to slFormat and deleted; null, with a
// test failure, when the write or the read fails or gives another type.
template<class T> T *tstReadBackInFormat(T *pobjWritten, SLONG slFormat) {
  CDataType *pdt = mdTypeOf<T>();
  const SLONG slOwn = pdt->dt_slFormat;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  pdt->dt_slFormat = slFormat;
  mdWriteMetaDataFile_t(ec, strm, pdt, pobjWritten);
  pdt->dt_slFormat = slOwn;
  obDeleteObject(pobjWritten);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException()) return nullptr;
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  const BOOL bType = mp.mp_pdtDataType != nullptr && mdIsDerivedFrom(mp.mp_pdtDataType, pdt);
  EXPECT_TRUE(bType);
  if (ec.HasException() || !bType) return nullptr;
  return static_cast<T *>(mp.mp_pvObject);
}
