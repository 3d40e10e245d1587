#pragma once

// The return set's reach into the calculation model: which calculation class stands behind
// each kind of return, which of a return's annex lists holds each kind of annex, and the
// PIT-36/PIT-37 switch of a scale return.

#include "engine/core/KogoDane.h"
#include "engine/transfer/FormKinds.h"
#include "engine/transfer/InterfaceNames.h"

namespace vimo {
class TFormNode;
class TFormularz;
class TFormulDataList;
class TZestawFormularzy;
} // namespace vimo

namespace vimo::transfer {

// Adds the calculation return of a kind for a person to the form set; null when the form set
// refuses it (its LastError / LastErrorMessage say why) or the kind has no calculation return.
TFormularz* AddCalcReturn(TZestawFormularzy& zestaw, FormKind kind, TKogoDane kogo);

// The return's own list of annexes of a kind (for annexes kept per person, the list of that
// person); null when the return keeps no such list.
TFormulDataList* CalcAnnexList(TFormularz* calcReturn, FormKind kind, TKogoDane kogo);

// Adds an annex to the list with the list's own rules; null when the list refuses it (its
// LastError / LastErrorMessage say why).
TFormularz* AddCalcAnnex(TFormulDataList& list);

// The position of a node among the items of a list, -1 when it is none of them.
int32_t CalcItemIndex(TFormulDataList& list, const TFormNode* item);

// PIT-36 or PIT-37: the choice of a scale return (jestem_niewiem for anything else).
TDataTransfer_CzymJestem CalcCzymJestem(TFormularz* calcReturn);
void SetCalcCzymJestem(TFormularz* calcReturn, TDataTransfer_CzymJestem value);
// The same for a return made just now, before anything else reached it: the choice switches the
// return's parts as the same choice of the first return of its kind did (see BuildMarks.h).
void SetCalcCzymJestemOfNew(TFormularz* calcReturn, TDataTransfer_CzymJestem value);

} // namespace vimo::transfer
