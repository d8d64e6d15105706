#pragma once
// An object written by the metadata writer and read back as its file is:
// the new object read, or null (with a failed expectation) when either
// side fails or the file holds another kind.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

template<class T> T *fxtWrittenAndRead(T *pObject) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pObject->mdGetDataType(), pObject);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException() || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<T>())) return nullptr;
  return static_cast<T *>(mp.mp_pvObject);
}
