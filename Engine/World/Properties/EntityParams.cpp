/*
 * Gives parameter resources their names, their hook after reading and the registration of their
 * file type.
 */
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Types/DataType.h"

CDataType *CEntityParams::mdGetDataType(void) const { return mdTypeOf<CEntityParams>(); }

void CEntityParams::mdScriptPostRead(void) {}

// Goes through the virtual call, so a derived class's override computes its values here.
void CEntityParams::mdPostRead(void) { mdScriptPostRead(); }

// Uses the concrete type's name; a name lacking the prefix or suffix keeps that end unchanged.
CString CEntityParams::mdGetName(void) {
  CString strName(mdGetDataType()->GetNameText());
  strName.RemoveSuffix("Params");
  strName.RemovePrefix("C");
  return strName;
}

CString CEntityParams::GetName(void) { return GetFileBaseName(); }

// The browse entry of parameter files.
static const char *const _astrParamsBrowse[5] = {"CEntityParams", "Entity params", "*.ep", "CEntityParams", "EntityParams"};

void svcStartEntityParams(void) {
  resRegisterFileType(_astrParamsBrowse[0], _astrParamsBrowse[1], _astrParamsBrowse[2], _astrParamsBrowse[3],
                      _astrParamsBrowse[4]);
}

// Passes the same five strings as the start, from the shared array.
void svcStopEntityParams(void) {
  resUnregisterFileType(_astrParamsBrowse[0], _astrParamsBrowse[1], _astrParamsBrowse[2], _astrParamsBrowse[3],
                        _astrParamsBrowse[4]);
}
