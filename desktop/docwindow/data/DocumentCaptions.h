#pragma once

// The captions a window gives its documents: the user's own, else the one their calculator
// makes, with numbers in front of equal ones ("[1] PIT/O", "[2] PIT/O"). The window's tabs, status
// line and error list name documents by them, and so does the batch road.

namespace vimo::formdoc {
class TFormulDataList;
}
namespace vimo::calc {
class TFormulCalcManager;
}

namespace vimo::docwindow {

// Sets every document's UserCaption and UserShortCaption. Main documents and documents with
// annexes are numbered first, so that the annexes' captions made of theirs carry their numbers;
// `numbered` false leaves equal captions as they are.
void UpdateUserCaptions(formdoc::TFormulDataList& documents, calc::TFormulCalcManager& calcs,
                        bool numbered);

} // namespace vimo::docwindow
