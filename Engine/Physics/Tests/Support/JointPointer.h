#pragma once
// A joint owned by a test: deleted through its data type, as the
// reflection made it.

#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <memory>

struct SJointDeleter {
  void operator()(CJoint *pjo) const { mdDeleteObject(pjo->mdGetDataType(), pjo); }
};
template<class T = CJoint> using JointPtr = std::unique_ptr<T, SJointDeleter>;
