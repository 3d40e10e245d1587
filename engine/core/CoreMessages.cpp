#include "engine/core/CoreMessages.h"

namespace vimo {

const TUserMsg& CoreMsg(TCoreMsg AId) {
    static const TUserMsg kUdzial{u"Wpisano nieprawidłowy udział w procentach - powinien być nie "
                                  u"większy niż 100,00 i dodatni.",
                                  u""};
    switch (AId) {
    case TCoreMsg::NieprawidlowyUdzialProcentowy:
        return kUdzial;
    }
    return kUdzial;
}

} // namespace vimo
