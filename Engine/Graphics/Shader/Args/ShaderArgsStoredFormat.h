#pragma once
// Arguments classes that convert data stored by older formats of the class
// need the format an object was read with when their mdPostRead runs. Their
// reflected operations add a read that notes it in sa_slReadFormat:
//
//   mdStruct<CMyShaderArgs>("CMyShaderArgs")...Operations(shaArgsOperationsNotingFormat<CMyShaderArgs>())

#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Types/DataType.h"

template<class TArgs> void shaReadArgsNotingFormat_t(CExceptionContext &ec, CMetaValue &mv) {
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  if (mv.mv_pvValue != nullptr) static_cast<TArgs *>(mv.mv_pvValue)->sa_slReadFormat = slFormat;
}

template<class TArgs>
inline constexpr auto sha_adoArgsNotingFormat =
  mdGlueWith<TArgs>({{DTOB_READ, &mdOperationOf<&shaReadArgsNotingFormat_t<TArgs>>}});

template<class TArgs> constexpr SDeclList<SDeclOperation> shaArgsOperationsNotingFormat(void) {
  return mdListOf(sha_adoArgsNotingFormat<TArgs>);
}
