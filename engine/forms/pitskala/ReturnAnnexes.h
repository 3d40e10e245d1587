#pragma once

// The annex families a PIT-36/PIT-37 return holds, for the return's lists and rules.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitbr/PITBR.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitds/PITDS.h"
#include "engine/forms/pitm/PITM.h"
#include "engine/forms/pitz/PITZ.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/sprmt/SPRMT.h"
#include "engine/forms/sser/SSER.h"
#include "engine/forms/uspw/USPWLists.h"
