#pragma once

// The exports of the engine library, declared once for both sides: the library's definitions
// include this header (a definition that strays from its declaration does not compile), and a
// host that binds the library by name calls each entry through a pointer of the type below,
// made from the same declaration. A host never calls the declared functions themselves: the
// deliverables do not link one another.

#include "engine/core/QelmarTables.h"
#include "engine/settlement/include/SendToEDeklaracjeIntf.h"
#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/Bstr.h"
#include "platform/Export.h"

#include <cstdint>

VIMO_EXPORT vimo::dti::IDataTransferSet* CreateDataTransferSet(uint8_t ARodzajRozliczenia);
VIMO_EXPORT BSTR ConvertAnalyticToFieldNumber(const char16_t* AAnalytic);
VIMO_EXPORT BSTR ConvertErrorText(vimo::dti::IDataTransferSet* ASet, const char16_t* AText,
                                  int32_t AReserved);
VIMO_EXPORT void SetDateFormatSettings(char16_t ADateSeparator, const char16_t* AShortDateFormat);
VIMO_EXPORT uint8_t CheckConvertRodzajRozliczenia(vimo::dti::IDataTransferSet* ASet,
                                                  uint8_t ARodzajRozliczenia, BSTR* AObstacles);
VIMO_EXPORT vimo::dti::IDataTransferSet*
TransformZestawToRodzajRozliczenia(vimo::dti::IDataTransferSet* ASet, uint8_t ARodzajRozliczenia);
VIMO_EXPORT BSTR ExtractCurrentUPO(const char16_t* AStatus);
// The host's dictionary library; the engine keeps its reference while it uses the tables.
VIMO_EXPORT void ExternalTables(vimo::IQelmarDictionary* dictionary);
VIMO_EXPORT long double LimitPodatkowy(const char16_t* name, int32_t year);
VIMO_EXPORT BSTR LimitPodatkowyAsText(const char16_t* name, int32_t year);
VIMO_EXPORT int32_t GetRokPodatkowy();
VIMO_EXPORT long double LimitPodatkowyEx(uint8_t kind, int32_t year);
VIMO_EXPORT BSTR LimitPodatkowyAsTextEx(uint8_t kind, int32_t year);
VIMO_EXPORT vimo::efiling::ISendToEDeklaracje*
GetSendToEDeklaracje(vimo::dti::IDataTransferSet* ASet);
VIMO_EXPORT vimo::efiling::ISendToEDeklaracje* GetSendToEDeklaracjeInt();
VIMO_EXPORT vimo::dti::IVarFieldTree* CreateVarFieldsTree(vimo::dti::IDataTransferSet* ASet);
// How many times the engine's entries (its exports and the methods of its interfaces) gave
// their empty answer because memory ran out; a host compares it before and after its calls.
VIMO_EXPORT uint32_t ExportsOutOfMemory();

namespace vimo::engine_exports {

// The type of the pointer a host keeps for each export.
using TCreateDataTransferSet = decltype(&::CreateDataTransferSet);
using TConvertAnalyticToFieldNumber = decltype(&::ConvertAnalyticToFieldNumber);
using TConvertErrorText = decltype(&::ConvertErrorText);
using TSetDateFormatSettings = decltype(&::SetDateFormatSettings);
using TCheckConvertRodzajRozliczenia = decltype(&::CheckConvertRodzajRozliczenia);
using TTransformZestawToRodzajRozliczenia = decltype(&::TransformZestawToRodzajRozliczenia);
using TExtractCurrentUPO = decltype(&::ExtractCurrentUPO);
using TExternalTables = decltype(&::ExternalTables);
using TLimitPodatkowy = decltype(&::LimitPodatkowy);
using TLimitPodatkowyAsText = decltype(&::LimitPodatkowyAsText);
using TGetRokPodatkowy = decltype(&::GetRokPodatkowy);
using TLimitPodatkowyEx = decltype(&::LimitPodatkowyEx);
using TLimitPodatkowyAsTextEx = decltype(&::LimitPodatkowyAsTextEx);
using TGetSendToEDeklaracje = decltype(&::GetSendToEDeklaracje);
using TGetSendToEDeklaracjeInt = decltype(&::GetSendToEDeklaracjeInt);
using TCreateVarFieldsTree = decltype(&::CreateVarFieldsTree);
using TExportsOutOfMemory = decltype(&::ExportsOutOfMemory);

} // namespace vimo::engine_exports
