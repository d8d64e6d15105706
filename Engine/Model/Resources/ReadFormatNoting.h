#pragma once
// Model resources whose after-read conversion depends on the format their
// type had when the file was written note that format in a member while
// they are read:
//
//   mdStruct<CThing>("CThing").Format(5).Operations(mdListOf(mdl_adoReadNotingFormat<CThing, &CThing::th_slReadFormat>))

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Types/DataType.h"

template<class T, SLONG T::*pslFormat> void mdlReadNotingFormat_t(CExceptionContext &ec, CMetaValue &mv) {
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  if (mv.mv_pvValue != nullptr) static_cast<T *>(mv.mv_pvValue)->*pslFormat = slFormat;
}

template<class T, SLONG T::*pslFormat>
inline constexpr auto mdl_adoReadNotingFormat =
  mdGlueWith<T>({{DTOB_READ, &mdOperationOf<&mdlReadNotingFormat_t<T, pslFormat>>}});
