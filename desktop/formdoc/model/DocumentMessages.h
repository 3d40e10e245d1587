#pragma once

// The messages of a document as a document window's error list shows them: its own errors, then
// its fields' labelled with their position on the form and sorted by it. The list under the
// pages draws them; the batch road writes the same entries, so both say the same words.

#include "desktop/formdoc/model/FormulTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {

class TFormulData;
class TFormulField;

struct TListedMessage {
    std::u16string Id;   // the document's ID + "_" + n, or + "/" + the field's long symbol + "/"
    std::u16string Text; // as listed: "[PIT/O](Poz.12) Wpisano błędny numer PESEL."
    TErrorMsgType Weight = emt_Info;
    TFormulData* Document = nullptr;
    TFormulField* Field = nullptr; // null for a message of the document itself
};

// The messages of one document, each text after its caption in brackets ("[PIT/O]"; nothing
// when the caption is empty): the document's own errors, then its fields' by position number
// (a further error with the field's own text is not listed twice).
void ListDocumentMessages(TFormulData& document, std::u16string_view caption,
                          std::vector<TListedMessage>& out);

// What the list of a window whose current document is `document` holds: the document itself
// without a caption, then each of its main documents with its other annexes, its own annexes
// and its linked documents, each under its short caption.
std::vector<TListedMessage> ListedMessagesOf(TFormulData* document);

} // namespace vimo::formdoc
