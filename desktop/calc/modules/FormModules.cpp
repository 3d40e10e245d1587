/*
 * Fills the program's tables of field functions and form modules. The functions are registered at
 * once, two of them here under the names by which they are looked up, while the modules are handed
 * over only as a list of registration functions for RegisterFormModules to run later.
 */
#include "desktop/calc/modules/FormModules.h"

#include "desktop/calc/modules/ModuleClasses.h"
#include "desktop/calc/modules/PIT36_23.h"
#include "desktop/calc/modules/PIT37_23.h"
#include "desktop/calc/modules/ScaleReturn.h"
#include "desktop/calc/modules/USPW.h"
#include "desktop/calc/modules/pito_22.h"

namespace vimo::calc::modules {

void InstallFormModules() {
    RegisterFormFamilyFunctions();
    RegisterProgramFunction(u"CzyAdresMalzonka", &CzyAdresMalzonka);
    RegisterProgramFunction(u"CzyAdresMalzonkaPIT37", &CzyAdresMalzonkaPIT37);
    // These thirty entries keep the order of the module table, so they are not to be sorted or
    // regrouped.
    SetModuleRegistrations({
        &RegisterUSP1_3,   &RegisterUSP5_3,    &RegisterP16A_9,   &RegisterP19A_8,
        &RegisterP28_19A,  &RegisterP28A_16A,  &RegisterP28B_14,  &RegisterPITD_26,
        &RegisterPIT2K_8B, &RegisterPITO_22,   &RegisterPIT36_23, &RegisterP36l_12,
        &RegisterPIT37_23, &RegisterPIT38_11A, &RegisterPIT39_7A, &RegisterPcfc_2,
        &RegisterPITZG_5B, &RegisterPITb_14A,  &RegisterPITZ_6A,  &RegisterSSER_5,
        &RegisterSSEA_2,   &RegisterSERA_3,    &RegisterPITM_7A,  &RegisterPITDS_1,
        &RegisterPITBR_1,  &RegisterZap3_3,    &RegisterOrzu_2b,  &RegisterUPOA_4,
        &RegisterUPOB_4,   &RegisterSprof_1,
    });
}

} // namespace vimo::calc::modules
