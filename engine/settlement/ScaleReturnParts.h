#pragma once

// The parts of the PIT-36/PIT-37 return the copiers of the conversion move: its sections and
// person columns, its annex lists and the single-column amounts of a joint return.

#include "engine/core/KogoDane.h"
#include "engine/transfer/FormKinds.h"

#include <pugixml.hpp>

#include <string_view>
#include <vector>

namespace vimo {
class TFormNode;
class TFormularz;
class TPITSkala;
class TPoleFormularza;
} // namespace vimo
namespace vimo::pito {
class TPITO;
}
namespace vimo::transfer {
class TDataTransferPITForm;
}

namespace vimo::settlement {

// The item PIT-36 of the return's choice is ticked.
bool IsPIT36(TPITSkala* AReturn);

// A part of the return by its class (sections kept only in the return's list of parts too).
TFormNode* Part(TPITSkala* AReturn, std::u16string_view AClassName);

// Node-copies the person's column of a two-person section of the source onto the column of the
// target; nothing when either is no two-person section.
void CopyPersonColumn(TFormNode* ASource, TKogoDane APerson, TFormNode* ATarget, TKogoDane AColumn,
                      pugi::xml_document& ADoc);

// Every annex of a list of the source (per person: the list of ASourcePerson) into the annex
// of the same position of the target's list (ATargetKogo as the wrappers take it: 0 taxpayer,
// 1 spouse, -1 a list held once per return).
void CopyAnnexList(TFormularz* ASource, transfer::FormKind AKind, TKogoDane ASourcePerson,
                   transfer::TDataTransferPITForm* ATarget, int ATargetKogo,
                   pugi::xml_document& ADoc);
// The same for SSE-R, each with its SSE/A and SSE-R/A attachments.
void CopySSERList(TFormularz* ASource, TKogoDane ASourcePerson,
                  transfer::TDataTransferPITForm* ATarget, int ATargetKogo,
                  pugi::xml_document& ADoc);
// The annexes of a list held once per return (PIT/D, PIT-2K, PIT/O) whose own person is
// APerson: at the position they have in the source, or with ACompact one after another from
// the start of the target's list, so that no empty annex stands before them.
void CopyOwnAnnexesAtPosition(TPITSkala* ASource, transfer::FormKind AKind, TKogoDane APerson,
                              transfer::TDataTransferPITForm* ATarget, pugi::xml_document& ADoc,
                              bool ACompact);

// Empties the spouse's identification in a PIT/O (numbers, strike-outs, names, birth date).
void EmptySpouseIdentification(pito::TPITO* AAnnex);

// The sections of a taxpayer's own return onto a new return of the taxpayer.
void CopyOwnSections(TPITSkala* ASource, TPITSkala* ATarget, pugi::xml_document& ADoc,
                     bool ARefundEmptied, bool AAdvances);

// A single-column amount of a joint return, and which of the two returns keeps it.
struct TSingleColumnField {
    std::u16string_view Section; // empty: the return itself
    std::u16string_view Field;
    bool PIT36;
    bool PIT37;
};
const std::vector<TSingleColumnField>& SingleColumnFields();
TPoleFormularza* SingleColumnField(TPITSkala* AReturn, const TSingleColumnField& AField);

// The names of the two-person sections a joint return holds per spouse, in the order the
// joining copies them.
const std::vector<std::u16string_view>& JoinedPersonSections();

} // namespace vimo::settlement
