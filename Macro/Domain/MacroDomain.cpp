#include "Macro/Domain/MacroDomain.h"
#include "Engine/Reflection/Declare.h"

CDataType *CMacroDomain::mdGetDataType(void) const { return mdTypeOf<CMacroDomain>(); }

static constexpr SDeclRecord _adrMacroDomain[] = {
  mdStruct<CMacroDomain>("CMacroDomain").Base("CObject"),
};
MD_DECLARE_BLOCK("Engine", "Macro/Domain", _adrMacroDomain);
