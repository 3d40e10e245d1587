#pragma once

// The pre-filled return command of the tax-return window: the return fetched through the
// service's library becomes an engine set, which the previous-year importer library writes as
// a data text the window loads (into itself when empty, else into a new window).

#include "desktop/app/imports/ImportTarget.h"

#include <string>
#include <vector>

namespace vimo::app {

// pit37: the PIT-37 item (else PIT-38). importerFolders: where the importer library is sought.
void RunPFRImport(IImportTarget& window, bool pit37, void* parentWindow,
                  const std::vector<std::string>& importerFolders);

} // namespace vimo::app
