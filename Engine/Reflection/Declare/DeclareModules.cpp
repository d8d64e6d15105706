#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <cstring>

// Head of the registered blocks; constant-initialised, so registrations that
// run before any other initialiser find it ready.
static constinit CDeclBlockRegistration *md_pdbrFirst = nullptr;

CDeclBlockRegistration::CDeclBlockRegistration(const SDeclBlock &db) : dbr_pdb(&db), dbr_pdbrNext(md_pdbrFirst) {
  md_pdbrFirst = this;
}

static const char *BlockText(const char *str) { return str != nullptr ? str : ""; }

void mdGetModuleBlocks(const char *strModule, CStaticStackArray<const SDeclBlock *> &apdb) {
  apdb.PopAll();
  const char *strWanted = BlockText(strModule);
  for (CDeclBlockRegistration *pdbr = md_pdbrFirst; pdbr != nullptr; pdbr = pdbr->dbr_pdbrNext) {
    if (strcmp(BlockText(pdbr->dbr_pdb->db_strModule), strWanted) == 0) apdb.Push(pdbr->dbr_pdb);
  }
  const SDeclBlock **ppdbBegin = apdb.sa_pItems;
  const SDeclBlock **ppdbEnd = apdb.sa_pItems + apdb.Count();
  std::sort(ppdbBegin, ppdbEnd, [](const SDeclBlock *pdb1, const SDeclBlock *pdb2) {
    return strcmp(BlockText(pdb1->db_strUnit), BlockText(pdb2->db_strUnit)) < 0;
  });
  // A repeated unit name would leave the order to the link.
  for (INDEX i = 1; i < apdb.Count(); i++) {
    CODEGUARD_CHECK(strcmp(BlockText(apdb[i - 1]->db_strUnit), BlockText(apdb[i]->db_strUnit)) == 0);
  }
}

void mdGetAllBlocks(CStaticStackArray<const SDeclBlock *> &apdb) {
  apdb.PopAll();
  for (CDeclBlockRegistration *pdbr = md_pdbrFirst; pdbr != nullptr; pdbr = pdbr->dbr_pdbrNext) apdb.Push(pdbr->dbr_pdb);
}

void mdDeclareModuleBlocks(const char *strModule) {
  CStaticStackArray<const SDeclBlock *> apdb;
  mdGetModuleBlocks(strModule, apdb);
  for (INDEX i = 0; i < apdb.Count(); i++) mdProcessDeclarations(apdb[i]);
}

void mdDeclareModule(const char *strName) {
  modCreateModule(strName);
  mdDeclareModuleBlocks(strName);
  modFinishCurrentModule();
  // The module's services take part in group moves from now on, and its
  // console variables take the assignments that waited for them.
  svcDeclareModuleServices(IDENT::FromString(strName));
  cvarApplyPendingAssignments();
}

void modDeclareCoreModule(const char *strName) { mdDeclareModule(strName); }
void modDeclareEngineModule(const char *strName) { mdDeclareModule(strName); }
void modDeclareProjectModule(const char *strName) { mdDeclareModule(strName); }
