/*
 * Declares the abstract animator class to reflection with CResource as its base, so that concrete
 * animators can name it as theirs.
 */
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CGenericAnimator::mdGetDataType(void) const { return mdTypeOf<CGenericAnimator>(); }

static constexpr SDeclRecord _adrGenericAnimator[] = {
  mdStruct<CGenericAnimator>("CGenericAnimator").Base("CResource"),
};
MD_DECLARE_BLOCK("Engine", "Model/GenericAnimator", _adrGenericAnimator);
