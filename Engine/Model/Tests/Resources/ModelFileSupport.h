#pragma once
// For the model resource tests: an object written by the metadata writer
// (optionally with some types written as an older format of theirs, the
// members as they are now) and read back.
//
//   std::string strFile = mftWrite(mdTypeOf<CSkeleton>(), psk, {{mdTypeOf<SkeletonBone>(), 3}});
//   Ptr<CSkeleton> pskRead = mftRead<CSkeleton>(strFile);

#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline std::string mftWrite(CDataType *pdt, void *pvObject,
                            std::initializer_list<std::pair<CDataType *, SLONG>> aOldFormats = {}) {
  std::vector<std::pair<CDataType *, SLONG>> aSaved;
  for (const auto &old : aOldFormats) {
    aSaved.emplace_back(old.first, old.first->dt_slFormat);
    old.first->dt_slFormat = old.second;
  }
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pdt, pvObject);
  for (const auto &saved : aSaved) saved.first->dt_slFormat = saved.second;
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::string strBytes((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  return strBytes;
}

// The object the bytes hold when it is a T; null (and the object deleted)
// otherwise or when reading failed. The exception text, if any, goes to
// pstrError.
template<class T> T *mftReadObject(const std::string &strBytes, std::string *pstrError = nullptr) {
  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, (const UBYTE *)strBytes.data(), (SLONG)strBytes.size());
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  if (ec.HasException()) {
    if (pstrError != nullptr) *pstrError = ec.GetText();
    return nullptr;
  }
  if (mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<T>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  return static_cast<T *>(mp.mp_pvObject);
}
