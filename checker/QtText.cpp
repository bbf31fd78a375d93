// The conversions of QtText.h are inline; this unit keeps the library's list
// of sources one file per header.
#include "checker/QtText.h"
