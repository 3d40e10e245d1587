/*
 * Keeps one reader pointer in a function-local static; each registration replaces it, and
 * registering null uninstalls it.
 */
#include "engine/transfer/ReceiptReader.h"

namespace vimo::transfer {
namespace {

TCzytnikUPO& installed() {
    static TCzytnikUPO reader = nullptr;
    return reader;
}

} // namespace

void RejestrujCzytnikUPO(TCzytnikUPO reader) {
    installed() = reader;
}

TCzytnikUPO CzytnikUPO() {
    return installed();
}

} // namespace vimo::transfer
