/*
 * Ties the event holder to its reflected type: mdGetDataType answers with the type that the block
 * below declares under CObject.
 */
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAnimEventHolder::mdGetDataType(void) const { return mdTypeOf<CAnimEventHolder>(); }

namespace {
constexpr SDeclRecord _adrAnimEventHolder[] = {
  mdStruct<CAnimEventHolder>("CAnimEventHolder").Base("CObject"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Holder", _adrAnimEventHolder);
