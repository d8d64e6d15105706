#pragma once
// For tests of joints and templates as saved games and metadata files hold
// them: a round trip through a metadata file, and the check of a class's
// members in their order with the numbers stored records name them by.

#include "Engine/Physics/Tests/Support/JointPointer.h"
#include "Engine/Physics/Tests/Joints/Kinds/JointKindFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// Written and read back through a metadata file.
template<class T> JointPtr<T> jkfSavedRoundTrip(T &jo) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<T>(), &jo);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<T>());
  return JointPtr<T>(static_cast<T *>(mp.mp_pvObject));
}

// The class declares exactly these members, in this order, each with its
// stored number.
inline void jkfExpectStoredMembers(const char *strClass,
                                   const std::vector<std::pair<const char *, INDEX>> &aMembers) {
  jkfExpectStoredMembers(SJkfStoredMembers{strClass, aMembers});
}
