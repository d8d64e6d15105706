#include "Engine/Rendering/Renderables/EditorPickRay.h"

SEditorPickRay renEditorPickRay;
