#pragma once

// Mail with an attached file: the run's private folder for the attachments and the desktop's
// mail program, run directly (never through a shell).

#include <string>
#include <string_view>

namespace vimo {

// The folder of this run for temporary copies (mode 0700), made on first use and removed with
// its content when the program ends; empty when it cannot be made.
std::u16string RunTempFolder();
// The mail program ("xdg-email" unless a test or setting names another).
std::string& MailProgram();
// Hands subject, body and attachment to the mail program and waits for it; true when it ended
// well. The attachment stays: the mail client may read it after the program returned.
bool RunMailProgram(std::u16string_view subject, std::u16string_view body,
                    std::u16string_view attachment);

// The mail program could not take a file made for the mail (none installed, or it failed):
// says so under the caption and offers to save a copy where the user chooses, since such a
// file lives in the run's private folder.
void OfferToKeepUnsentFile(std::u16string_view file, std::u16string_view caption);
// RunMailProgram, and when it fails OfferToKeepUnsentFile; true when the mail program took it.
bool MailFileOrOfferToKeep(std::u16string_view subject, std::u16string_view body,
                           std::u16string_view attachment, std::u16string_view caption);

} // namespace vimo
