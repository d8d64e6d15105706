#pragma once
// A portal's replicated members read from outside bytes, as a server may
// send any, and applied to a client's portal in the puppets' fuzz world,
// for the fuzz entry point and the test that runs it. The bytes are rounds
// of an animation name (a length byte and its characters) and the play
// flags (four bytes). Whatever arrives, the flags keep only play flags, and
// the model plays only an animation it has, as the server sent it.

#include "Game/Puppet/Fuzz/PuppetReceivedFuzzing.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/WorldObjects/Portals/PortalEntity.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include <cstdint>
#include <string>

inline constexpr INDEX PTL_FUZZ_ROUNDS = 32;

// One round of bytes into the members.
inline void ptlFuzzReadMembers(CPlayerFuzzBytes &pfb, CPortalEntity *pen) {
  pen->en_idNetCurrentAnimation = IDENT(pfb.Text().ConstData());
  pen->en_ulNetCurrentAnimFlags = (ULONG)pfb.Index();
}

// The members as a round of bytes.
inline std::string ptlFuzzWriteMembers(CPortalEntity *pen) {
  std::string str;
  const std::string strName = pen->en_idNetCurrentAnimation.GetName();
  FUZZ_CHECK(strName.size() < 256);
  str += (char)strName.size();
  str += strName;
  for (INDEX i = 3; i >= 0; i--) str += (char)((pen->en_ulNetCurrentAnimFlags >> (8 * i)) & 0xFF);
  return str;
}

// The portal's model stocked under its file name for one run: "Up",
// "Down" and "Activate", no mechanism.
class CPortalFuzzModelScope {
public:
  CPortalFuzzModelScope(void) {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    tstAddAnimations(pmc, {{"Up", 9}, {"Down", 9}, {"Activate", 19}});
    pfm_prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    pfm_prf->SetName(strSkipFileNameMarker(ptl_strPortalModel));
    pfm_prf->AssignResourceID(pmc.Get(), -1);
    pfm_prf->SetDefaultResource(pmc.Get());
    pfm_prf->rf_iCredentials = 3;
  }
  ~CPortalFuzzModelScope() {
    if (resFindFileByName(strSkipFileNameMarker(ptl_strPortalModel)) == pfm_prf) obDeleteObject(pfm_prf);
  }
  CPortalFuzzModelScope(const CPortalFuzzModelScope &) = delete;
  CPortalFuzzModelScope &operator=(const CPortalFuzzModelScope &) = delete;

private:
  CResourceFile *pfm_prf = nullptr;
};

// A placed portal made through the class (registered once in a module of
// the fuzz's own); the caller deletes the properties after the entity.
inline CPortalEntity *ptlFuzzNewPortal(CPortalProperties *&ppp) {
  static CEntityClass *_pec = [] {
    CResourceFile *prfModule = new (mdTypeOf<CResourceFile>()) CResourceFile;
    CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CPortalEntity", "CPortalProperties");
    CEntityClass::RegisterInModule(pec, prfModule, 0x52);
    return pec;
  }();
  ppp = static_cast<CPortalProperties *>(_pec->CreateProperties());
  ppp->CEntityProperties::CreateEntity();
  CPortalEntity *pen = dynamic_cast<CPortalEntity *>(ppp->ep_penEntity);
  FUZZ_CHECK(pen != nullptr);
  FUZZ_CHECK(pen->en_hre.Get() != nullptr && pen->en_hre.Get()->GetModelInstance() != nullptr);
  return pen;
}

// The newest state's animations as "name/flags", oldest first.
inline std::vector<std::string> ptlFuzzPlaying(CPortalEntity *pen) {
  return tstNewestAnimState(&pen->en_hre.Get()->GetModelInstance()->mi_aqAnimQueue);
}

// What a server sends while it opens and closes: one round, or three.
inline std::string ptlFuzzSeed(BOOL bClosing) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPortalFuzzModelScope pfm;
  CPortalProperties *ppp = nullptr;
  CPortalEntity *pen = ptlFuzzNewPortal(ppp);
  std::string str;
  pen->PlayPortalAnim(IDENT("Activate"), 0);
  pen->PrepareNetSync();
  str += ptlFuzzWriteMembers(pen);
  if (bClosing) {
    pen->PlayPortalAnim(IDENT("Activate"), PAF_REVERSE);
    pen->PrepareNetSync();
    str += ptlFuzzWriteMembers(pen);
    pen->PlayPortalAnim(IDENT("Down"), 0);
    pen->PrepareNetSync();
    str += ptlFuzzWriteMembers(pen);
  }
  ppp->DeleteEntity();
  obDeleteObject(ppp);
  return str;
}

// Runs the bytes; FALSE when they hold not one round.
inline BOOL ptlFuzzReceived(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes == 0) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPuppetFuzzClientScope pfc;
  CPortalFuzzModelScope pfm;
  CPortalProperties *ppp = nullptr;
  CPortalEntity *pen = ptlFuzzNewPortal(ppp);
  const Handle<CEntity> hen(pen);
  CPlayerFuzzBytes pfb(pubData, ctBytes);
  for (INDEX iRound = 0; iRound < PTL_FUZZ_ROUNDS && pfb.Remaining(); iRound++) {
    const std::vector<std::string> astrBefore = ptlFuzzPlaying(pen);
    const IDENT idBefore = pen->en_idCurrentAnimation;
    const ULONG ulBefore = pen->en_ulCurrentAnimFlags;
    ptlFuzzReadMembers(pfb, pen);
    pen->ApplyReceivedState(0);
    FUZZ_CHECK((pen->en_ulCurrentAnimFlags & ~PORTAL_ANIM_FLAGS_MASK) == 0);
    const std::string strName = pen->en_idCurrentAnimation.GetName();
    const BOOL bKnown = strName == "Up" || strName == "Down" || strName == "Activate";
    const BOOL bChanged = !(pen->en_idCurrentAnimation == idBefore) || pen->en_ulCurrentAnimFlags != ulBefore;
    if (bChanged && bKnown) {
      FUZZ_CHECK(ptlFuzzPlaying(pen) ==
                 std::vector<std::string>{strName + "@0/" + std::to_string(pen->en_ulCurrentAnimFlags)});
    } else if (!bKnown) {
      // Nothing is added for a name the model lacks.
      FUZZ_CHECK(ptlFuzzPlaying(pen) == astrBefore);
    }
    FUZZ_CHECK(hen.Get() == pen);
  }
  ppp->DeleteEntity();
  obDeleteObject(ppp);
  return TRUE;
}
