#pragma once
// The static module registry: every code module is linked into the program,
// and makes its entry points known under the names a library would export
// ("Shaders_Startup_t", "Shaders_Cleanup", "gfxStartupAPI"). Each entry is a
// global CStaticModuleSymbol whose construction appends it to the registry
// before main; the module loader (Engine/Files/ModuleLoader.h) answers module
// paths and symbol names from here only.
//
// The registry is made by the first registration, grows in steps of 16, is
// never emptied or freed, and takes no lock: it is written only by static
// construction and read on the main thread while modules load.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CExceptionContext;
class CResourceFile;

// The untyped form in which the registry keeps every entry point; callers cast
// it back to the entry's real type.
typedef void (*FModuleSymbol)(void);
// "<Name>_Startup_t": declares the module and its types and adds its resources
// to the module's resource file; failures are left in the context.
typedef void (*FModuleStartup_t)(CExceptionContext &ec, CResourceFile *prfModule);
// "<Name>_Cleanup".
typedef void (*FModuleCleanup)(void);

class CStaticModuleSymbol;

// A list of entries in registration order. The program has one; tests make
// their own.
class CStaticModuleRegistry {
public:
  CStaticStackArray<CStaticModuleSymbol *> *smr_pasmsEntries = nullptr;  // made on first registration

  constexpr CStaticModuleRegistry() = default;

  // Appends the entry, making the list first when there is none.
  void Add(CStaticModuleSymbol *psms);
  // The function of the first entry, in registration order, whose name equals
  // the given one ignoring ASCII case; null when none does (or the name is
  // null). Never makes the list.
  FModuleSymbol Find(const char *strName) const;
  INDEX Count(void) const;
  // Null for an index out of range.
  const CStaticModuleSymbol *GetAt(INDEX iEntry) const;
  // Frees the list. The program's registry is never cleared.
  void Clear(void);
};

class CStaticModuleSymbol {
public:
  CString sms_strName;            // the name exactly as a library would export it
  FModuleSymbol sms_pfFunction;   // the code that answers to it

  // Registers the entry with the program's registry. Only for globals.
  CStaticModuleSymbol(const CString &strName, FModuleSymbol pfFunction);
  // Registers the entry with the given registry.
  CStaticModuleSymbol(CStaticModuleRegistry &smr, const CString &strName, FModuleSymbol pfFunction);
  CStaticModuleSymbol(const CStaticModuleSymbol &) = delete;
  CStaticModuleSymbol &operator=(const CStaticModuleSymbol &) = delete;
};

// The program's registry.
const CStaticModuleRegistry &modGetStaticModuleRegistry(void);
// Find in the program's registry.
FModuleSymbol modFindStaticModule(const char *strName);

// The untyped form of an entry point (a cast between function types that the
// compiler accepts without warning through void (*)(void)).
template<class F> inline FModuleSymbol modSymbolOf(F pfFunction) { return reinterpret_cast<FModuleSymbol>(pfFunction); }
// An entry point back in its real type; null stays null.
template<class F> inline F modSymbolAs(FModuleSymbol pfSymbol) { return reinterpret_cast<F>(pfSymbol); }

// A global entry of the program's registry: the symbol name (written as a
// name, not a text) and the function that answers to it.
#define MODULE_SYMBOL_NAMED(symbolName, pfFunction) \
  static CStaticModuleSymbol modsym_##symbolName(#symbolName, modSymbolOf(&pfFunction))
// A global entry under the function's own name.
#define MODULE_SYMBOL(pfFunction) MODULE_SYMBOL_NAMED(pfFunction, pfFunction)
