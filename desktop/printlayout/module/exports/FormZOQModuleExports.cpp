// The form print module's exports, by name. Compiled into every library that offers the
// module (the program's library; the tests' module library).

#include "desktop/printlayout/module/FormZOQMainInterface.h"
#include "platform/Export.h"

using namespace vimo::formzoq;

VIMO_EXPORT vimo::HRESULT FormZOQMainInterface(IFeedBack* Events, IMain_ver1_0** Main) {
    return MainInterface_ver1_0(Events, Main);
}

VIMO_EXPORT vimo::HRESULT FormZOQMainInterface_ver1_1(IMainEvents_v1_1* Events,
                                                      IMain_ver1_1** Main) {
    return MainInterface_ver1_1(Events, Main);
}

VIMO_EXPORT vimo::HRESULT FormZOQMainInterface_ver1_2(IMainEvents_v1_1* Events,
                                                      IMain_ver1_2** Main) {
    return MainInterface_ver1_2(Events, Main);
}
