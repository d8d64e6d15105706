#pragma once
// A resource kind and an object kind for the resource tests: a resource that
// refers to another resource and owns a node, and a node that refers to a
// resource.

#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Base/Memory/Ptr.h"
#include <gtest/gtest.h>

class CRtNode;

class CRtResource : public CResource {
public:
  static INDEX ctLive;
  Ptr<CRtResource> rt_pOther;     // refers
  CRtNode *rt_pnOwned = nullptr;  // owns
  INDEX rt_iValue = 0;
  CRtResource() { ctLive++; }
  CRtResource(const CRtResource &other) : CResource(other) { ctLive++; }
  ~CRtResource() override;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRtResource>(); }
};

class CRtNode : public CObject {
public:
  Ptr<CRtResource> rn_pRes;       // refers
  CRtNode *rn_pnChild = nullptr;  // owns
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRtNode>(); }
};

template<class T> T *rtNew(void) { return ::new (memAllocate(sizeof(T), mdTypeOf<T>())) T; }

class ResourceTest : public ::testing::Test {
protected:
  void SetUp() override;
};
