#pragma once

// "e-mail z plikiem danych": the set saved as a data file in the run's private folder and
// handed to the mail program as the attachment of a new mail.

#include <string>
#include <string_view>

namespace vimo::docwindow {

class TFormulWindowData;
class IOpenDocuments;

// The attachment's name: the name part of the set's data file, else the proposed name, else
// "Formularz", with the data-file extension.
std::u16string MailDataFileName(std::u16string_view dataFileName, std::u16string_view proposed);

// Saves the set under that name (with "dowysylki" = "1" while it is written), mails it with the
// subject "Formularz(e)", then restores the set's file name and clears "dowysylki". The copy
// stays until the program ends: the mail client may read it later. True when mailed.
bool MailWithDataFile(TFormulWindowData& data, IOpenDocuments& docs, std::u16string_view proposed,
                      std::u16string_view applicationTitle);

} // namespace vimo::docwindow
