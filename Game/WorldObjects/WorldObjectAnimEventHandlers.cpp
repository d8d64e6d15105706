#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CDoorAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CDoorAnimEventHandler>(); }

namespace {
constexpr SDeclRecord _adrWorldObjectAnimEventHandlers[] = {
  mdStruct<CDoorAnimEventHandler>("CDoorAnimEventHandler").Base("CJorrAnimEventHandler"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/AnimEventHandlers", _adrWorldObjectAnimEventHandlers);
