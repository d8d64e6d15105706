#pragma once
// A resource file written by the metadata writer into memory and read back
// from those bytes, as a world file or a saved game goes through storage.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>

// The read-back file (owned by the caller); null, with a test failure, when
// it cannot be written or read. The written file is left as it was.
inline CResourceFile *tstReadBackResourceFile(CResourceFile *prfWritten) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prfWritten);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException()) return nullptr;
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  const BOOL bFile = mp.mp_pdtDataType != nullptr && mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CResourceFile>());
  EXPECT_TRUE(bFile);
  if (ec.HasException() || !bFile) return nullptr;
  return static_cast<CResourceFile *>(mp.mp_pvObject);
}
