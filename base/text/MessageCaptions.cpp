/*
 * Chooses a Polish message-box caption from the icon bits, or an empty one for other icon values.
 */
#include "base/text/MessageCaptions.h"

#include "platform/TextCodec.h"

namespace vimo {

std::u16string MessageBoxCaption(uint32_t flags) {
    // The mask drops the other flags: 0x34 counts as 0x30, a warning.
    switch (flags & MB_ICONMASK) {
    case MB_ICONINFORMATION:
        return u16("Informacja");
    case MB_ICONWARNING:
        return u16("Uwaga !");
    case MB_ICONERROR:
        return u16("Błąd !");
    case MB_ICONQUESTION:
        return u16("Pytanie");
    default:
        return {};
    }
}

} // namespace vimo
