#pragma once
// A test fixture holding one checked collision mesh in a model instance of
// its own configuration.

#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <gtest/gtest.h>

class MeshInstanceFixture : public ::testing::Test {
protected:
  CModelInstance *m_pmi = nullptr;
  Ptr<CModelConfiguration> m_pmc;
  CCollisionMesh *m_pcm = nullptr;

  void SetUp() override { phytDeclareTypes(); }
  void TearDown() override { mdlDeleteModelInstance(m_pmi); }
  void Use(CCollisionMesh *pcm) {
    m_pcm = pcm;
    CString strFault;
    ASSERT_TRUE(pcm->CheckStructure(strFault)) << (const char *)strFault;
    m_pmc = phytNewMeshConfiguration(pcm);
    m_pmi = mdlCreateModelInstance();
    m_pmi->SetConfiguration(m_pmc);
  }
};
