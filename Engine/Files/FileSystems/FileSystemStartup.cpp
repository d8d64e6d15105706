// Start-up and shutdown of the file layer.

#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/DiskFileSystem.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Base/Log/Log.h"
#include <unistd.h>

// Null means not started: filStartup sets these pointers and filShutdown clears them again.
CDiskFileSystemImp *fil_pfsDisk = nullptr;
CZipFileSystemImp *fil_pfsZip = nullptr;
CMemoryFileSystemImp *fil_pfsMemory = nullptr;
CModuleFileSystemImp *fil_pfsModule = nullptr;
CEmbeddedFileSystemImp *fil_pfsEmbedded = nullptr;

// Takes the pointer by reference so that the global itself is cleared, which lets a repeated
// shutdown do nothing and a later filStartup run again. Unregistering comes before the delete
// because the registry does not own the object and would be left with a dangling pointer.
template<class T> static void Drop(T *&pfs) {
  if (pfs == nullptr) return;
  filUnregisterFileSystem(pfs);
  delete pfs;
  pfs = nullptr;
}

void filStartup(void) {
  // The disk pointer stands for the whole set, so a second call, such as the one from
  // sysChangeToProgramDirectory, creates nothing twice.
  if (fil_pfsDisk != nullptr) return;
  fil_pfsDisk = new CDiskFileSystemImp();
  filRegisterFileSystem(fil_pfsDisk);
  fil_pfsZip = new CZipFileSystemImp();
  filRegisterFileSystem(fil_pfsZip);
  fil_pfsMemory = new CMemoryFileSystemImp("ramdrive:");
  filRegisterFileSystem(fil_pfsMemory);
  fil_pfsModule = new CModuleFileSystemImp();
  filRegisterFileSystem(fil_pfsModule);
  fil_pfsEmbedded = new CEmbeddedFileSystemImp();
  filRegisterFileSystem(fil_pfsEmbedded);
  filRegisterPathAliases();
}

void filShutdown(void) {
  Drop(fil_pfsDisk);
  Drop(fil_pfsZip);
  Drop(fil_pfsMemory);
  Drop(fil_pfsModule);
  Drop(fil_pfsEmbedded);
}

void sysChangeToProgramDirectory(void) {
  filStartup();
  filSetupApplicationPaths();
  const CString strRoot = filGetRootFolder();
  // A failure is only logged; the process goes on in the directory it had.
  if (chdir(strRoot) != 0) conWarning("Cannot change to the application directory %1.\n", strRoot);
}
