// Reporting as the other features use it: the report sheet of a quib, a
// comment or a profile (showReportSheet).
#pragma once

#include "report/report_sheet.h"
